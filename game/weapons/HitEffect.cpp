#include "game/weapons/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace MyGame {

void HitEffect::Start() {
    engine::Destroy(gameObject(), lifetime);
}

void HitEffect::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, lifetime);
}

}  // namespace MyGame
