#pragma once
// The whole game headless on a fresh data directory (every system, the content, the templates
// and the build's scenes), with helpers to build a test level from placeholder fighters and to
// enter a match scene the way the menu does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/camera/Camera2DFollow.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/UIManager.h"
#include "game/match/GameLogicManager.h"

namespace match_test {

using Mode = MyGame::Managers::GameDataManager::GameModeType;

// A fighter of a test level: an instance of a fighter template with the tag of its side.
struct Placeholder {
    const char* name;
    const char* tag;  // "Player", "Enemy" or anything else
    float x;
    const char* fighter = "Stickman_Plain";
};

class MatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-match-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logs.emplace_back(line);
        });
        MyGame::GameOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 7;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        // The menu scene brings the persistent managers; the match is entered before its first
        // frame, so the menu never starts a match of its own.
        app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::MainMenu));
        gd = MyGame::Managers::GameDataManager::Instance();
        player = MyGame::Managers::PlayerDataManager::Instance();
        ASSERT_TRUE(gd->HasCatalogue());
        gd->RandomSimpleLevel = false;
        gd->RandomAILevel = false;
        gd->twoPlayers = false;
    }
    void TearDown() override {
        if (app && engine::Engine::HasCurrent()) engine::Time::setTimeScale(1);
        app.reset();
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }

    // Registers a level of a flat floor and `fighters`, and makes it the content of simple
    // level 0, campaign level 0 and the survival arena.
    // With a finite `finishX` the level has a finish line there; `components` go on its root.
    void UseLevel(const std::vector<Placeholder>& fighters,
                  float finishX = std::numeric_limits<float>::quiet_NaN(),
                  const nlohmann::json& components = nlohmann::json::array(),
                  const nlohmann::json& moreChildren = nlohmann::json::array()) {
        nlohmann::json children = moreChildren;
        children.push_back({{"name", "Floor"},
                            {"tag", "Ground"},
                            {"position", {0, -1}},
                            {"components", {{{"type", "BoxCollider2D"}, {"size", {120, 2}}}}}});
        for (const Placeholder& p : fighters)
            children.push_back({{"instance", p.fighter},
                                {"name", p.name},
                                {"tag", p.tag},
                                {"layer", p.tag},
                                {"position", {p.x, 2.4}}});
        if (!std::isnan(finishX))
            children.push_back(
                {{"name", "Finish"},
                 {"position", {finishX, 0}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"size", {1.5, 8}}, {"offset", {0, 4}}, {"isTrigger", true}},
                   {{"type", "Finish"}}}}});
        nlohmann::json level = {
            {"name", "Test_Level"}, {"position", {0, 0}}, {"components", components}, {"children", children}};
        ASSERT_NE(engine::Templates::LoadJson(level, "test level"), nullptr);
        gd->LevelsData.Levels.at(0).scenePrefab = "Test_Level";
        gd->CampaignLevelsData.Levels.at(0).scenePrefab = "Test_Level";
        gd->SurvivalScenePrefab = "Test_Level";
        player->CurrentSimpleLevel = 0;
        player->CurrentCampaignLevel = 0;
    }

    // Loads the match scene of `mode` and runs its first frame (spawning, count-down start).
    void Enter(Mode mode) {
        gd->SetGameMode(mode);
        const std::string scene =
            mode == Mode::Campaign ? MyGame::GameScenes::CampaignLevel : MyGame::GameScenes::SimpleLevel;
        app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(scene));
        logic = ServiceLocator::GetService<MyGame::Managers::GameLogicManager>(false);
        ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
        level = ServiceLocator::GetService<MyGame::Managers::LevelManager>(false);
        ASSERT_NE(logic, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(ui->joys.size(), 2u);
        auto* cam = engine::GameObject::FindWithTag("MainCamera");
        ASSERT_NE(cam, nullptr);
        follow = cam->GetComponent<MyGame::Camera2DFollow>();
        ASSERT_NE(follow, nullptr);
        Frames(1);
    }

    void Frames(int n) { app->engine().RunFrames(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The live object of the active scene with that name, or none.
    static engine::GameObject* Live(const std::string& name) {
        for (const auto& o : engine::SceneManager::GetActiveScene().objects())
            if (o->name() == name && !o->isDestroyPending()) return o.get();
        return nullptr;
    }
    template <class T>
    static int CountLive() {
        int n = 0;
        for (T* c : engine::FindObjectsOfType<T>())
            if (!c->gameObject()->isDestroyPending()) ++n;
        return n;
    }
    std::string ResultText() const {
        return ui->ResultPanel && ui->ResultPanel->ResultText ? ui->ResultPanel->ResultText->text
                                                              : std::string();
    }
    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::vector<std::string> logs;
    std::unique_ptr<MyGame::GameApp> app;
    MyGame::Managers::GameDataManager* gd = nullptr;
    MyGame::Managers::PlayerDataManager* player = nullptr;
    MyGame::Managers::GameLogicManager* logic = nullptr;
    MyGame::Managers::UIManager* ui = nullptr;
    MyGame::Managers::LevelManager* level = nullptr;
    MyGame::Camera2DFollow* follow = nullptr;
};

}  // namespace match_test
