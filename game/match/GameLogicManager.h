#pragma once
// The rules of one match, from scene load to result: builds the level content, replaces the
// placeholder fighters by the selected skins under player or AI control, points the camera,
// freezes the fighters around the count-down, decides the result on deaths, shows the
// campaign progress and applies boosters.
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/PlaceBetweenTransforms.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelsData.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/fighter/StickmanDeathListener.h"
#include "game/fighter/TouchController.h"
#include "game/hud/MatchControls.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/UIManager.h"
#include "game/level_objects/OpponentMaker.h"

namespace MyGame::Managers {

class GameLogicManager : public UI::MatchControls,
                         public StickmanDeathListener,
                         public Objects::OpponentMaker {
  public:
    SR_COMPONENT(GameLogicManager)

    enum class BoosterType : int32_t { Health = 0, Shield = 1, Arrows = 2 };

    // Editor fields.
    std::string arrowsBoosterPrefab = "ArrowsBooster";  // template name
    engine::Ref<PlaceBetweenTransforms> targetBetweenPlayers;
    engine::Ref<UI::Elements::ProgressBar> levelProgressBar;
    std::string boosterSound = "star";  // clip name
    int timeToSuperjump = 1;
    int cameraSizeForCampaign = 8;

    // Run-time state.
    const LevelData* CurrentLevelData() const { return currentLevelData_; }
    engine::GameObject* CurrentLevelObject() const { return currentLevelObject_.get(); }
    engine::Ref<PlayerController> player1, player2;
    engine::Ref<Stickman> Player1Stickman, Player2Stickman;
    engine::Ref<Ragdoll> playerRagdoll;
    std::vector<engine::Ref<Stickman>> stickmen;
    int playersAlive = 0;
    int Kills() const { return kills; }
    void Kills(int value);
    int SelectedBooster = 0;
    engine::Ref<engine::Transform> finish;
    float player1DistanceToFinish = std::numeric_limits<float>::infinity();
    float player2DistanceToFinish = std::numeric_limits<float>::infinity();
    float minDistanceToFinish = std::numeric_limits<float>::infinity();
    float startDistanceToFinish = 0;
    engine::Event<int> BoosterUsed;

    void OnStickmanDied(Stickman* stickman) override;
    void OnCountStart() override;
    void OnCountEnd() override;
    // Asks for the selected booster; it comes in the match's next Update, at the same moment of
    // the frame whatever asked (a panel's click, a replay), so a replay meets it where the match
    // did.
    void UseBooster() override { boosterAsked_ = true; }
    void SelectBooster(int index) override { SelectedBooster = index; }
    // An opponent for a level that sends more (survival's waves): the opponents' skin at `at`,
    // set up as every AI fighter, frozen while the count-down runs.
    engine::GameObject* MakeOpponent(engine::Vector3 at) override;
    bool CanWatchReplay() const override;
    void WatchReplay() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void RefreshStickmen();
    void SpawnFighters();
    void MarkPlacedFighters();
    engine::GameObject* CreateSkin(int skin, engine::GameObject* placeholder);
    engine::GameObject* CreateSkinAt(int skin, engine::Vector3 at);
    // An AI opponent in the opponents' colour, weapon and side.
    void SetUpOpponent(engine::GameObject* fighter);
    void SetupCamera();
    void OnLevelCompleted(int stars);
    // The result line in the player's language (the word for `key`, else `english`).
    // A death decided it: the result panel waits for the kill-cam, if one is shown.
    void ShowResult(const std::string& key, const std::string& english, Stickman* fallen = nullptr);
    void FreezeFighters(bool frozen);
    void ApplyBooster();

    const LevelData* currentLevelData_ = nullptr;
    engine::Ref<engine::GameObject> currentLevelObject_;
    int kills = 0;
    bool boosterAsked_ = false;
    bool countingDown_ = false;
    engine::Ref<engine::Camera> mainCamera_;
    engine::Ref<Camera2DFollow> followCamera_;
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<LevelManager> levelManager_;
    engine::Ref<TouchController> touchController_;
    engine::Ref<UIManager> uiManager_;
    uint32_t levelCompletedSubscription_ = 0;
    uint32_t touchStartedSubscription_ = 0, touchingSubscription_ = 0, touchFinishedSubscription_ = 0;
};

}  // namespace MyGame::Managers
