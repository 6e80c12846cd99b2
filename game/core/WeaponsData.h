#pragma once
// The weapon catalogue; index 0 is the random entry, which has no weapon template.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class WeaponsData {
  public:
    struct WeaponData {
        std::string Name;
        std::string Picture;  // template name of the selector picture
        std::string Prefab;   // template name of the weapon object; empty for the random entry
        bool TwoHands = false;
        bool LeftHandInverted = false;
        bool LockedOnStart = false;

        engine::GameObject* PictureTemplate() const;
        engine::GameObject* PrefabTemplate() const;

        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, Name);
            SR_FIELD(v, Picture);
            SR_FIELD(v, Prefab);
            SR_FIELD(v, TwoHands);
            SR_FIELD(v, LeftHandInverted);
            SR_FIELD(v, LockedOnStart);
        }
    };
    using WeaponsList = std::vector<WeaponData>;

    WeaponsList Weapons;

    int Count() const { return static_cast<int>(Weapons.size()); }

    void Fields(engine::FieldVisitor& v) { SR_FIELD(v, Weapons); }
};

using WeaponData = WeaponsData::WeaponData;

}  // namespace MyGame
