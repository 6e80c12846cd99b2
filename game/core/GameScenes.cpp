/*
 * Keeps a list of builder functions for each scene name and gives the engine a build list whose
 * entries run them. AddBuilder and Install both add the core builders first, so either may be
 * called first. When a scene loads, Build runs the functions registered under its name at that
 * moment.
 */
#include "game/core/GameScenes.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/SceneForwarder.h"

namespace MyGame {

namespace {
// Created on first use, so a builder can be registered even during static initialisation.
std::map<std::string, std::vector<GameScenes::Builder>>& Builders() {
    static std::map<std::string, std::vector<GameScenes::Builder>> builders;
    return builders;
}
bool& CoreAdded() {
    static bool added = false;
    return added;
}
}  // namespace

const std::vector<std::string>& GameScenes::SceneNames() {
    // The position is the build index. LevelManager::ToMenu loads index 0, so Start has to stay in
    // front.
    static const std::vector<std::string> names{Start, MainMenu, CampaignLevel, SimpleLevel};
    return names;
}

bool GameScenes::AddBuilder(const std::string& sceneName, Builder builder) {
    const auto& names = SceneNames();
    if (std::find(names.begin(), names.end(), sceneName) == names.end()) {
        engine::Log::Error("GameScenes: no scene \"" + sceneName + "\" in the build; builder ignored");
        return false;
    }
    // Registering a menu builder before Install thus gives BuildPersistentManagers first and the
    // new one second.
    AddCoreBuilders();
    Builders()[sceneName].push_back(std::move(builder));
    return true;
}

void GameScenes::AddCoreBuilders() {
    // The core's builders come first in every scene, whoever registers first.
    if (CoreAdded()) return;
    CoreAdded() = true;
    Builders()[Start].push_back(BuildStart);
    Builders()[MainMenu].push_back(BuildPersistentManagers);
    Builders()[CampaignLevel].push_back(BuildLevelLifecycle);
    Builders()[SimpleLevel].push_back(BuildLevelLifecycle);
}

void GameScenes::Install() {
    AddCoreBuilders();
    std::vector<engine::SceneDefinition> list;
    // The lambda copies the name and looks its builders up on each load, which is how one added
    // after Install still takes part.
    for (const std::string& name : SceneNames())
        list.push_back({name, [name](engine::Scene& scene) { Build(name, scene); }});
    engine::SceneManager::SetBuildList(std::move(list));
}

void GameScenes::Build(const std::string& sceneName, engine::Scene& scene) {
    // Copied: a builder may register another one for a later load.
    std::vector<Builder> builders = Builders()[sceneName];
    for (const Builder& b : builders) b(scene);
}

void GameScenes::BuildStart(engine::Scene& scene) {
    // The consent screen, once registered, decides when the menu opens.
    if (Builders()[Start].size() > 1) return;
    engine::GameObject::CreateIn(scene, "ToMainMenu")->AddComponent<SceneForwarder>()->targetScene = MainMenu;
}

// Each load of the menu creates both objects again; their singleton Awake removes the copies and
// keeps the first pair.
void GameScenes::BuildPersistentManagers(engine::Scene& scene) {
    // The catalogue first: the player data reads it when it is enabled.
    engine::GameObject::CreateIn(scene, "GameDataManager")->AddComponent<Managers::GameDataManager>();
    engine::GameObject::CreateIn(scene, "PlayerDataManager")->AddComponent<Managers::PlayerDataManager>();
}

// The manager is made anew with each match scene, so its state flags start out false.
void GameScenes::BuildLevelLifecycle(engine::Scene& scene) {
    engine::GameObject::CreateIn(scene, "LevelManager")->AddComponent<Managers::LevelManager>();
}

}  // namespace MyGame
