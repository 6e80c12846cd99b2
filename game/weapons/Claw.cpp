#include "game/weapons/Claw.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/weapons/WeaponMoves.h"

SR_REGISTER_COMPONENT(MyGame::Claw);

namespace MyGame {

void Claw::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    defaultScale = transform()->localScale();
    ScaleTo(superHitScale);
    WeaponMoves::After(this, superHitDurationTime, &Claw::Shrink);
}

void Claw::ScaleTo(engine::Vector3 to) {
    // The colliders take the new size once the blades have it: built again at every step they
    // would strike (and recoil from) whatever they overlap over and over.
    engine::Ref<Claw> self(this);
    engine::Tween::Scale(gameObject(), to, animationTime).OnComplete([self] {
        if (self) WeaponMoves::RebuildColliders(*self);
    });
}

void Claw::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, superHitScale);
    SR_FIELD(v, animationTime);
}

}  // namespace MyGame
