#pragma once
// The war hammer: its super hit sends a shockwave out of its head that hurts the other side.
// The shockwaves come from the pool, prewarmed at the start.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class Hammer : public Weapon {
  public:
    SR_COMPONENT(Hammer)

    engine::Ref<engine::GameObject> shockwavePrefab;  // what the super hit sends out
    float forceCoef = 1;  // impulse along the launched object's own up (negative: its down)
    // Run-time state.
    engine::Ref<engine::GameObject> shockWave;  // the last one sent out

    void Start() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
