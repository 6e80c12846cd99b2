#include "game/core/SkinsData.h"

#include "engine/core/Templates.h"

namespace MyGame {

// An empty name is a deliberate none; a name that is not loaded is logged by Templates::Get.
engine::GameObject* SkinsData::SkinData::PrefabTemplate() const {
    return Prefab.empty() ? nullptr : engine::Templates::Get(Prefab);
}
engine::GameObject* SkinsData::SkinData::PictureTemplate() const {
    return Picture.empty() ? nullptr : engine::Templates::Get(Picture);
}

}  // namespace MyGame
