#pragma once
// A rope gadget: shot from `origin` towards a point, its end flies until it touches something,
// then latches for stayTime and pulls `origin` towards it (and what it holds, if loose, towards
// `origin`). An end that flies 50 units without touching anything is lost. The component sits
// on the rope's end: a small trigger on a body without gravity.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class LineRenderer;
}  // namespace engine

class SpiderRope : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(SpiderRope)

    static constexpr float MaxReach = 50;

    engine::LineRenderer* line = nullptr;
    engine::Color mat = engine::Color(0.95f, 0.95f, 0.92f, 1);  // the rope's colour
    engine::Ref<engine::Rigidbody2D> origin;                    // what the rope belongs to
    float line_width = 0.1f;
    float speed = 75;  // of the flying end, units a second
    float pull_force = 50;
    float target_pull = 30;
    float stayTime = 1;  // seconds latched

    engine::Vector2 velocity;
    int timer = 0;        // the pending release, or 0
    bool pull = false;    // latched
    bool update = false;  // in use
    engine::Ref<engine::Rigidbody2D> target;
    engine::Vector2 offset;  // the end relative to the target
    float mass = 0;          // the target's, at latching

    // Shoots the end from `origin` towards a world point.
    void setStart(engine::Vector2 targetPos);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Collapse();
    void MoveEnd(engine::Vector2 to);
    engine::Vector2 End() const;

    engine::Rigidbody2D* body_ = nullptr;
};
