/*
 * Ties the match interface to the level manager. Enabling looks the manager up and subscribes to
 * its events, and disabling drops the subscriptions, so that the next enabling can make them
 * afresh. Start puts the panels into their opening state and decides on the rate prompt. After
 * that, pause events switch the pause window, and the button handlers pass level moves back to the
 * manager.
 */
#include "game/hud/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"

SR_REGISTER_COMPONENT(MyGame::Managers::UIManager);

namespace MyGame::Managers {

// The members are listed by hand, so a new panel reference has to be added here or copies lose it.
// levelManager, the subscriptions and the tutorial flags are left at their defaults; OnEnable
// fills in the first two.
UIManager::UIManager(const UIManager& o)
    : Component(o),
      ResultPanel(o.ResultPanel),
      PausePanel(o.PausePanel),
      KillsCounterPanel(o.KillsCounterPanel),
      LevelProgressPanel(o.LevelProgressPanel),
      BoostersPanel(o.BoostersPanel),
      ConfirmBoosterPanel(o.ConfirmBoosterPanel),
      RateGamePanel(o.RateGamePanel),
      PauseButton(o.PauseButton),
      DevicePrompt(o.DevicePrompt),
      joys(o.joys) {}

// The level manager has to be registered with ServiceLocator before this runs, since its events
// are used right away.
void UIManager::OnEnable() {
    levelManager = ServiceLocator::GetService<LevelManager>(true);
    LevelManager* lm = levelManager.get();
    loaded = lm->LevelLoaded.SubscribeScoped([this] { OnLevelLoaded(); });
    started = lm->LevelStarted.SubscribeScoped([this] { OnLevelStarted(); });
    failed = lm->LevelFailed.SubscribeScoped([this] { OnLevelFailed(); });
    completed = lm->LevelCompleted.SubscribeScoped([this](int stars) { OnLevelCompleted(stars); });
    paused = lm->LevelPaused.SubscribeScoped([this] { OnLevelPaused(); });
    unpaused = lm->LevelUnpaused.SubscribeScoped([this] { OnLevelUnpaused(); });
}

void UIManager::OnDisable() {
    // The tokens know whether the level manager is still there.
    for (auto* s : {&loaded, &started, &failed, &paused, &unpaused}) s->Reset();
    // Kept out of the loop because its event carries an int, which makes it a different type.
    completed.Reset();
}

void UIManager::Start() {
    if (ResultPanel) ResultPanel->Hide();
    if (PausePanel) PausePanel->SetOn(false);

    const bool online = GameDataManager::Instance()->GameMode() == GameDataManager::GameModeType::Online;
    if (RateGamePanel) {
        // The count must be exactly 5: after 4 or 6 fights the prompt is hidden.
        if (PlayerDataManager::Instance()->FightsPlayed == FightsBeforeRatePrompt && !online &&
            ratePromptAllowed_) {
            engine::Time::setTimeScale(0);
            RateGamePanel->Show();
        } else {
            RateGamePanel->Hide();
        }
    }
    // An online match pretends to be live: it cannot be paused.
    if (online && PauseButton) PauseButton->gameObject()->SetActive(false);
}

void UIManager::OnLevelPaused() {
    if (PausePanel) PausePanel->SetOn(true);
}

void UIManager::OnLevelUnpaused() {
    if (PausePanel) PausePanel->SetOn(false);
}

// A press does nothing while levelManager is empty; the two handlers below keep the same rule.
void UIManager::OnRestartButtonClick() {
    if (levelManager) levelManager->RestartLevel();
}

void UIManager::OnNextLevelButtonClick() {
    if (levelManager) levelManager->NextLevel();
}

void UIManager::OnPreviousLevelButtonClick() {
    if (levelManager) levelManager->PreviousLevel();
}

void UIManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, ResultPanel);
    SR_FIELD(v, PausePanel);
    SR_FIELD(v, KillsCounterPanel);
    SR_FIELD(v, LevelProgressPanel);
    SR_FIELD(v, BoostersPanel);
    SR_FIELD(v, ConfirmBoosterPanel);
    SR_FIELD(v, RateGamePanel);
    SR_FIELD(v, PauseButton);
    SR_FIELD(v, joys);
    SR_FIELD(v, levelManager);
}

}  // namespace MyGame::Managers
