#include "game/core/WeaponsData.h"

#include "engine/core/Templates.h"

namespace MyGame {

// An empty name is a deliberate none; a name that is not loaded is logged by Templates::Get.
engine::GameObject* WeaponsData::WeaponData::PictureTemplate() const {
    return Picture.empty() ? nullptr : engine::Templates::Get(Picture);
}
engine::GameObject* WeaponsData::WeaponData::PrefabTemplate() const {
    return Prefab.empty() ? nullptr : engine::Templates::Get(Prefab);
}

}  // namespace MyGame
