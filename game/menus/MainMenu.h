#pragma once
// The main menu scene's conductor: keeps a random demo fight playing behind the windows, switches
// the windows, writes the player's choices into the match settings and loads the match scene.
// The panels of the players and level windows call back into it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWindow.h"
#include "game/camera/Camera2DFollow.h"
#include "game/core/GameScenes.h"
#include "game/core/SceneField.h"
#include "game/fighter/Stickman.h"
#include "game/menus/SelectAILevelPanel.h"
#include "game/menus/SelectPlayersPanel.h"
#include "game/menus/SelectSkinPanel.h"
#include "game/menus/SelectWeaponPanel.h"

namespace MyGame {

class MainMenu : public engine::Component {
  public:
    SR_COMPONENT(MainMenu)

    static constexpr float DemoReloadDelay = 2;
    // A demo in which nobody has died for this long (seconds of game time) gives way to a new
    // one, so the background never stands still with two fighters circling each other.
    float maxDemoSeconds = 60;

    std::vector<std::string> demoScenes;  // template names of the demo fights
    SceneField campaignLevelScene{GameScenes::CampaignLevel};
    SceneField simpleLevelScene{GameScenes::SimpleLevel};
    engine::Ref<engine::UIWindow> mainPanel, campaignPanel, selectLevelPanel, settingsPanel;
    engine::Ref<UI::Panels::SelectPlayersPanel> selectPlayersPanel;
    engine::Ref<UI::SelectSkinPanel> player1SkinPanel, player2SkinPanel;
    engine::Ref<UI::SelectWeaponPanel> player1WeaponPanel, player2WeaponPanel;
    engine::Ref<UI::SelectAILevelPanel> selectAILevelPanel;
    engine::Color CampaignColor{0.98f, 0.76f, 0.22f, 1};
    engine::Color FastGameColor{0.45f, 0.78f, 1.0f, 1};
    engine::Color SurvivalColor{1.0f, 0.42f, 0.36f, 1};

    // Run-time state.
    engine::Ref<engine::GameObject> currentDemoScene;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Camera2DFollow> cameraFollow;

    void OnMainMenuButtonClick(int gameMode);
    void SelectCampaignLevel();
    void SelectSimpleLevel();
    void StartOnlineGame();
    void StartSurvivalGame();
    void OnSettingsButtonClick();
    void ToSelectPlayersClick();
    void ToMenuClick();

    // How many demo fights were loaded so far (reports and tests).
    int demoLoads() const { return demoLoads_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void LoadNewDemoScene();
    void OnWeaponSelected(int weaponIndex);
    void OnStickmanDied(Stickman* stickman);
    void CopySelections();
    void PrepareDemoFighter(Stickman& fighter);
    static int ConcreteWeapon(int selected);
    // An unlocked, available weapon at random (any when none is unlocked).
    static int RandomWeapon();

    int demoLoads_ = 0;
    int reloadCallId_ = 0;
    int cameraOnCallId_ = 0;
    int timeoutCallId_ = 0;
    uint32_t weapon1Sub_ = 0, weapon2Sub_ = 0;
    std::vector<std::pair<engine::Ref<Stickman>, uint32_t>> diedSubs_;
};

}  // namespace MyGame
