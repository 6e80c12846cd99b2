#pragma once
// A rifle that fires now and then on its own; its super hit shows the laser aim and fires one
// special shot, twice as hard by default, then goes back to its plain shots.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class SniperRifle : public Weapon {
  public:
    SR_COMPONENT(SniperRifle)

    engine::Ref<engine::GameObject> superShotPrefab;  // the special shot
    engine::Ref<engine::GameObject> laserAim;         // shown by the super hit, hidden at its end
    float superShotForceCoef = 2;
    engine::Ref<engine::GameObject> defaultShotPrefab;  // the gun's own, taken at creation
    float defaultFirePower = 0;
    Gun* gun = nullptr;
    float defaultFireSpeed = 0;

    void Awake() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
