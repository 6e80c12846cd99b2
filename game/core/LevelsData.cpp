#include "game/core/LevelsData.h"

#include "engine/core/Templates.h"

namespace MyGame {

// An empty name is a deliberate none; a name that is not loaded is logged by Templates::Get.
engine::GameObject* LevelsData::LevelData::PictureTemplate() const {
    return picture.empty() ? nullptr : engine::Templates::Get(picture);
}
engine::GameObject* LevelsData::LevelData::ScenePrefabTemplate() const {
    return scenePrefab.empty() ? nullptr : engine::Templates::Get(scenePrefab);
}

}  // namespace MyGame
