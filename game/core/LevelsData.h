#pragma once
// An ordered list of levels; the index is the level's identifier everywhere else.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class LevelsData {
  public:
    struct LevelData {
        std::string name;         // shown on the level button, reported to analytics
        std::string picture;      // template name of the button picture
        std::string scenePrefab;  // template name of the complete level content

        // The templates named above, or none (resolved when asked, so the catalogue may load
        // before the templates).
        engine::GameObject* PictureTemplate() const;
        engine::GameObject* ScenePrefabTemplate() const;

        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, name);
            SR_FIELD(v, picture);
            SR_FIELD(v, scenePrefab);
        }
    };
    using LevelsList = std::vector<LevelData>;

    LevelsList Levels;

    int Count() const { return static_cast<int>(Levels.size()); }

    void Fields(engine::FieldVisitor& v) { SR_FIELD(v, Levels); }
};

using LevelData = LevelsData::LevelData;

}  // namespace MyGame
