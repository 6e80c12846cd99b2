#include "game/fighter/BloodEffect.h"

#include "engine/core/Objects.h"

namespace MyGame {

void BloodEffect::Awake() {
    engine::Destroy(gameObject(), lifetime);
}

void BloodEffect::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, lifetime);
}

}  // namespace MyGame
