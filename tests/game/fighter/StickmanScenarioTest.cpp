// Scenarios on the real loop: a fighter standing, walking, jumping and super-jumping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Objects.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/StickmanAnimator.h"

using fighter_test::FighterWorld;
using MyGame::Stickman;

namespace {
// DeltaAngle takes the shorter way round, so a body that has turned to 350 degrees counts as
// leaning 10, and full turns do not add up.
float Tilt(const Stickman* s) {
    return std::fabs(engine::Mathf::DeltaAngle(s->stickBody->rotation(), 0));
}
float X(const Stickman* s) {
    return s->transform()->position().x;
}
}  // namespace

// Every skin: proportions and masses differ, the behaviour must not.
class StickmanSkinScenario : public ::testing::TestWithParam<int> {};
// The end of Range is exclusive, so the skins run from 0 to 5.
INSTANTIATE_TEST_SUITE_P(AllSkins, StickmanSkinScenario, ::testing::Range(0, 6));

TEST_P(StickmanSkinScenario, StandsUprightAloneForAMinute) {
    FighterWorld w;
    Stickman* s = w.Spawn(0, GetParam());
    ASSERT_NE(s, nullptr);
    // The starting position is read only after a first frame, so the drift is measured from a
    // fighter that is already running.
    w.Frames(1);
    const float x0 = X(s);
    int upright = 0;
    const int frames = 60 * 60;
    for (int i = 0; i < frames; ++i) {
        w.Frames(1);
        if (Tilt(s) <= 20) ++upright;
    }
    // Of the 3600 frames 3420 must be upright, which leaves 180 frames, three seconds in all, for
    // swaying past 20 degrees.
    EXPECT_GE(upright, frames * 95 / 100) << "upright frames " << upright;
    EXPECT_LT(std::fabs(X(s) - x0), 1.0f);
    EXPECT_TRUE(s->IsAlive());
}

// Three seconds of the stick held to one side, from standing.
TEST_P(StickmanSkinScenario, WalksBothWaysFacingTheStick) {
    for (float direction : {1.0f, -1.0f}) {
        // A new world for each direction, so the walk to the left also starts from standing and
        // inherits no speed from the walk to the right.
        FighterWorld w;
        Stickman* s = w.Spawn(0, GetParam());
        w.Frames(30);
        const float x0 = X(s);
        for (int i = 0; i < 180; ++i) {
            s->hAxis = direction;
            w.Frames(1);
        }
        // Multiplying by the direction makes progress positive both ways: moving from 0 to -6 with
        // direction -1 gives 6.
        EXPECT_GE((X(s) - x0) * direction, 5.0f) << "direction " << direction;
        EXPECT_EQ(s->PointsRoot->transform()->localScale().x, direction);
        auto* anim = s->GetComponent<MyGame::StickmanAnimator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->Walking());
        EXPECT_FLOAT_EQ(anim->WalkSpeed(), 1);
    }
}

TEST(StickmanScenario, HoldingUpJumpsFromTheGroundAndSuperJumpsOnFrame61) {
    FighterWorld w;
    Stickman* s = w.Spawn(0);
    w.Frames(60);
    ASSERT_TRUE(s->ragdoll()->leftFootOnGround || s->ragdoll()->rightFootOnGround);
    const float y0 = s->transform()->position().y;
    // Stays -1 if no super jump comes within the 70 frames, and the comparison with 61 then fails.
    // The loop stops at the first frame that leaves superJumpsCount at 0, which marks the charge
    // as spent.
    int superJumpFrame = -1;
    for (int frame = 1; frame <= 70 && superJumpFrame < 0; ++frame) {
        s->vAxis = 1;
        w.Frames(1);
        // Looked at early, long before frame 61, so the upward speed can only come from the
        // ordinary jump.
        if (frame == 5) {
            EXPECT_GT(s->stickBody->velocity().y, 1.0f) << "the jump impulse lifts it";
        }
        if (s->superJumpsCount == 0) superJumpFrame = frame;
    }
    EXPECT_EQ(superJumpFrame, 61);
    EXPECT_GT(s->transform()->position().y, y0);

    // Holding on: the next super jump comes when the one-second reload completes.
    int next = -1;
    for (int frame = 1; frame <= 90 && next < 0; ++frame) {
        s->vAxis = 1;
        int before = s->superJumpsCount;
        w.Frames(1);
        // The count is already 0 when this loop starts, so 0 alone says nothing. Only a fall from
        // 1 to 0 within one frame shows that the charge came back and was spent again.
        if (s->superJumpsCount == 0 && before == 1) next = frame;
    }
    // One second is 60 frames; the range allows for the reload ending a frame or two to either
    // side.
    EXPECT_GE(next, 59);
    EXPECT_LE(next, 62);
}

TEST(StickmanScenario, AFallingObstacleMakesTheHeadBleedAndFlash) {
    FighterWorld w;
    Stickman* s = w.Spawn(0);
    w.Frames(20);
    MyGame::Body* head = nullptr;
    // Body parts are told apart by bodyType, not by name or position in the list.
    for (MyGame::Body* b : s->ragdoll()->BodyParts())
        if (b->bodyType == MyGame::Body::BodyTypes::Head) head = b;
    ASSERT_NE(head, nullptr);

    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->setTag("Obstacle");
    // The rock starts 1.5 units over the head's present position, so gravity alone brings it down
    // on the head. The tag is set before any frame runs, so it is in place at the first contact.
    engine::Vector3 above = head->transform()->position() + engine::Vector3(0, 1.5f, 0);
    rock->transform()->setPosition(above);
    rock->AddComponent<engine::Rigidbody2D>()->setMass(0.5f);
    rock->AddComponent<engine::CircleCollider2D>()->setRadius(0.25f);

    bool flashed = false;
    int blood = 0;
    for (int i = 0; i < 60 && !flashed; ++i) {
        w.Frames(1);
        // Sampled after each frame, and the loop ends at the first flash, so the blood is counted
        // right after the strike, before the effect can remove itself.
        flashed = head->attack;
    }
    ASSERT_TRUE(flashed) << "the rock never struck the head";
    // rfind with start position 0 matches only at the beginning of the name, so this counts the
    // children whose names start with "Blood"; each comparison adds 0 or 1.
    for (engine::Transform* c : head->transform()->children())
        blood += c->gameObject()->name().rfind("Blood", 0) == 0;
    EXPECT_EQ(blood, 1);
    EXPECT_TRUE(s->IsAlive()) << "parts take no damage themselves";
    EXPECT_FLOAT_EQ(s->CurrentHealth(), s->MaxHealth);
    engine::Destroy(rock);  // no second strike
    w.Frames(120);
    EXPECT_FALSE(head->attack);
    blood = 0;
    for (engine::Transform* c : head->transform()->children())
        blood += c->gameObject()->name().rfind("Blood", 0) == 0;
    EXPECT_EQ(blood, 0) << "the blood effect removes itself";
}

// Same seed, same inputs: the same fight, to the last bit (replays and bug reports rely on it).
TEST(StickmanScenario, SameSeedAndInputsGiveTheSamePoses) {
    // Each call builds and tears down its own world, and only plain numbers leave it, so the
    // second run cannot pick up state through the first one's objects.
    auto run = [] {
        FighterWorld w(42);
        Stickman* a = w.Spawn(-2, 3, "Player");
        Stickman* b = w.Spawn(2, 5, "Enemy");
        for (int i = 0; i < 240; ++i) {
            // The inputs depend on the frame number alone. The first fighter turns round at frame
            // 120, and its vertical axis is 0.6 in every second block of 30 frames: 30 to 59, 90
            // to 119 and so on.
            a->hAxis = i < 120 ? 1.0f : -0.4f;
            a->vAxis = (i / 30) % 2 ? 0.6f : 0.0f;
            b->hAxis = -0.7f;
            w.Frames(1);
        }
        a->Hit(100);  // the explosion draws from the shared generator
        w.Frames(20);
        std::vector<float> poses;
        // Poses are compared by place in the list, so the search must also return the bodies in
        // the same order in both runs.
        for (auto* rb : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
            poses.push_back(rb->position().x);
            poses.push_back(rb->position().y);
            poses.push_back(rb->rotation());
        }
        return poses;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    // Exact equality on purpose: a tolerance would hide a small divergence that grows as the fight
    // goes on.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}
