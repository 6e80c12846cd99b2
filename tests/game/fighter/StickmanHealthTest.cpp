// Health, healing, stun, shield and death of a complete fighter on the real loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/fighter/Body.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Ragdoll.h"
#include "game/hud/ProgressBar.h"

using fighter_test::FighterWorld;
using MyGame::Stickman;

namespace {
// Walks the hierarchy depth first with each parent ahead of its children, so out.front() is the
// root. It stores Ref handles rather than raw pointers because a handle can still be tested after
// its object is destroyed.
void CollectTree(engine::GameObject* o, std::vector<engine::Ref<engine::GameObject>>& out) {
    out.emplace_back(o);
    for (engine::Transform* c : o->transform()->children()) CollectTree(c->gameObject(), out);
}
}  // namespace

TEST(StickmanHealth, HitsHealsAndTheHealthBar) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(2);
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 100);
    std::vector<float> damaged, healed;
    s->Damaged.Subscribe([&](Stickman* who, float d) {
        EXPECT_EQ(who, s);
        damaged.push_back(d);
    });
    // Healed passes the amount given to Heal, not the resulting health: below, Heal(100) on 60
    // health reports 100 while the health becomes 160.
    s->Healed.Subscribe([&](Stickman*, float hp) { healed.push_back(hp); });

    s->Hit(40);
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 60);
    EXPECT_EQ(damaged, std::vector<float>{40});
    ASSERT_TRUE(s->healthBar);
    EXPECT_TRUE(s->healthBar->gameObject()->activeSelf());
    // The bar holds a fraction of the full health: 60 of 100 gives 0.6, and 160 of 100 stops at 1.
    EXPECT_FLOAT_EQ(s->healthBar->CurrentValue(), 0.6f);

    s->Heal(100);  // no upper limit; the bar shows full
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 160);
    EXPECT_EQ(healed, std::vector<float>{100});
    EXPECT_FLOAT_EQ(s->healthBar->CurrentValue(), 1);
    EXPECT_TRUE(s->healParticles->activeSelf());

    w.Frames(3 * 60 + 2);  // the bar hides 3 s after the last change, the heal effect too
    EXPECT_FALSE(s->healthBar->gameObject()->activeSelf());
    EXPECT_FALSE(s->healParticles->activeSelf());
}

TEST(StickmanHealth, OverlappingStunsEndWithTheFirst) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(2);
    s->Stun(1.0f);
    EXPECT_FALSE(s->Active);
    EXPECT_TRUE(s->StunParticles->activeSelf());
    w.Frames(30);
    // The second stun begins at frame 30 and alone would last to about frame 150. At frame 62 the
    // first one's end has already made the fighter active again and hidden the effect.
    s->Stun(2.0f);
    w.Frames(32);  // just past the first stun's end
    EXPECT_TRUE(s->Active);
    EXPECT_FALSE(s->StunParticles->activeSelf());

    s->EnableShield(0.5f);
    EXPECT_TRUE(s->Shield->activeSelf());
    w.Frames(32);
    EXPECT_FALSE(s->Shield->activeSelf());
}

TEST(StickmanHealth, KillingHitExplodesTheRagdollAndRaisesDiedFirst) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(30);
    std::vector<std::string> order;
    s->Died.Subscribe([&](Stickman*) { order.push_back("Died"); });
    s->Damaged.Subscribe([&](Stickman*, float) { order.push_back("Damaged"); });

    std::vector<engine::Ref<engine::GameObject>> tree;
    CollectTree(s->gameObject(), tree);
    // Gathered before the killing hit, since objects that were already inactive would pass the
    // later check without proving anything. These raw pointers are usable only while the fighter
    // exists, so they are read before the frames that remove it.
    std::vector<engine::GameObject*> withoutBody;
    for (auto& o : tree)
        if (!o->GetComponent<engine::Rigidbody2D>() && o->activeInHierarchy()) withoutBody.push_back(o.get());
    ASSERT_FALSE(withoutBody.empty());

    s->Hit(60);
    s->Hit(40);  // exactly to 0 kills
    // The first hit leaves 40 health and raises Damaged alone. The second brings it to 0, and Died
    // is raised from within that hit, ahead of its own Damaged.
    EXPECT_EQ(order, (std::vector<std::string>{"Damaged", "Died", "Damaged"}));
    EXPECT_FALSE(s->IsAlive());
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 0);
    EXPECT_FALSE(s->Active);

    const int dead = engine::LayerMask::NameToLayer("DeadStickman");
    ASSERT_GE(dead, 0);
    int bodies = 0;
    for (auto* part : s->ragdoll()->BodyParts()) {
        auto* rb = part->GetComponent<engine::Rigidbody2D>();
        EXPECT_EQ(part->gameObject()->layer(), dead) << part->name();
        // The impulse 4 * (2u, w), u in [-1, 1], w in [0.5, 1], from rest.
        engine::Vector2 impulse = rb->velocity() * rb->mass();
        // No frame has run since the hit, so gravity has not yet changed the velocity and velocity
        // times mass is the bare impulse. Sideways that is 4 * 2 * 1 = 8 at most, upwards 4 * 0.5
        // = 2 to 4 * 1 = 4, with 0.001 for rounding.
        EXPECT_GE(impulse.x, -8.001f) << part->name();
        EXPECT_LE(impulse.x, 8.001f) << part->name();
        EXPECT_GE(impulse.y, 1.999f) << part->name();
        EXPECT_LE(impulse.y, 4.001f) << part->name();
        ++bodies;
    }
    // Also guards the loop above, whose checks would pass unseen if the ragdoll listed no parts.
    EXPECT_EQ(bodies, 13);
    for (engine::GameObject* o : withoutBody) EXPECT_FALSE(o->activeSelf()) << o->name();
    for (auto* solver : {s->leftFootSolver, s->rightFootSolver, s->leftHandSolver, s->rightHandSolver}) {
        ASSERT_NE(solver, nullptr);
        EXPECT_FALSE(solver->active);
        EXPECT_FALSE(solver->enabled());
    }

    order.clear();
    int died = 0;
    // Subscribed after the death, so this counter can only see a second one.
    s->Died.Subscribe([&](Stickman*) { ++died; });
    s->Hit(10);  // a dead fighter ignores hits
    EXPECT_TRUE(order.empty());
    EXPECT_FLOAT_EQ(s->CurrentHealth(), 0);
    s->Heal(0);  // stores 0 again: still dead once, no second death
    s->IsAlive(false);
    EXPECT_EQ(died, 0);

    // 58 frames stay just short of the 60 that make a second, and the 4 after them pass it.
    w.Frames(58);
    EXPECT_TRUE(tree.front()) << "still there just before 1 s";
    w.Frames(4);
    for (auto& o : tree) EXPECT_FALSE(o) << "an object of the fighter outlived its death by 1 s";
}
