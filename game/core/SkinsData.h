#pragma once
// The fighter skins; index 0 is the plain skin that matches tint.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class SkinsData {
  public:
    struct SkinData {
        std::string Name;     // shown under the skin's picture
        std::string Prefab;   // template name of the complete fighter
        std::string Picture;  // template name of the selector picture

        engine::GameObject* PrefabTemplate() const;
        engine::GameObject* PictureTemplate() const;

        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, Name);
            SR_FIELD(v, Prefab);
            SR_FIELD(v, Picture);
        }
    };
    using SkinsList = std::vector<SkinData>;

    SkinsList Skins;

    int Count() const { return static_cast<int>(Skins.size()); }

    void Fields(engine::FieldVisitor& v) { SR_FIELD(v, Skins); }
};

using SkinData = SkinsData::SkinData;

}  // namespace MyGame
