#pragma once
// The block tool: its super hit drops a block from one of its templates out of the air ahead of
// the holder (along the stick, a random 5..7 units off). A block hurts only the side that the
// tool's layer fights: on a weapon of neither side it hurts nobody.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class MinecraftTool : public Weapon {
  public:
    SR_COMPONENT(MinecraftTool)

    std::vector<engine::Ref<engine::GameObject>> objectsPrefabs;  // what a super hit may drop
    float minRange = 5;
    float maxRange = 7;

    // Run-time state.
    engine::Ref<engine::GameObject> spawned;  // the last block dropped

    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
