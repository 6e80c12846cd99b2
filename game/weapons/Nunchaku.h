#pragma once
// Two sticks on a chain: the held stick is the weapon, the swinging one hits through its own
// contact damage (kept at the weapon's damage and force). The super hit lets the chain out to
// ropeLengthCoef times its length for the move, so the free stick whips around much wider.
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Weapon.h"

namespace engine {
class DistanceJoint2D;
}

namespace MyGame {

class Nunchaku : public Weapon {
  public:
    SR_COMPONENT(Nunchaku)

    float ropeLengthCoef = 2;
    engine::Ref<engine::DistanceJoint2D> chain;  // among the weapon's children, found at creation
    float startLength = 0;                       // the chain's length before the move

    void Awake() override;
    void Update() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void TakeIn();
    engine::Ref<DamageDealer> swinging_;  // the free stick's contact damage
};

}  // namespace MyGame
