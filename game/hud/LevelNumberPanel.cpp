/*
 * Shows which level or wave is being played. Start writes the opening line from the game mode and
 * the player's stored level, and ShowWave later replaces it as waves advance. Both wave paths
 * share WaveLine, so the wording stays the same. Show and Hide only switch the window and leave
 * the text alone.
 */
#include "game/hud/LevelNumberPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::LevelNumberPanel);

namespace MyGame::UI::Panels {

using Managers::GameDataManager;
using Managers::PlayerDataManager;

void LevelNumberPanel::Awake() {
    window_ = GetComponent<engine::UIWindow>();
}

engine::UIWindow* LevelNumberPanel::Window() {
    if (!window_) window_ = GetComponent<engine::UIWindow>();
    return window_.get();
}

void LevelNumberPanel::Show() {
    if (auto* w = Window()) w->SetOn(true);
}

void LevelNumberPanel::Hide() {
    if (auto* w = Window()) w->SetOn(false);
}

std::string LevelNumberPanel::WaveLine(int wave) {
    const auto* words = Managers::LocalizationManager::Instance();
    const auto word = words ? words->GetWord("match_wave") : std::nullopt;
    return (word ? *word : std::string("WAVE")) + " " + std::to_string(wave);
}

void LevelNumberPanel::ShowWave(int wave) {
    // Call this after Start, which writes the opening line over any earlier text.
    if (LevelNumberText) LevelNumberText->text = WaveLine(wave);
}

std::string LevelNumberPanel::CurrentLevelLine() {
    const PlayerDataManager* player = PlayerDataManager::Instance();
    const auto mode = GameDataManager::Instance()->GameMode();
    // Survival has one arena; the badge counts its waves instead, from the first.
    if (mode == GameDataManager::GameModeType::Survival) return WaveLine(1);
    const bool campaign = mode == GameDataManager::GameModeType::Campaign;
    // Campaign and simple play keep separate level numbers. Both are stored from 0 and shown from
    // 1, so index 0 reads "LEVEL 1".
    const int index = campaign ? player->CurrentCampaignLevel : player->CurrentSimpleLevel;
    const auto* words = Managers::LocalizationManager::Instance();
    const auto word = words ? words->GetWord("match_level") : std::nullopt;
    return (word ? *word : std::string("LEVEL")) + " " + std::to_string(index + 1);
}

void LevelNumberPanel::Start() {
    if (LevelNumberText) LevelNumberText->text = CurrentLevelLine();
}

}  // namespace MyGame::UI::Panels
