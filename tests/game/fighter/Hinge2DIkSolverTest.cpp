// The limb solver on a real physics chain: a fixed shoulder, two bones and an end bone.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/IKController.h"
#include "game/fighter/PlainMath.h"

using engine::GameObject;
using engine::Vector2;
using fighter_test::FighterWorld;

namespace {

// Everything is created in whichever engine is current, so a FighterWorld must exist before a
// Chain. The raw pointers are only references; the destructor frees nothing.
struct Chain {
    GameObject* root = nullptr;
    GameObject* target = nullptr;
    Hinge2DIkSolver* solver = nullptr;

    // Shoulder at (0, 10): two bones of 1 hanging down and a small end bone at (0, 8).
    explicit Chain(Vector2 targetAt) {
        // The batch stays in scope until the constructor returns, so target and chainLength are
        // assigned while it is still open.
        engine::Engine::ActivationBatch batch;
        root = GameObject::Create("Root");
        root->transform()->setPosition({0, 10.5f, 0});
        root->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject* prev = root;
        for (int i = 0; i < 3; ++i) {
            // Pivots land on whole heights: bone 0 has its centre at 9.5 and anchor +0.5, so it
            // turns about y = 10; bone 1 turns about 9; the end bone has its centre and its pivot
            // both at 8.
            float top = 10.0f - static_cast<float>(i);
            GameObject* bone = GameObject::Create("Bone" + std::to_string(i));
            bone->transform()->setPosition({0, i < 2 ? top - 0.5f : top, 0});
            auto* rb = bone->AddComponent<engine::Rigidbody2D>();
            rb->setMass(0.5f);
            rb->setDrag(0.75f);
            auto* hinge = bone->AddComponent<engine::HingeJoint2D>();
            hinge->setConnectedBody(prev->GetComponent<engine::Rigidbody2D>());
            hinge->setAnchor({0, i < 2 ? 0.5f : 0.0f});
            prev = bone;
        }
        target = GameObject::Create("Target");
        target->transform()->setPosition({targetAt.x, targetAt.y, 0});
        // After the loop prev is the end bone, so the solver sits on the tip and End() can read
        // its own transform.
        solver = prev->AddComponent<Hinge2DIkSolver>();
        solver->target = target;
        // Three joints enclose two lengths, hence 2 and not 3.
        solver->chainLength = 2;
    }
    Vector2 End() const { return solver->transform()->position(); }
};

}  // namespace

TEST(Hinge2DIkSolver, SetUpWalksTheChainAndBindsTheTarget) {
    FighterWorld w;
    Chain c({1.2f, 9.0f});
    w.Frames(1);
    EXPECT_EQ(c.solver->bonesLength.size(), 2u);
    // The joints at y = 10, 9 and 8 give 1 + 1.
    EXPECT_NEAR(c.solver->completeLength, 2.0f, 1e-4f);
    EXPECT_EQ(c.solver->root, c.root->transform());
    // The expected angle is 90 degrees, pointing from the lower joint up to the upper one although
    // the bone hangs down.
    EXPECT_NEAR(c.solver->angleOffset[0], PlainMath::AngleFromDirection({0, 1}), 1e-3f);
    auto* controller = c.target->GetComponent<IKController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->set);
    EXPECT_EQ(controller->solver(), c.solver);
}

TEST(Hinge2DIkSolver, ReachesATargetWithinReach) {
    FighterWorld w;
    // About 1.53 from the shoulder, inside the reach of 2. The hanging tip starts about 1.77 away
    // from it, so the bound of 1 below fails if the chain does not move.
    Vector2 target{1.3f, 9.2f};
    Chain c(target);
    w.Frames(30);
    EXPECT_LT(Vector2::Distance(c.End(), target), 1.0f) << c.End().x << "," << c.End().y;
}

TEST(Hinge2DIkSolver, LaysTheChainStraightTowardsATargetOutOfReach) {
    FighterWorld w;
    // The target is 8 from the shoulder against a reach of 2, so the best the chain can do is
    // point at it.
    Vector2 target{8, 10};
    Chain c(target);
    w.Frames(90);
    Vector2 shoulder{0, 10};
    Vector2 dir = (c.End() - shoulder).normalized();
    EXPECT_GT(dir.x, 0.9f) << dir.x << "," << dir.y;
    // Close to the full length of 2, which a clearly bent elbow could not give.
    EXPECT_GT(Vector2::Distance(c.End(), shoulder), 1.8f);
    // A target beyond reach is answered by the straight pose alone, without any iteration.
    EXPECT_EQ(c.solver->lastPasses(), 0);
}

TEST(Hinge2DIkSolver, SolvesOnEveryFifthFrameAndZeroForcePushesNothing) {
    FighterWorld w;
    Chain c({1.0f, 9.0f});
    int solves = 0;
    std::vector<int> frames;
    c.solver->CallBackOnSolve.Subscribe([&] { frames.push_back(engine::Time::frameCount()); });
    w.Frames(16);
    ASSERT_GE(frames.size(), 3u);
    // A solve at start-up may fall off the five-frame grid, so frames up to 1 are left out. Within
    // 16 frames that leaves 5, 10 and 15.
    for (int f : frames)
        if (f > 1) {
            EXPECT_EQ(f % 5, 0) << f;
            ++solves;
        }
    EXPECT_EQ(solves, 3);

    // The second world is built while the first is still in scope; from here only this one is
    // stepped.
    FighterWorld still;
    Chain d({1.5f, 9.5f});
    // Set before the first frame, so no step ever pulls. The target lies at x = 1.5, so a pull
    // would show as a sideways shift of the tip.
    d.solver->SetForce = 0;
    still.Frames(20);
    EXPECT_NEAR(d.End().x, 0, 1e-3f) << "no force: the chain just hangs";
}

TEST(Hinge2DIkSolver, ChainShorterThanItsLengthLogsOnceAndPushesNothing) {
    FighterWorld w;
    int errors = 0;
    // The sink holds a reference to the local counter, so it has to be replaced before the test
    // returns. Filtering on the solver's name keeps other errors out of the count.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.find("Hinge2DIkSolver") != std::string_view::npos)
            ++errors;
    });
    Chain c({1.0f, 9.0f});
    c.solver->chainLength = 5;  // only three joints exist
    // Thirty frames span several solve intervals, so a count of one also shows that the failed
    // set-up is not reported again.
    w.Frames(30);
    engine::Log::SetSink({});
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(c.solver->bonesLength.empty());
    EXPECT_NEAR(c.End().x, 0, 1e-3f) << "a chain that is not set up is left alone";
}

TEST(Hinge2DIkSolver, TheTargetsControllerHearsEachSolveWhileItExists) {
    FighterWorld w;
    Chain c({1.0f, 9.0f});
    w.Frames(1);
    auto* controller = c.target->GetComponent<IKController>();
    ASSERT_NE(controller, nullptr);

    // An override lands on the target at the next solve, before the frame's late updates.
    controller->overrideAnim({1.4f, 9.6f, 0}, 40);
    // Called directly, so the override can be checked before any physics step or late update runs.
    c.solver->Solve();
    Vector2 at = c.target->transform()->position();
    EXPECT_NEAR(at.x, 1.4f, 1e-5f);
    EXPECT_NEAR(at.y, 9.6f, 1e-5f);
    w.Frames(1);  // the controller's late update hands the pull over and ends the override
    // 40 is the second argument given to overrideAnim above.
    EXPECT_EQ(c.solver->SetForce, 40);
    EXPECT_FALSE(controller->overridep);

    // Once the controller is gone the solver keeps solving and reaching without it.
    engine::Destroy(controller);
    // Destroy takes effect during the frame, so the component is looked up only after one has run.
    w.Frames(1);
    ASSERT_EQ(c.target->GetComponent<IKController>(), nullptr);
    c.solver->Solve();
    w.Frames(30);
    // The target stays where the override left it, about 1.46 from the shoulder and so within
    // reach.
    EXPECT_LT(Vector2::Distance(c.End(), {1.4f, 9.6f}), 1.0f) << c.End().x << "," << c.End().y;
}

TEST(Hinge2DIkSolver, PushesTowardsTheSolvedPointsAsTheyChange) {
    // No solve after the first: the solved points are written here, and the chain must follow
    // each new set on the next step (the hands hold one set for five frames, then move on).
    FighterWorld w;
    Chain c({1.0f, 9.0f});
    // An interval this long cannot come round again in the 181 frames run here, so nothing
    // overwrites the positions written by hand. It has to be set before the first frame.
    c.solver->updateEveryXFrames = 1 << 30;
    w.Frames(1);
    // Takes the elbow and tip to hold; the shoulder stays fixed as the first point. Checking the
    // tip alone would accept an elbow bent to the wrong side, so the upper bone's direction is
    // compared too: a dot product above 0.95 allows about 18 degrees.
    auto holds = [&](Vector2 elbow, Vector2 end) {
        c.solver->positions = {{0, 10}, elbow, end};
        w.Frames(60);
        EXPECT_LT(Vector2::Distance(c.End(), end), 0.25f) << c.End().x << "," << c.End().y;
        Vector2 upper = Vector2(c.solver->bonesT[0]->position()) - Vector2(0, 10);  // bone centre
        EXPECT_GT(Vector2::Dot(upper.normalized(), (elbow - Vector2(0, 10)).normalized()), 0.95f)
            << upper.x << "," << upper.y;
    };
    // In each pose both bones keep length 1, for instance 0.7071 across and 0.7071 down, so the
    // chain can match it exactly.
    holds({1, 10}, {2, 10});
    holds({-0.7071f, 9.2929f}, {-1.4142f, 10});
    holds({0.7071f, 9.2929f}, {0, 8.5858f});
}
