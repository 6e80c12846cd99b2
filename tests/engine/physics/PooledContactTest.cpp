// A pooled shot that spends itself on its first touch: taken as new, it hears nothing more in the
// step that spent it, as a destroyed shot would not (it cannot strike a second thing with the same
// touch); taken in place it still hears every touch of that step. What it touched hears it either
// way, and the next life starts afresh.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"

using namespace engine;
using namespace physics_test;

namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, AShotTakenAsNewHearsNothingMoreOnceSpent) {
    std::vector<std::string> shotLog, groundLog;
    GameObject* tpl = Templates::Register("SpendingShot", [&](GameObject& root) {
        root.AddComponent<Rigidbody2D>();
        root.AddComponent<BoxCollider2D>()->setSize({2, 0.5f});
        auto* probe = root.AddComponent<ContactProbe>();
        probe->log = &shotLog;
        probe->onEnter = [](const Collision2D& c) {
            ObjectPool::ReleaseAtEndOfFrame(c.otherCollider->gameObject());
        };
    });
    ASSERT_NE(tpl, nullptr);
    for (BoxCollider2D* g : {Ground("left", -3, 0, 0), Ground("right", 0, 3, 0)})
        Probe(g->gameObject(), groundLog);
    for (const bool asNew : {false, true}) {
        SCOPED_TRACE(asNew ? "taken as new" : "taken in place");
        for (int life = 0; life < 2; ++life) {
            SCOPED_TRACE(life);
            shotLog.clear();
            groundLog.clear();
            // Across the seam, touching both pieces in its first step.
            const Vector3 at{0, 0.24f, 0};
            GameObject* shot = asNew ? ObjectPool::SpawnAsNew(tpl, at, 0) : ObjectPool::Spawn(tpl, at, 0);
            ASSERT_NE(shot, nullptr);
            Frames(2);
            EXPECT_FALSE(shot->activeSelf()) << "spent and back in the pool";
            EXPECT_EQ(Count(shotLog, "Enter:"), asNew ? 1 : 2);
            EXPECT_EQ(Count(groundLog, "Enter:SpendingShot"), 2) << "both pieces heard it";
        }
    }
}

}  // namespace
