/*
 * Copies one stored look, field by field, onto the renderer set in the level.
 */
#include "game/common/SpriteChanger.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(Utilities::SpriteChanger);

namespace Utilities {

void SpriteChanger::SetSprite(int spriteIndex) {
    if (sprites.empty() || !spriteRenderer) return;
    // With three sprites, index 5 shows the last and -1 the first. The list must not be empty
    // here, or the upper limit would be -1.
    const Sprite& s =
        sprites[static_cast<size_t>(std::clamp(spriteIndex, 0, static_cast<int>(sprites.size()) - 1))];
    spriteRenderer->shape = s.shape;
    spriteRenderer->size = s.size;
    spriteRenderer->cornerRadius = s.cornerRadius;
    spriteRenderer->color = s.color;
}

void SpriteChanger::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, sprites);
    SR_FIELD(v, spriteRenderer);
}

}  // namespace Utilities
