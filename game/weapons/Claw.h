#pragma once
// Blades on the fist whose super hit grows them to superHitScale over animationTime and shrinks
// them back to the size they had when the move ends; the colliders grow with them.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Claw : public Weapon {
  public:
    SR_COMPONENT(Claw)

    engine::Vector3 superHitScale{1.8f, 1.8f, 1};
    float animationTime = 0.3f;
    engine::Vector3 defaultScale{1, 1, 1};  // the local scale at the start of the move

    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void ScaleTo(engine::Vector3 to);
    void Shrink() { ScaleTo(defaultScale); }
};

}  // namespace MyGame
