#pragma once
// A free-standing effect (hit spark, blast) that removes itself after its lifetime. The
// weapons spawn these at contact points; nothing keeps a reference to them.
#include "engine/core/Component.h"

namespace MyGame {

class HitEffect : public engine::Component {
  public:
    SR_COMPONENT(HitEffect)

    float lifetime = 1;  // seconds of scaled time

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
