#pragma once
// A weapon whose super hit throws it out of the hand along the holder's stick (not normalised:
// a centred stick lets it go with no push) and spins it while the move lasts. Subclasses bring
// it back: the returning ones fly home, the others are put back in the hand when the move ends.
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponMoves.h"

namespace MyGame {

class ThrownWeapon : public Weapon {
  public:
    float shotCoef = 3;     // throw impulse per unit of Force and of stick
    float torqueCoef = 15;  // spin per unit of Force and of mass, degrees a second
    engine::Vector2 dir;    // the last throw's direction, then (returning) the way home

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  protected:
    // dir from the stick, out of the hand, the impulse dir x Force x shotCoef.
    void Throw(float gravityScale);
};

}  // namespace MyGame
