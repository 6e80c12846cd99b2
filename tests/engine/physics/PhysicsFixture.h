/*
 * Builds small 2D scenes, steps them a chosen number of frames and turns contact callbacks into
 * text that tests can count and compare. A test places bodies with the static builders, attaches
 * probes that write to a log it owns, calls Frames and then checks positions or log entries. The
 * physics settings are static and outlive the engine held by each fixture, so the constructor sets
 * them before any object is built.
 */
#pragma once
// Shared set-up for the physics tests: an engine with the physics system, a 1/60 s fixed step,
// default globals, and small builders for bodies, grounds and contact probes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Records every contact callback as "<what>:<other object's name>@<step>".
class ContactProbe : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(ContactProbe)
    std::vector<std::string>* log = nullptr;
    // Runs after the entry is logged and `last` is stored, even when `log` is null, so a test can
    // destroy or change objects from inside the callback.
    std::function<void(const engine::Collision2D&)> onEnter;
    std::function<void(engine::Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Logging comes before the hook because Record reads the other object's name, and the hook
        // may destroy that object.
        Record("Enter", c.collider);
        last = c;
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        Record("Stay", c.collider);
        last = c;
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Record("Exit", c.collider); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        Record("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D* other) override { Record("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Record("TriggerExit", other); }

    // Set on Enter and Stay but not on Exit, so after a separation it still holds the last
    // touching contact.
    engine::Collision2D last;

  private:
    // Without a log nothing is recorded. A contact with "ground" during step 12 gives
    // "Enter:ground@12"; a null collider is written as "null".
    void Record(const char* what, engine::Collider2D* other) {
        if (!log) return;
        std::string who = other ? other->gameObject()->name() : std::string("null");
        log->push_back(std::string(what) + ":" + who + "@" +
                       std::to_string(engine::PhysicsWorld::Of(*this).stepCount()));
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::Engine engine;

    PhysicsTest() {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Physics2D::setGravity({0, -9.81f});
        engine::Physics2D::ResetLayerCollisionMatrix();
        engine::Physics2D::setQueriesHitTriggers(false);
        engine::Physics2D::setQueriesStartInColliders(true);
    }
    // Puts gravity and the layer matrix back, since a test may have changed these static settings.
    ~PhysicsTest() override {
        engine::Physics2D::setGravity({0, -9.81f});
        engine::Physics2D::ResetLayerCollisionMatrix();
    }

    engine::PhysicsWorld& world() { return engine.activeScene().Extension<engine::PhysicsWorld>(); }

    static engine::GameObject* Object(const std::string& name, engine::Vector2 at, float rotation = 0,
                                      engine::Transform* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->transform()->setPosition({at.x, at.y, 0});
        o->transform()->setRotation(rotation);
        return o;
    }
    // A static box (no rigid body) whose top edge is at `top`.
    static engine::BoxCollider2D* Ground(const std::string& name, float left, float right, float top,
                                         float thickness = 1) {
        // Ground("left", -6, 0, 0) is centred at (-3, -0.5) with size 6 by 1, so a ball of radius
        // 0.5 rests on it at y = 0.5.
        engine::GameObject* o = Object(name, {(left + right) / 2, top - thickness / 2});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->setSize({right - left, thickness});
        return box;
    }
    static engine::Rigidbody2D* Ball(const std::string& name, engine::Vector2 at, float radius = 0.5f) {
        engine::GameObject* o = Object(name, at);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
        return rb;
    }
    static engine::Rigidbody2D* Crate(const std::string& name, engine::Vector2 at,
                                      engine::Vector2 size = {1, 1}) {
        engine::GameObject* o = Object(name, at);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->setSize(size);
        return rb;
    }
    ContactProbe* Probe(engine::GameObject* o, std::vector<std::string>& log) {
        auto* p = o->AddComponent<ContactProbe>();
        // Only the address is kept, so the log must outlive the callbacks. Probes may share one
        // log, but entries don't say which probe wrote them.
        p->log = &log;
        return p;
    }
    void Frames(int n) { engine.RunFrames(n); }
};

// Entries of `log` that start with `prefix`.
inline int Count(const std::vector<std::string>& log, const std::string& prefix) {
    // Matches only at the start of an entry: "Enter:" skips "TriggerEnter:ball@3", while
    // "Enter:ball" also counts "Enter:ball2@3".
    int n = 0;
    for (auto& s : log)
        if (s.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace physics_test
