#pragma once
// Switches a drawn shape between looks set in the level (a button's up and down faces, a sign's
// states); levels call SetSprite from their events.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"

namespace Utilities {

class SpriteChanger : public engine::Component {
  public:
    SR_COMPONENT(SpriteChanger)

    // One look of the shape: our sprites are drawn shapes, so a sprite is their outline and colour.
    struct Sprite {
        engine::ShapeKind shape = engine::ShapeKind::RoundedBox;
        engine::Vector2 size{1, 1};
        float cornerRadius = 0;
        engine::Color color = engine::Color::white();
        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, shape);
            SR_FIELD(v, size);
            SR_FIELD(v, cornerRadius);
            SR_FIELD(v, color);
        }
    };

    std::vector<Sprite> sprites;
    engine::Ref<engine::ShapeRenderer> spriteRenderer;  // set in the level

    // Shows sprites[spriteIndex], the index clamped to the list; nothing without sprites.
    void SetSprite(int spriteIndex);
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Utilities
