#pragma once
// The "side outlines" setting: each side drawn so it can be told apart without its colour.
// Side 1's limbs get a light outline and a ring over the head; side 2's keep a dark outline and
// get a downward triangle over the head. The marker follows the head upright while the fighter
// lives and goes with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"

namespace MyGame {

class SideMarker : public engine::Component {
  public:
    SR_COMPONENT(SideMarker)

    enum class Side { First, Second };
    // Marks the fighter (a Ragdoll's root) for its side; once per fighter.
    static SideMarker* Attach(engine::GameObject* fighter, Side side);

    Side side = Side::First;
    engine::Ref<engine::GameObject> marker;  // an object of its own, so it stays upright

    SideMarker() = default;
    SideMarker(const SideMarker& o) : Component(o), side(o.side) {}

    void LateUpdate() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
