#pragma once
// The build list of scenes and loading by name or index. A load happens at the end of the
// frame: the active scene's objects are destroyed (persistent objects stay), then the new
// scene is built.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneManager {
  public:
    static void SetBuildList(std::vector<SceneDefinition> scenes);
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);  // -1 when not in the build list
    static const std::string& NameOfBuildIndex(int index);

    // Returns false (and logs) for a name or index not in the build list.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static bool isLoadPending();

    static Scene& GetActiveScene();
    // Where objects marked persistent live.
    static Scene& PersistentScene();
};

void DontDestroyOnLoad(class GameObject* object);

}  // namespace engine
