#pragma once
// The magic wand: its super hit casts a glowing bolt from its tip that hurts the other side.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class MagicWand : public Weapon {
  public:
    SR_COMPONENT(MagicWand)

    engine::Ref<engine::GameObject> magicProjectilePrefab;  // what the super hit sends out
    float forceCoef = 1;  // impulse along the launched object's own up (negative: its down)
    // Run-time state.
    engine::Ref<engine::GameObject> magicProjectile;  // the last one sent out

    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
