#pragma once
// Draws a rope held by a distance joint as one line from the joint's anchor to its connected
// anchor, every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/render/LineRenderer.h"

namespace MyGame {

class RopeRenderer : public engine::Component {
  public:
    SR_COMPONENT(RopeRenderer)

    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::DistanceJoint2D> joint;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
