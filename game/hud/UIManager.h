#pragma once
// The interface of a match scene: references to its panels, windows and joysticks for the match
// logic, the pause menu that follows the level lifecycle's pause, and the level moves of the
// result panel's buttons. Found through ServiceLocator.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWindow.h"
#include "game/core/LevelManager.h"
#include "game/hud/DevicePrompt.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/KillsCounterPanel.h"
#include "game/hud/UIPanel.h"

namespace MyGame::Managers {

class UIManager : public engine::Component {
  public:
    SR_COMPONENT(UIManager)

    UIManager() = default;
    UIManager(const UIManager& o);  // a copy starts without subscriptions

    engine::Ref<UI::Panels::GameResultPanel> ResultPanel;
    engine::Ref<engine::UIWindow> PausePanel;
    engine::Ref<UI::Panels::KillsCounterPanel> KillsCounterPanel;
    engine::Ref<engine::UIWindow> LevelProgressPanel;   // holds the campaign progress bar
    engine::Ref<engine::UIWindow> BoostersPanel;        // holds the booster buttons
    engine::Ref<engine::UIWindow> ConfirmBoosterPanel;  // carries the ConfirmBoosterPanel
    engine::Ref<UI::Panels::UIPanel> RateGamePanel;
    engine::Ref<engine::UIButton> PauseButton;
    engine::Ref<UI::Panels::DevicePrompt> DevicePrompt;  // hands the devices out
    // [0] the left-hand joystick, [1] the right-hand one.
    std::vector<engine::Ref<engine::Joystick>> joys;
    engine::Ref<LevelManager> levelManager;

    bool TutorialShown() const { return tutorialShown; }
    bool TutorialActive() const { return tutorialActive; }

    // The rate prompt is offered once, after this many fights (not in online matches).
    static constexpr int FightsBeforeRatePrompt = 5;
    // Whether anybody is there to answer the prompt. Headless runs and bot-driven matches have
    // nobody, and a prompt left open would stop their clock for good.
    static bool RatePromptAllowed() { return ratePromptAllowed_; }
    static void AllowRatePrompt(bool allowed) { ratePromptAllowed_ = allowed; }

    void OnLevelLoaded() {}
    void OnLevelStarted() {}
    void OnLevelFailed() {}
    void OnLevelCompleted(int) {}
    void OnLevelPaused();
    void OnLevelUnpaused();

    void OnRestartButtonClick();
    void OnNextLevelButtonClick();
    void OnPreviousLevelButtonClick();

    // The tutorial hooks carry no tutorial.
    void ShowTutorial(float) {}
    void HideTutorial() { tutorialActive = false; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    static inline bool ratePromptAllowed_ = true;
    bool tutorialShown = false;
    bool tutorialActive = false;
    engine::Event<>::Subscription loaded, started, failed, unpaused, paused;
    engine::Event<int>::Subscription completed;
};

}  // namespace MyGame::Managers
