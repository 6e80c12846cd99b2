#pragma once
// Draws the rounded rim of a box collider: a closed line of width r (the box's edge radius)
// through the corners of the box grown by r/2, so that it covers the box's edge to r beyond it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"

namespace MyGame::Objects {

class Outline : public engine::Component {
  public:
    SR_COMPONENT(Outline)

    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::ShapeRenderer> sprite;
    engine::Vector2 bounds;
    engine::Ref<engine::BoxCollider2D> collider;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::Objects
