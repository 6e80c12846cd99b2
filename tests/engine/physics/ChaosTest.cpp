/*
 * Stress test for a physics world whose contact callbacks change that world while it is reporting
 * to them. Balls dropped into a walled pit carry a handler that checks both sides of each event,
 * then uses a seeded random roll to pick a change, or none. Handlers share two counters owned by
 * the test, so bad events are tallied inside callbacks and judged after the last frame. Between
 * frames the test walks the world's own lists of colliders and bodies, looking for stale entries.
 */
#include "PhysicsFixture.h"

#include "engine/core/Random.h"

using namespace engine;
using namespace physics_test;

namespace {

// Every callback may destroy, disable, re-enable, retype or rebuild things on either side.
// The world must stay consistent and never call into something that is gone.
class Troublemaker : public Component, public CollisionHandler {
  public:
    SR_COMPONENT(Troublemaker)
    int* calls = nullptr;
    int* badCalls = nullptr;

    void OnCollisionEnter2D(const Collision2D& c) override { Act(c.collider, false); }
    void OnCollisionStay2D(const Collision2D& c) override { Act(c.collider, false); }
    void OnCollisionExit2D(const Collision2D& c) override { Act(c.collider, true); }
    void OnTriggerEnter2D(Collider2D* other) override { Act(other, false); }
    void OnTriggerExit2D(Collider2D* other) override { Act(other, true); }

  private:
    void Act(Collider2D* other, bool exit) {
        ++*calls;
        // A handler whose object is gone or already queued by Destroy must hear nothing more, so
        // after case 0 any further event on this object counts as bad.
        if (!handle()->object || gameObject()->isDestroyPending()) ++*badCalls;
        // An Exit may name a partner destroyed in this frame (its memory lasts until the frame
        // ends, so reading it is fine); anything else must be alive.
        if (!other || (!exit && !other->handle()->object)) ++*badCalls;
        if (!other->gameObject()) ++*badCalls;
        // The partner of an Exit may already be destroyed; stop before the roll, since some cases
        // act on it.
        if (!other->handle()->object) return;
        int roll = Random::Range(0, 40);
        auto* rb = GetComponent<Rigidbody2D>();
        auto* own = GetComponent<CircleCollider2D>();
        switch (roll) {
            case 0:
                Destroy(gameObject());
                break;
            case 1:
                // Only objects carrying this handler are destroyed, so the floor and walls survive
                // and the pit stays closed.
                if (other && other->GetComponent<Troublemaker>()) DestroyImmediate(other->gameObject());
                break;
            case 2:
                if (own) own->setEnabled(!own->enabled());
                break;
            case 3:
                if (rb) rb->setIsKinematic(!rb->isKinematic());
                break;
            case 4:
                if (rb) rb->setEnabled(false);
                break;
            case 5:
                if (own) own->setIsTrigger(!own->isTrigger());
                break;
            case 6:
                if (own) own->setRadius(Random::Range(0.2f, 0.4f));
                break;
            case 7: {
                GameObject* spawn = GameObject::Create("spawn");
                spawn->transform()->setPosition({Random::Range(-3.0f, 3.0f), 6, 0});
                spawn->AddComponent<Rigidbody2D>();
                spawn->AddComponent<CircleCollider2D>()->setRadius(0.3f);
                auto* t = spawn->AddComponent<Troublemaker>();
                // Act increments through these pointers without a null check, so a spawned ball
                // needs them before its first event.
                t->calls = calls;
                t->badCalls = badCalls;
                break;
            }
            case 8:
                if (other) Physics2D::IgnoreCollision(own, other, true);
                break;
            default:
                break;
        }
    }
};

using Chaos = PhysicsTest;

TEST_F(Chaos, CallbacksThatDestroyDisableAndRetypeKeepTheWorldConsistent) {
    Random::InitState(7);
    int calls = 0, badCalls = 0;
    Ground("floor", -5, 5, 0);
    for (float x : {-5.5f, 5.5f}) {
        GameObject* wall = Object("wall", {x, 5});
        wall->AddComponent<BoxCollider2D>()->setSize({1, 10});
    }
    for (int i = 0; i < 40; ++i) {
        // Four rows of ten, 0.9 apart: i = 23 is column 3, row 2, at (-1.3, 2.8).
        Rigidbody2D* ball = Ball(
            "ball" + std::to_string(i),
            {-4.0f + static_cast<float>(i % 10) * 0.9f, 1.0f + static_cast<float>(i / 10) * 0.9f}, 0.35f);
        auto* t = ball->gameObject()->AddComponent<Troublemaker>();
        t->calls = &calls;
        t->badCalls = &badCalls;
    }
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        // Every registered collider is a live, enabled one with shapes in this world.
        for (Collider2D* c : world().colliders()) {
            ASSERT_TRUE(c->handle()->object);
            ASSERT_TRUE(c->isActiveAndEnabled() || c->gameObject()->isDestroyPending());
            ASSERT_GT(c->shapeCount(), 0);
        }
        for (Rigidbody2D* rb : world().rigidbodies()) ASSERT_TRUE(rb->handle()->object);
    }
    // Without this, a run in which no callbacks fired would pass with zero bad calls.
    EXPECT_GT(calls, 300);
    EXPECT_EQ(badCalls, 0);
}

}  // namespace
