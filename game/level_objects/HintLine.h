#pragma once
// A hint of a line to draw: hidden at first, shown after timeToShow as a still ghost line that
// collides, and once drawn a real line that falls under physics and shows the next hint of its
// chain. A fighter touching a shown hint draws it; HintChainTrigger shows the first one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"

namespace MyGame::Objects {

class HintLine : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(HintLine)

    // Our lines are drawn in colour; the drawn line's "material" is its colour.
    engine::Color lineSolidMaterial = engine::Color(0.1f, 0.1f, 0.1f, 1);
    engine::Ref<HintLine> nextLine;
    bool visible = false;
    bool first = true;
    float timeToShow = 0;
    std::vector<engine::Ref<engine::ShapeRenderer>> hintSprites;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::PolygonCollider2D> coll;
    engine::Ref<engine::LineRenderer> line;

    enum class State { Hidden, Shown, Drawn };
    State state() const { return state_; }

    // Waits timeToShow seconds, then shows the hint as a still line that collides.
    engine::Routine ShowHintLine();
    // Turns the hint into a falling line and starts showing the next one.
    void DrawHintLine();

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void SetLayer(const char* name);
    State state_ = State::Hidden;
};

}  // namespace MyGame::Objects
