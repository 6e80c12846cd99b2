/*
 * Turns the current match settings into JSON text and writes it to the info log: Settings builds
 * the object from the two data managers, and Write puts the prefix in front.
 */
#include "game/match/MatchStartLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"

namespace MyGame {

std::string MatchStartLog::Settings() {
    using Managers::GameDataManager;
    const GameDataManager* data = GameDataManager::Instance();
    const Managers::PlayerDataManager* player = Managers::PlayerDataManager::Instance();
    const auto mode = data->GameMode();
    // The ordered kind keeps the keys as they are added here, where plain json would sort them by
    // name.
    nlohmann::ordered_json j;
    j["mode"] = GameDataManager::GameModeName(mode);
    j["level"] = mode == GameDataManager::GameModeType::Campaign ? player->CurrentCampaignLevel
                                                                 : player->CurrentSimpleLevel;
    j["skins"] = {data->Player1SelectedSkin, data->Player2SelectedSkin};
    j["weapons"] = {data->Player1SelectedWeapon, data->Player2SelectedWeapon};
    j["aiLevel"] = data->AILevel;
    j["randomAILevel"] = data->RandomAILevel;
    j["randomSimpleLevel"] = data->RandomSimpleLevel;
    j["twoPlayers"] = data->twoPlayers;
    j["assist"] = GameDataManager::AssistName(data->Assist);
    // Without an indent argument dump adds no line breaks, so the log entry stays one line.
    return j.dump();
}

void MatchStartLog::Write() {
    engine::Log::Info(std::string(Prefix) + Settings());
}

}  // namespace MyGame
