#pragma once
// The power glove: it brings a shield sphere round its holder, hidden until the super hit
// raises it for the move's duration. The sphere is on the glove's side, so it meets only the
// other side, and whatever of theirs touches it is hurt and thrown back.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class InfinityGauntlet : public Weapon {
  public:
    SR_COMPONENT(InfinityGauntlet)

    engine::Ref<engine::GameObject> spherePrefab;

    // Run-time state: the sphere, a hidden child of the holder from creation on.
    engine::Ref<engine::GameObject> shield;

    void Awake() override;
    void SuperHit() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void HideShield();
};

}  // namespace MyGame
