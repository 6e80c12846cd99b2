#pragma once
// Shoots the ropes of the rope gadget, one after the other: each press of the primary pointer
// (a click or a tap) sends the next rope towards the pointer.
#include <vector>
#include "game/weapons/SpiderRope.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RopeSetter : public engine::Component {
  public:
    SR_COMPONENT(RopeSetter)

    std::vector<engine::Ref<SpiderRope>> rope;
    int index = 0;  // the next rope to shoot

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};
