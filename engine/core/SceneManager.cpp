#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) {
    Engine::Current().SetBuildList(std::move(scenes));
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().buildList().size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = Engine::Current().buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOfBuildIndex(int index) {
    static const std::string none;
    const auto& list = Engine::Current().buildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].name : none;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    return Engine::Current().RequestLoad(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    return Engine::Current().RequestLoad(buildIndex);
}

bool SceneManager::isLoadPending() {
    return Engine::Current().isLoadPending();
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

Scene& SceneManager::PersistentScene() {
    return Engine::Current().persistentScene();
}

}  // namespace engine
