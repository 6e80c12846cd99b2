#pragma once
// An engine with the catalogue and player record the analytics manager reads its parameters from.
#include "AdsFixture.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/services/AnalyticsManager.h"

class AnalyticsFixture : public AdsFixture {
  protected:
    using Mode = MyGame::Managers::GameDataManager::GameModeType;

    MyGame::Managers::GameDataManager* settings = nullptr;
    MyGame::Managers::PlayerDataManager* player = nullptr;

    AnalyticsFixture() {
        settings =
            engine::GameObject::Create("GameDataManager")->AddComponent<MyGame::Managers::GameDataManager>();
        // Our own lists in place of whatever catalogue the manager loaded.
        settings->CampaignLevelsData.Levels.clear();
        settings->LevelsData.Levels.clear();
        for (const char* name : {"Forest Path", "Old Bridge"})
            settings->CampaignLevelsData.Levels.push_back({name, "", ""});
        for (const char* name : {"Arena", "Rooftop", "Dock"})
            settings->LevelsData.Levels.push_back({name, "", ""});
        player = MyGame::Managers::PlayerDataManager::Instance();
    }

    void Select(Mode mode, int campaignLevel, int simpleLevel) {
        settings->SetGameMode(mode);
        player->CurrentCampaignLevel = campaignLevel;
        player->CurrentSimpleLevel = simpleLevel;
    }

    // A manager enabled with `services` (none: the default local services).
    MyGame::Managers::AnalyticsManager* CreateManager(MyGame::AnalyticsServices services, std::string key) {
        auto* go = engine::GameObject::Create("AnalyticsManager");
        go->SetActive(false);  // the services must be in place before the first enabling
        auto* manager = go->AddComponent<MyGame::Managers::AnalyticsManager>();
        manager->attributionKey = std::move(key);
        manager->SetServices(std::move(services));
        go->SetActive(true);
        return manager;
    }
};
