#include "PhysicsFixture.h"

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2DPush.h"

using namespace engine;
using namespace physics_test;

namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallsTheSemiImplicitEulerDistanceInOneSecond) {
    Rigidbody2D* rb = Ball("ball", {0, 100});
    Frames(60);
    // Box2D integrates v += g·dt, then x += v·dt: after n steps the drop is g·dt²·n(n+1)/2.
    const float dt = 1.0f / 60.0f;
    const float expected = 9.81f * dt * dt * 60 * 61 / 2;
    EXPECT_NEAR(100 - rb->transform()->position().y, expected, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(rb->position().y, rb->transform()->position().y, 1e-5f);
}

TEST_F(Bodies, ImpulseAndForceGiveTheExpectedVelocity) {
    Rigidbody2D* a = Crate("a", {0, 0});
    Rigidbody2D* b = Crate("b", {5, 0});
    for (Rigidbody2D* rb : {a, b}) {
        rb->setGravityScale(0);
        rb->setMass(2);
    }
    EXPECT_FLOAT_EQ(a->mass(), 2);
    a->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(a->velocity().x, 2, 1e-5f);  // at once
    b->AddForce({120, 0});                   // over the next step: Δv = F/m·dt = 1
    EXPECT_FLOAT_EQ(b->velocity().x, 0);
    Frames(1);
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);
    Frames(1);
    EXPECT_NEAR(b->velocity().x, 1, 1e-4f);  // a force lasts one step only
    EXPECT_NEAR(a->transform()->position().x, 2 * 2.0f / 60.0f, 1e-4f);
}

TEST_F(Bodies, MassIsSetOrTakenFromColliderDensity) {
    Rigidbody2D* set = Crate("set", {0, 0}, {2, 1});
    set->setMass(3);
    Rigidbody2D* dense = Crate("dense", {5, 0}, {2, 1});
    dense->GetComponent<BoxCollider2D>()->setDensity(4);
    dense->setUseAutoMass(true);
    Rigidbody2D* bare = Object("bare", {10, 0})->AddComponent<Rigidbody2D>();
    bare->setMass(2);
    EXPECT_FLOAT_EQ(set->mass(), 3);
    EXPECT_NEAR(set->inertia(), 3 * (4 + 1) / 12.0f, 0.01f);  // the box's own distribution
    EXPECT_NEAR(dense->mass(), 2 * 1 * 4, 1e-4f);
    EXPECT_NEAR(dense->inertia(), 8 * (4 + 1) / 12.0f, 0.02f);
    EXPECT_FLOAT_EQ(bare->mass(), 2);  // no shapes: still a body that turns
    EXPECT_GT(bare->inertia(), 0);
    dense->GetComponent<BoxCollider2D>()->setDensity(1);
    EXPECT_NEAR(dense->mass(), 2, 1e-4f);
    set->GetComponent<BoxCollider2D>()->setSize({4, 1});  // rebuilding keeps the set mass
    EXPECT_FLOAT_EQ(set->mass(), 3);
}

TEST_F(Bodies, TorqueIsInDegreesAndAngularVelocityInDegreesPerSecond) {
    Rigidbody2D* rb = Crate("spinner", {0, 0});
    rb->setGravityScale(0);
    rb->setAngularDrag(0);
    float inertia = rb->inertia();
    ASSERT_GT(inertia, 0);
    rb->AddTorque(90 * inertia, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
    Frames(60);
    EXPECT_NEAR(rb->transform()->rotation(), 90, 0.1f);  // counter-clockwise positive
    rb->setAngularVelocity(-45);
    Frames(60);
    EXPECT_NEAR(rb->rotation(), 45, 0.1f);
}

TEST_F(Bodies, ReadAndPushInOneCallMatchTheSingleCalls) {
    // Two like crates, turned and moving alike: one pushed call by call, one in one go.
    Rigidbody2D* single = Crate("single", {0, 0}, {1, 0.5f});
    Rigidbody2D* batched = Crate("batched", {10, 0}, {1, 0.5f});
    Rigidbody2D* end = Crate("end", {20, 0}, {1, 0.5f});  // pushed without a torque
    Rigidbody2D* endSingle = Crate("endSingle", {30, 0}, {1, 0.5f});
    for (Rigidbody2D* rb : {single, batched, end, endSingle}) {
        rb->setRotation(33);
        rb->setVelocity({1.5f, -2});
        rb->setAngularVelocity(70);
    }
    const Vector2 local{0.4f, -0.2f};
    const Rigidbody2D::Motion m = batched->Read(local);
    EXPECT_EQ(m.point, batched->GetRelativePoint(local));
    EXPECT_EQ(m.velocity, batched->velocity());
    EXPECT_EQ(m.rotation, batched->rotation());
    EXPECT_EQ(m.angularVelocity, batched->angularVelocity());

    for (int step = 0; step < 3; ++step) {
        single->AddTorque(-7.25f);
        single->AddForce({0.3f, 0.7f}, ForceMode2D::Impulse);
        single->AddForce({-11, 4.5f});
        batched->Push(-7.25f, {0.3f, 0.7f}, {-11, 4.5f});
        endSingle->AddForce({0.3f, 0.7f}, ForceMode2D::Impulse);
        endSingle->AddForce({-11, 4.5f});
        end->Push({0.3f, 0.7f}, {-11, 4.5f});
        EXPECT_EQ(batched->velocity(), single->velocity()) << "the impulse acts at once";
        Frames(1);
    }
    EXPECT_EQ(batched->velocity(), single->velocity());
    EXPECT_EQ(batched->angularVelocity(), single->angularVelocity());
    EXPECT_EQ(batched->rotation(), single->rotation());
    EXPECT_EQ(end->velocity(), endSingle->velocity());
    EXPECT_EQ(end->angularVelocity(), endSingle->angularVelocity());
    EXPECT_NE(batched->angularVelocity(), end->angularVelocity()) << "the torque was applied";

    // Like the single calls, a push wakes a sleeping body and leaves a kinematic one alone.
    Rigidbody2D* kin = Crate("kinematic", {40, 0});
    kin->setIsKinematic(true);
    kin->Push(50, {0, 100}, {0, 1000});
    EXPECT_EQ(kin->velocity(), Vector2{});
    EXPECT_EQ(kin->angularVelocity(), 0);
    Rigidbody2D* asleep = Crate("asleep", {50, 0});
    asleep->Sleep();
    asleep->Push({0, 1}, {});
    EXPECT_TRUE(asleep->IsAwake());
    EXPECT_GT(asleep->velocity().y, 0);
}

TEST_F(Bodies, GravityScaleZeroFloatsAndKinematicIgnoresForces) {
    Rigidbody2D* floater = Ball("floater", {0, 10});
    floater->setGravityScale(0);
    Rigidbody2D* kin = Ball("kinematic", {5, 10});
    kin->setIsKinematic(true);
    kin->AddForce({0, 1000}, ForceMode2D::Impulse);
    Frames(60);
    EXPECT_FLOAT_EQ(floater->transform()->position().y, 10);
    EXPECT_FLOAT_EQ(kin->transform()->position().y, 10);

    kin->setIsKinematic(false);
    EXPECT_EQ(kin->bodyType(), RigidbodyType2D::Dynamic);
    Frames(30);
    EXPECT_LT(kin->transform()->position().y, 9);
}

TEST_F(Bodies, TransformMovedByCodeTeleportsTheBody) {
    Rigidbody2D* rb = Ball("ball", {0, 10});
    Frames(10);
    rb->transform()->setPosition({20, 30, 0});
    rb->transform()->setRotation(45);
    Frames(1);
    EXPECT_NEAR(rb->position().x, 20, 1e-4f);
    EXPECT_LT(rb->position().y, 30);  // fell one step from there, keeping its speed
    EXPECT_GT(rb->position().y, 29.5f);
    EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
}

TEST_F(Bodies, MovePositionMovesAKinematicBodyThroughTheStep) {
    Rigidbody2D* rb = Crate("platform", {0, 0});
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(30);
    Frames(1);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    Frames(5);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);  // stops there
    // A move longer than Box2D lets a body travel in one step jumps there.
    rb->MovePosition({40, 2});
    Frames(1);
    EXPECT_NEAR(rb->position().x, 40, 1e-4f);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
}

TEST_F(Bodies, FreezeRotationAndPositionConstraints) {
    Ground("ground", -10, 10, 0);
    // A box dropped on its corner would tip over; frozen it keeps its angle.
    Rigidbody2D* rb = Crate("crate", {0, 2});
    rb->transform()->setRotation(30);
    rb->setFreezeRotation(true);
    Rigidbody2D* rail = Ball("rail", {5, 5});
    rail->setConstraints(FreezePositionX);
    rail->setVelocity({3, 0});
    Frames(120);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(rail->position().x, 5, 1e-4f);
    EXPECT_LT(rail->position().y, 1);
}

TEST_F(Bodies, ChildCollidersAttachToTheNearestBodyUpTheTree) {
    GameObject* root = Object("root", {0, 5});
    auto* rootBody = root->AddComponent<Rigidbody2D>();
    GameObject* arm = Object("arm", {1, 5}, 0, root->transform());
    auto* armBox = arm->AddComponent<BoxCollider2D>();
    GameObject* hand = Object("hand", {2, 5}, 0, arm->transform());
    auto* handBody = hand->AddComponent<Rigidbody2D>();
    auto* handBall = hand->AddComponent<CircleCollider2D>();
    auto* loose = Ground("ground", -5, 5, 0);

    EXPECT_EQ(armBox->attachedRigidbody(), rootBody);
    EXPECT_EQ(handBall->attachedRigidbody(), handBody);
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);
    EXPECT_EQ(rootBody->attachedColliderCount(), 1);

    // Without its own body the hand's collider moves to the root body.
    handBody->setEnabled(false);
    EXPECT_EQ(handBall->attachedRigidbody(), rootBody);
    handBody->setEnabled(true);
    EXPECT_EQ(handBall->attachedRigidbody(), handBody);

    // A body added later takes over the colliders below it.
    auto* armBody = arm->AddComponent<Rigidbody2D>();
    EXPECT_EQ(armBox->attachedRigidbody(), armBody);
}

TEST_F(Bodies, ChildBodiesFollowTheirOwnSimulation) {
    GameObject* root = Object("root", {0, 5});
    GameObject* child = Object("child", {2, 5}, 0, root->transform());
    auto* rb = child->AddComponent<Rigidbody2D>();
    child->AddComponent<CircleCollider2D>();
    Frames(30);
    EXPECT_NEAR(child->transform()->position().x, 2, 1e-4f);
    EXPECT_LT(child->transform()->position().y, 4.5f);
    EXPECT_NEAR(rb->position().y, child->transform()->position().y, 1e-4f);
    EXPECT_FLOAT_EQ(root->transform()->position().y, 5);
}

TEST_F(Bodies, TemplatesHaveNoBodyAndCopiesGetTheirOwn) {
    GameObject* tmpl = GameObject::CreateIn(engine.templateStore(), "crate");
    auto* tb = tmpl->AddComponent<Rigidbody2D>();
    tb->setGravityScale(0.5f);
    tmpl->AddComponent<BoxCollider2D>();
    EXPECT_EQ(tb->body(), nullptr);

    GameObject* a = Instantiate(tmpl, Vector3{0, 10, 0}, 0);
    GameObject* b = Instantiate(tmpl, Vector3{5, 10, 0}, 0);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    ASSERT_NE(ra->body(), nullptr);
    EXPECT_NE(ra->body(), rb->body());
    EXPECT_FLOAT_EQ(ra->gravityScale(), 0.5f);
    Frames(60);
    EXPECT_NEAR(10 - a->transform()->position().y, 0.5f * 9.81f / 3600 * 60 * 61 / 2, 1e-3f);
    EXPECT_EQ(tb->body(), nullptr);
    EXPECT_EQ(world().rigidbodies().size(), 2u);
}

TEST_F(Bodies, InterpolatedBodyIsDrawnBetweenSteps) {
    Rigidbody2D* rb = Ball("ball", {0, 0});
    rb->setGravityScale(0);
    rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    rb->setVelocity({6, 0});
    // Frames of 1/120 s: a step every other frame; in between the drawn pose is halfway.
    engine.Tick(1.0f / 120.0f);
    float afterNoStep = rb->transform()->position().x;
    engine.Tick(1.0f / 120.0f);
    float afterStep = rb->transform()->position().x;
    engine.Tick(1.0f / 120.0f);
    float between = rb->transform()->position().x;
    EXPECT_NEAR(afterNoStep, 0, 1e-5f);
    EXPECT_NEAR(rb->position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(afterStep, 0.0f, 1e-4f);  // alpha 0 right after a step: the previous pose
    EXPECT_NEAR(between, 0.05f, 1e-4f);
    // The interpolated pose written to the transform is not mistaken for a teleport.
    engine.Tick(1.0f / 120.0f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
}

TEST_F(Bodies, MoveByCodeDuringUpdateSurvivesInterpolation) {
    // A portal-like move of the root object of a nested pair of interpolated bodies.
    struct Mover : Component {
        SR_COMPONENT(Mover)
        bool armed = false;
        void Update() override {
            if (!armed) return;
            armed = false;
            transform()->setPosition({50, 0, 0});
        }
    };
    GameObject* root = Object("root", {0, 0});
    auto* rootBody = root->AddComponent<Rigidbody2D>();
    GameObject* arm = Object("arm", {1, 0}, 0, root->transform());
    auto* armBody = arm->AddComponent<Rigidbody2D>();
    for (Rigidbody2D* rb : {rootBody, armBody}) {
        rb->setGravityScale(0);
        rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        rb->setVelocity({3, 0});
    }
    auto* mover = root->AddComponent<Mover>();
    Frames(5);
    mover->armed = true;
    Frames(1);
    EXPECT_NEAR(root->transform()->position().x, 50, 1e-4f);  // not drawn back by interpolation
    Frames(1);
    EXPECT_NEAR(rootBody->position().x, 50.05f, 1e-3f);                     // teleported, kept its speed
    EXPECT_NEAR(armBody->position().x - rootBody->position().x, 1, 1e-3f);  // the child came along
}

// A kinematic wheel turned through its body every Update, and in the same Update an
// interpolated body moved by code, before or after the turn: the turn shows at once and the move
// is not drawn back by interpolation.
TEST_F(Bodies, AMoveByCodeNextToATurnThroughABodySurvivesInterpolation) {
    struct Turner : Component {
        SR_COMPONENT(Turner)
        Rigidbody2D* wheel = nullptr;
        Transform* moved = nullptr;
        bool moveFirst = false;
        bool armed = false;
        void Update() override {
            if (armed && moveFirst) moved->setPosition({40, 0, 0});
            wheel->setRotation(wheel->rotation() + 3);
            if (armed && !moveFirst) moved->setPosition({40, 0, 0});
            armed = false;
        }
    };
    for (bool moveFirst : {true, false}) {
        SCOPED_TRACE(moveFirst ? "moved before the turn" : "moved after the turn");
        GameObject* wheel = Object("wheel", {-5, 0});
        auto* wheelBody = wheel->AddComponent<Rigidbody2D>();
        wheelBody->setBodyType(RigidbodyType2D::Kinematic);
        GameObject* runner = Object("runner", {0, 0});
        auto* runnerBody = runner->AddComponent<Rigidbody2D>();
        runnerBody->setGravityScale(0);
        runnerBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        runnerBody->setVelocity({3, 0});
        auto* turner = wheel->AddComponent<Turner>();
        turner->wheel = wheelBody;
        turner->moved = runner->transform();
        turner->moveFirst = moveFirst;
        Frames(5);
        turner->armed = true;
        Frames(1);
        EXPECT_NEAR(runner->transform()->position().x, 40, 1e-4f);
        EXPECT_NEAR(wheel->transform()->rotation(), wheelBody->rotation(), 1e-4f);
        Frames(1);
        EXPECT_NEAR(runnerBody->position().x, 40.05f, 1e-3f);
        EXPECT_NEAR(wheel->transform()->rotation(), 7 * 3, 1e-3f);
        DestroyImmediate(wheel);
        DestroyImmediate(runner);
    }
}

TEST_F(Bodies, PlainBodyUnderAnInterpolatedOneKeepsItsPose) {
    // A held item without interpolation under an interpolated hand: drawing the hand one step
    // back must not drag the item's body along with it.
    GameObject* hand = Object("hand", {0, 0});
    auto* handBody = hand->AddComponent<Rigidbody2D>();
    handBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    GameObject* item = Object("item", {1, 0}, 0, hand->transform());
    auto* itemBody = item->AddComponent<Rigidbody2D>();
    for (Rigidbody2D* rb : {handBody, itemBody}) {
        rb->setGravityScale(0);
        rb->setVelocity({3, 0});
    }
    Frames(30);
    EXPECT_NEAR(itemBody->position().x - handBody->position().x, 1, 1e-3f);
    EXPECT_NEAR(itemBody->position().x, 1 + 3 * 0.5f, 1e-3f);
    // Hand drawn one step back, the item where it is.
    EXPECT_NEAR(hand->transform()->position().x, handBody->position().x - 0.05f, 1e-4f);
    EXPECT_NEAR(item->transform()->position().x, itemBody->position().x, 1e-4f);
}

TEST_F(Bodies, AParentThatGetsItsBodyAfterItsChildStillGoesFirst) {
    // The item's body joins the world before the hand's: the hand must still be written before
    // the item, or drawing the hand one step back drags the item along.
    GameObject* hand = Object("hand", {0, 0});
    GameObject* item = Object("item", {1, 0}, 0, hand->transform());
    GameObject* other = Object("other", {5, 5});  // a root body already in the list
    other->AddComponent<Rigidbody2D>()->setGravityScale(0);
    auto* itemBody = item->AddComponent<Rigidbody2D>();
    Frames(2);
    auto* handBody = hand->AddComponent<Rigidbody2D>();
    handBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    for (Rigidbody2D* rb : {handBody, itemBody}) {
        rb->setGravityScale(0);
        rb->setVelocity({3, 0});
    }
    Frames(30);
    EXPECT_NEAR(itemBody->position().x - handBody->position().x, 1, 1e-3f);
    EXPECT_NEAR(hand->transform()->position().x, handBody->position().x - 0.05f, 1e-4f);
    EXPECT_NEAR(item->transform()->position().x, itemBody->position().x, 1e-4f);
}

TEST_F(Bodies, InterpolatedBodyUnderAPlainOneIsNotTeleported) {
    // The other way round: an interpolated blade in a plain fist. Writing the fist after a
    // step must not look like code moving the blade.
    GameObject* fist = Object("fist", {0, 0});
    auto* fistBody = fist->AddComponent<Rigidbody2D>();
    GameObject* blade = Object("blade", {1, 0}, 0, fist->transform());
    auto* bladeBody = blade->AddComponent<Rigidbody2D>();
    bladeBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    fistBody->setGravityScale(0);
    bladeBody->setGravityScale(0);
    fistBody->setVelocity({3, 0});  // the blade stays where it is
    Frames(30);
    EXPECT_NEAR(fistBody->position().x, 3 * 0.5f, 1e-3f);
    EXPECT_NEAR(bladeBody->position().x, 1, 1e-3f);
    EXPECT_NEAR(blade->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(fist->transform()->position().x, fistBody->position().x, 1e-4f);
}

TEST_F(Bodies, MovesAfterQuietFramesStillReachTheBodies) {
    // Frames in which no transform changes let the world skip its checks; the first change
    // after them, of whatever kind, must still move the bodies.
    GameObject* holder = Object("holder", {0, 0});
    GameObject* crate = Object("crate", {1, 0}, 0, holder->transform());
    Rigidbody2D* rb = crate->AddComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    GameObject* wall = Object("wall", {0, -5});
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    Frames(10);
    holder->transform()->setPosition({10, 0, 0});  // a plain parent, outside any frame
    Frames(2);
    EXPECT_NEAR(rb->position().x, 11, 1e-4f);
    Frames(10);
    GameObject* other = Object("other", {0, 20});
    crate->transform()->SetParent(other->transform(), false);  // keeps the local (1, 0)
    Frames(2);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->position().y, 20, 1e-4f);
    Frames(10);
    wall->transform()->setPosition({0, -8, 0});  // a static collider
    Frames(2);
    EXPECT_NEAR(wallBox->bounds().center.y, -8, 1e-4f);
}

TEST_F(Bodies, AMoveReadBackBeforeTheStepStillReachesTheBodies) {
    // Reading a moved transform refreshes its cached pose; the world must still see the move,
    // through any depth of plain parents, and for every collider sharing a moved object.
    GameObject* holder = Object("holder", {0, 0});
    GameObject* mid = Object("mid", {1, 0}, 0, holder->transform());
    GameObject* crate = Object("crate", {2, 0}, 0, mid->transform());  // world positions
    Rigidbody2D* rb = crate->AddComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    GameObject* wall = Object("wall", {0, -5});
    auto* upper = wall->AddComponent<BoxCollider2D>();
    auto* lower = wall->AddComponent<BoxCollider2D>();
    lower->setOffset({0, -2});
    Frames(10);
    holder->transform()->setPosition({10, 0, 0});
    EXPECT_NEAR(crate->transform()->position().x, 12, 1e-4f);  // read back: fresh again
    wall->transform()->setPosition({0, -8, 0});
    EXPECT_NEAR(wall->transform()->position().y, -8, 1e-4f);
    Frames(2);
    EXPECT_NEAR(rb->position().x, 12, 1e-4f);
    EXPECT_NEAR(upper->bounds().center.y, -8, 1e-4f);
    EXPECT_NEAR(lower->bounds().center.y, -10, 1e-4f);
    // A second move of the same parent after the world wrote the body's pose.
    mid->transform()->setLocalPosition({3, 0, 0});
    Frames(2);
    EXPECT_NEAR(rb->position().x, 14, 1e-4f);  // holder 10 + mid 3 + crate's own 1
}

TEST_F(Bodies, ABodyMovedRightAfterItJoinsTheWorldGoesWhereItWasPut) {
    // The world skips its pose checks while none of its transforms was touched; a body that
    // joins between steps and is moved at once must still count as touched.
    GameObject* holder = Object("holder", {0, 0});
    Frames(5);
    GameObject* crate = Object("crate", {1, 0}, 0, holder->transform());
    Rigidbody2D* rb = crate->AddComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    crate->transform()->setPosition({5, 0, 0});
    Frames(1);
    EXPECT_NEAR(rb->position().x, 5, 1e-4f);
    Frames(5);
    holder->transform()->setLocalScale({2, 1, 1});  // the parent's scale moves the child too
    Frames(1);
    EXPECT_NEAR(rb->position().x, 10, 1e-4f);
}

TEST_F(Bodies, SleepAndWakeUp) {
    Ground("ground", -5, 5, 0);
    Rigidbody2D* rb = Crate("crate", {0, 0.5f});
    Frames(120);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    rb->AddForce({0, 50}, ForceMode2D::Impulse);
    Frames(5);
    EXPECT_GT(rb->position().y, 1);
}

}  // namespace
