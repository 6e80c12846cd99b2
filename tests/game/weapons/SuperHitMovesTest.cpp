// The moves of the weapons that are put back in the hand, spin in it, dash or change their
// reach: what each does while its super hit lasts, and that every end puts back exactly what the
// move changed, round after round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/weapons/Arrow.h"
#include "game/weapons/BoxingGlove.h"
#include "game/weapons/Claw.h"
#include "game/weapons/Flamethrower.h"
#include "game/weapons/Katana.h"
#include "game/weapons/Nunchaku.h"
#include "game/weapons/Scythe.h"
#include "game/weapons/Shuriken.h"
#include "game/weapons/Spear.h"
#include "game/weapons/WeaponMoves.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Weapon;

// Fixture that gives each test a Player-tagged holder. MakeHeldWeapon is made public because the
// case tables' lambdas call it through a SuperHitMovesTest reference, which protected access would
// not allow. The table-driven tests replace the holder for every case and empty held themselves.
class SuperHitMovesTest : public WeaponTest {
  public:
    using WeaponTest::MakeHeldWeapon;
    void SetUp() override {
        WeaponTest::SetUp();
        holder = MakeFighter("Player", {-6, 0}, 0);
    }
    // A weapon template from the content, held as a fighter holds it.
    template <class W>
    W* HoldTemplate(const char* name) {
        GameObject* hand = nullptr;
        {
            // The batch holds back activation until the scope ends, so the hand wakes with its
            // body, mass and connected hinge already in place.
            engine::Engine::ActivationBatch batch;
            GameObject* arm = GameObject::Create("Arm", holder.main->transform());
            hand = GameObject::Create("Hand", arm->transform());
            hand->setLayer(holder.main->gameObject()->layer());
            // A world position: the hand sits at the origin although its ancestors belong to a
            // holder made at (-6, 0).
            hand->transform()->setPosition({0, 0, 0});
            holder.hand = hand->AddComponent<Rigidbody2D>();
            holder.hand->setMass(0.3f);
            hand->AddComponent<engine::HingeJoint2D>()->setConnectedBody(holder.main);
        }
        GameObject* o = engine::Instantiate(engine::Templates::Get(name), hand->transform());
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void. A failure is recorded here and the null return is left for the caller to
        // check.
        EXPECT_NE(o, nullptr) << name;
        W* w = o ? o->GetComponent<W>() : nullptr;
        EXPECT_NE(w, nullptr) << name;
        if (!w) return nullptr;
        // The joint has to be tied to this hand's body before Arm(), so that the weapon is already
        // held when a test takes its first reading.
        w->joint->setConnectedBody(holder.hand);
        held.push_back(w);
        Arm();
        return w;
    }
    void Still() {
        for (Rigidbody2D* b : {holder.main, holder.hand}) WeaponTest::Still(b);
    }
    // Stills the holder before every frame, not just once, so that pushes on the main body and the
    // hand cannot add up and carry them away while a move runs.
    void StillFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Still();
            Frames(1);
        }
    }
    // Sets the timer to the full reloading time, the point at which SuperHit() accepts a request.
    // Without this a later round's request would be refused.
    static void Reloaded(Weapon* w) { w->superHitTimer = w->superHitReloadingTime; }

    RigFighter holder;
};

TEST_F(SuperHitMovesTest, KatanaLungesItsHolderTowardsTheBladeWithTheClassDefaults) {
    auto* katana = MakeHeldWeapon<MyGame::Katana>(holder, {-5, 1});
    Arm();
    katana->Force = 100;  // the class defaults: superHitForceCoef 1.5, dashForceCoef 8
    Reloaded(katana);
    Still();
    // Taken before the move, while both bodies are where they were placed: from about (-6, 0) to
    // (-5, 1), so roughly (0.71, 0.71).
    const Vector2 towards = (Vector2(katana->transform()->position()) - holder.main->position()).normalized();
    katana->SuperHit();
    ASSERT_TRUE(katana->superHitActive());
    // 100 x 1.5 x 8 = 1200 as an impulse on the 2 kg main body, along main -> blade.
    const Vector2 v = holder.main->velocity();
    // 1200 / 2 kg is a speed of 600. It is read before any frame runs, so no physics step has
    // changed it yet.
    EXPECT_NEAR(v.magnitude() * kMainMass, 1200, 1);
    EXPECT_NEAR(v.normalized().x, towards.x, 1e-4f);
    EXPECT_NEAR(v.normalized().y, towards.y, 1e-4f);

    // Clears the first lunge's speed, so that any speed found after the refused request could only
    // come from a second lunge.
    Still();
    katana->SuperHit();  // not reloaded: no second lunge
    EXPECT_FLOAT_EQ(holder.main->velocity().magnitude(), 0);
}

TEST_F(SuperHitMovesTest, BoxingGloveSpinsRigidlyOnlyWhileItsSuperHitLasts) {
    MyGame::BoxingGlove* glove = nullptr;
    {
        // The joint's own spring, in place before the glove's set-up reads it.
        engine::Engine::ActivationBatch batch;
        glove = MakeHeldWeapon<MyGame::BoxingGlove>(holder, {0, 0});
        auto* joint = glove->GetComponent<engine::FixedJoint2D>();
        joint->setFrequency(4);
        joint->setDampingRatio(0.3f);
    }
    Arm();
    // The spin is given anew each time and must be gone one frame later, which shows that the
    // glove cancels it continually and not just once at set-up.
    for (int i = 0; i < 3; ++i) {
        glove->rbody->setAngularVelocity(400);
        Frames(1);
        EXPECT_NEAR(glove->rbody->angularVelocity(), 0, 1) << "outside the move a spin is cancelled";
    }
    Reloaded(glove);
    glove->SuperHit();
    ASSERT_TRUE(glove->superHitActive());
    Frames(20);
    EXPECT_GT(std::fabs(glove->rbody->angularVelocity()), 100) << "torque every frame";
    EXPECT_FLOAT_EQ(glove->joint->frequency(), 0) << "rigid in the hand";
    EXPECT_FLOAT_EQ(glove->joint->dampingRatio(), 1);

    // Waits the whole duration on top of the 20 frames already run, so the move is surely over.
    Seconds(glove->superHitDurationTime);
    ASSERT_FALSE(glove->superHitActive());
    Frames(1);
    EXPECT_FLOAT_EQ(glove->joint->frequency(), 4) << "the joint's own spring is back";
    EXPECT_FLOAT_EQ(glove->joint->dampingRatio(), 0.3f);
    EXPECT_NEAR(glove->rbody->angularVelocity(), 0, 1);
}

// Scythe, throwing star and spear: the throw along the stick with each one's gravity, then back
// in the hand in the pose it was made with, round after round.
TEST_F(SuperHitMovesTest, PutBackWeaponsFlyWithTheirGravityAndComeBackToTheSamePoseEveryRound) {
    struct Case {
        const char* name;
        float flightGravity;
        // Takes the fixture as an argument, so the holder is looked up when the case runs, after
        // the loop has replaced it, and not when the table is built.
        std::function<Weapon*(SuperHitMovesTest&)> make;
    };
    const Case cases[] = {
        {"scythe", 0,
         [](SuperHitMovesTest& t) {
             return t.MakeHeldWeapon<MyGame::Scythe>(t.holder, {0, 0});
         }},
        {"throwing star", 1,
         [](SuperHitMovesTest& t) {
             return t.MakeHeldWeapon<MyGame::Shuriken>(t.holder, {0, 0});
         }},
        {"spear", 2,
         [](SuperHitMovesTest& t) {
             MyGame::Spear* spear = nullptr;
             {
                 // The Arrow must be on the object before the spear wakes, because spear->arrow is
                 // expected to be filled in by the time the case starts.
                 engine::Engine::ActivationBatch batch;
                 spear = t.MakeHeldWeapon<MyGame::Spear>(t.holder, {0, 0});
                 spear->gameObject()->AddComponent<MyGame::Arrow>()->noseAngle = 180;  // before its set-up
             }
             return spear;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder = MakeFighter("Player", {-6, 0}, 0);
        held.clear();
        Weapon* w = c.make(*this);
        Arm();
        auto* spear = dynamic_cast<MyGame::Spear*>(w);
        if (spear) {
            ASSERT_NE(spear->arrow, nullptr);
        }
        // The one reference for all three rounds. Comparing with it, and not with the round
        // before, lets small errors that add up from round to round show.
        const MyGame::WeaponMoves::HandPose pose = MyGame::WeaponMoves::PoseInHand(*w);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            // The middle round throws the other way and more weakly: the stick's length is about
            // 0.72 there against 0.98 in the others.
            holder.stickman->hAxis = round == 1 ? -0.6f : 0.9f;
            holder.stickman->vAxis = 0.4f;
            Reloaded(w);
            Still();
            // The weapon must start at rest too, or its earlier speed would mix with the impulse
            // checked below.
            WeaponTest::Still(w->rbody);
            w->SuperHit();
            ASSERT_TRUE(w->superHitActive());
            EXPECT_FALSE(w->joint->isConnected());
            EXPECT_FALSE(w->useRecoil);
            EXPECT_FLOAT_EQ(w->rbody->gravityScale(), c.flightGravity);
            // The impulse is the stick (not normalised) x Force x shotCoef.
            const float expected = std::hypot(holder.stickman->hAxis, 0.4f) * 1.5f * 3 / kWeaponMass;
            // With the stick at (0.9, 0.4) this is 0.985 x 1.5 x 3 = 4.43 divided by the weapon's
            // mass; at (-0.6, 0.4) it is 0.721 x 4.5 = 3.24 divided by it.
            EXPECT_NEAR(w->rbody->velocity().magnitude(), expected, 0.01f);
            if (spear) {
                EXPECT_TRUE(spear->arrow->Active);
            }
            StillFrames(30);
            if (!spear) {
                EXPECT_NEAR(w->rbody->angularVelocity(), 1.5f * kWeaponMass * 15, 1e-3f) << "spins in flight";
            }
            EXPECT_GT((Vector2(w->transform()->position()) - holder.hand->position()).magnitude(), 2);

            // The cast drops a part frame, but the 30 frames already flown carry the count well
            // past the end of the move.
            StillFrames(static_cast<int>(w->superHitDurationTime * 60));
            EXPECT_FALSE(w->superHitActive());
            EXPECT_TRUE(w->joint->isConnected());
            EXPECT_TRUE(w->useRecoil);
            EXPECT_FLOAT_EQ(w->rbody->gravityScale(), 1);
            if (spear) {
                EXPECT_FALSE(spear->arrow->Active);
            }
            const MyGame::WeaponMoves::HandPose now = MyGame::WeaponMoves::PoseInHand(*w);
            // The pose comes from simulated bodies held by a joint, so it gets a small tolerance,
            // while the plain settings around it are compared as exact values.
            EXPECT_LT((Vector2(now.localPosition) - Vector2(pose.localPosition)).magnitude(), 0.02f);
            EXPECT_NEAR(now.localRotation, pose.localRotation, 0.5f);
            EXPECT_FLOAT_EQ(w->Damage, 5);
            // The throw used a Force of 1.5. Left there, it would carry into the next round and
            // make that throw too strong.
            EXPECT_FLOAT_EQ(w->Force, 1);
        }
        // Every case builds its weapon at the same spot, so the old one is removed at once. The
        // list is emptied afterwards because its pointers no longer lead to live objects.
        for (Weapon* h : held) engine::DestroyImmediate(h->gameObject());
        held.clear();
    }
}

// The chain, the blades and the flame as the weapon files make them: changed while the move
// lasts, exactly as made after it, however many rounds.
TEST_F(SuperHitMovesTest, ReachAndShapeComeBackExactlyAfterEveryRound) {
    struct Reading {
        float during = 0, after = 0;
    };
    struct Case {
        const char* name;
        std::function<Weapon*(SuperHitMovesTest&)> make;
        // The same reader serves before, during and after the move, so the three values can be
        // compared directly.
        std::function<float(Weapon*)> read;  // the size the move changes
        float factor;                        // during the move, against as made
    };
    const Case cases[] = {
        {"nunchaku", [](SuperHitMovesTest& t) { return t.HoldTemplate<MyGame::Nunchaku>("Weapon_Nunchaku"); },
         [](Weapon* w) { return static_cast<MyGame::Nunchaku*>(w)->chain->distance(); }, 2.5f},
        {"claws", [](SuperHitMovesTest& t) { return t.HoldTemplate<MyGame::Claw>("Weapon_Claw"); },
         [](Weapon* w) { return w->transform()->localScale().x; }, 1.9f},
        {"flame reach",
         [](SuperHitMovesTest& t) { return t.HoldTemplate<MyGame::Flamethrower>("Weapon_Flamethrower"); },
         [](Weapon* w) {
             return static_cast<MyGame::Flamethrower*>(w)->damageCollider->transform()->localScale().x;
         },
         3},
        {"flame speed",
         [](SuperHitMovesTest& t) { return t.HoldTemplate<MyGame::Flamethrower>("Weapon_Flamethrower"); },
         [](Weapon* w) { return static_cast<MyGame::Flamethrower*>(w)->flame->startSpeed.y; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder = MakeFighter("Player", {-6, 0}, 0);
        held.clear();
        Weapon* w = c.make(*this);
        ASSERT_NE(w, nullptr);
        // Read once, before the first super hit, and used as the base for every round.
        const float made = c.read(w);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            Reloaded(w);
            w->SuperHit();
            ASSERT_TRUE(w->superHitActive());
            StillFrames(30);
            // Measured against the size as made. Claws that failed to shrink back would reach 1.9
            // x 1.9 = 3.61 times it in the second round and fail here as well as below.
            EXPECT_NEAR(c.read(w), made * c.factor, 1e-4f);
            StillFrames(static_cast<int>(w->superHitDurationTime * 60));
            EXPECT_FALSE(w->superHitActive());
            // Tighter than the check during the move, so that even a slight leftover from scaling
            // up and back is caught.
            EXPECT_NEAR(c.read(w), made, 1e-5f);
        }
        for (Weapon* h : held) engine::DestroyImmediate(h->gameObject());
        held.clear();
    }
}

}  // namespace
}  // namespace weapons_test
