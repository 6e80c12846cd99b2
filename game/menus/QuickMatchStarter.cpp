/*
 * Sets up a one-player match in the shared data managers and loads the simple level scene at once.
 * The writes come before LoadScene so the next scene can read them.
 */
#include "game/menus/QuickMatchStarter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"

SR_REGISTER_COMPONENT(MyGame::QuickMatchStarter);

namespace MyGame {

void QuickMatchStarter::Start() {
    auto* data = Managers::GameDataManager::Instance();
    auto* player = Managers::PlayerDataManager::Instance();
    data->SetGameMode(Managers::GameDataManager::GameModeType::OnePlayer);
    data->twoPlayers = false;
    data->RandomSimpleLevel = true;
    if (int levels = data->LevelsData.Count(); levels > 0)
        player->CurrentSimpleLevel = engine::Random::Range(0, levels);
    // A different opponent each time, as the menu's random buttons would pick.
    if (int skins = static_cast<int>(data->SkinsData.Skins.size()); skins > 1)
        data->Player2SelectedSkin = engine::Random::Range(1, skins);
    engine::SceneManager::LoadScene(data->SimpleLevelScene.SceneName());
}

}  // namespace MyGame
