/*
 * Records the stages of a match as flags, announces each through an event, and leaves the scene by
 * loading another. Start triggers LoadLevel; the other stages wait for outside calls. Next and
 * previous first change the stored level index, then go through RestartLevel, which saves the
 * player data and reloads the active scene.
 */
#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"

SR_REGISTER_COMPONENT(MyGame::Managers::LevelManager);

namespace MyGame::Managers {

using GameModeType = GameDataManager::GameModeType;

void LevelManager::LoadLevel() {
    // The flag is set before the event here and in the methods below, so a subscriber that asks
    // for the state already sees the new one.
    loaded = true;
    LevelLoaded.Invoke();
}

void LevelManager::StartLevel() {
    started = true;
    LevelStarted.Invoke();
}

// A second call would announce the result again, hence the test of Completed left to callers.
void LevelManager::CompleteLevel(int stars) {
    completed = true;
    LevelCompleted.Invoke(stars);
}

void LevelManager::FailLevel() {
    failed = true;
    LevelFailed.Invoke();
}

void LevelManager::Pause() {
    paused = true;
    // Stops scaled time for the whole engine, not just for this match.
    engine::Time::setTimeScale(0);
    LevelPaused.Invoke();
}

void LevelManager::Unpause() {
    paused = false;
    // Sets the scale to 1 whatever it was before Pause.
    engine::Time::setTimeScale(1);
    LevelUnpaused.Invoke();
}

void LevelManager::RestartLevel() {
    // Tweens still running would otherwise go on into the reloaded scene.
    engine::Tween::CancelAll();
    GameDataManager* settings = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (settings->RandomSimpleLevel)
        player->CurrentSimpleLevel = engine::Random::Range(0, settings->LevelsData.Count());
    // Next and previous pass through here too, so each of these moves counts as one fight played.
    player->FightsPlayed += 1;
    player->SaveData();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void LevelManager::NextLevel() {
    GameDataManager* settings = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (settings->GameMode() != GameModeType::Campaign) {
        // The last simple level repeats.
        player->CurrentSimpleLevel =
            std::max(0, std::min(player->CurrentSimpleLevel + 1, settings->LevelsData.Count() - 1));
    } else {
        // After the last campaign level the campaign starts over.
        player->CurrentCampaignLevel += 1;
        // With 10 levels, index 9 becomes 10 and wraps to 0.
        if (player->CurrentCampaignLevel >= settings->CampaignLevelsData.Count())
            player->CurrentCampaignLevel = 0;
    }
    RestartLevel();
}

void LevelManager::PreviousLevel() {
    GameDataManager* settings = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A reference, so the line below changes the player's own index; at 0 it stays there.
    int& level = settings->GameMode() != GameModeType::Campaign ? player->CurrentSimpleLevel
                                                                : player->CurrentCampaignLevel;
    level = std::max(0, level - 1);
    RestartLevel();
}

void LevelManager::ToMenu() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->FightsPlayed += 1;
    player->SaveData();
    // Build index 0 leads to the menu (directly, or through the consent screen).
    engine::SceneManager::LoadScene(0);
}

}  // namespace MyGame::Managers
