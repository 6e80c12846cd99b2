#pragma once
// A reference to a scene of the build by name, as the menu holds it for the two match scenes.
#include <string>

#include "engine/core/Fields.h"

class SceneField {
  public:
    SceneField() = default;
    explicit SceneField(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return m_SceneName; }
    operator const std::string&() const { return m_SceneName; }  // NOLINT: used where a name is expected

    void Fields(engine::FieldVisitor& v) {
        SR_FIELD(v, m_SceneAsset);
        SR_FIELD(v, m_SceneName);
    }

    // Where the scene came from in the data (a file name); only the name is used at run time.
    std::string m_SceneAsset;
    std::string m_SceneName;
};
