#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using Joints = PhysicsTest;

// A horizontal chain of 1 m links hinged to the world at x = 0 and to each other.
std::vector<HingeJoint2D*> Chain(int links, float limit, float damping = 0) {
    std::vector<HingeJoint2D*> joints;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < links; ++i) {
        GameObject* o = GameObject::Create("link" + std::to_string(i));
        o->transform()->setPosition({i + 0.5f, 10, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setAngularDrag(damping);
        rb->setDrag(damping);
        auto* cap = o->AddComponent<CapsuleCollider2D>();
        cap->setDirection(CapsuleDirection2D::Horizontal);
        cap->setSize({1, 0.2f});
        auto* h = o->AddComponent<HingeJoint2D>();
        h->setAnchor({-0.5f, 0});
        h->setUseLimits(true);
        h->setLimits({-limit, limit});
        h->setConnectedBody(previous);
        previous = o->GetComponent<Rigidbody2D>();
        joints.push_back(h);
    }
    return joints;
}

TEST_F(Joints, HingeChainRespectsItsLimits) {
    // Damped so that it settles; an undamped chain whips and presses harder on its limits.
    auto joints = Chain(4, 30, 2);
    float worst = 0;
    for (int f = 0; f < 300; ++f) {
        Frames(1);
        for (auto* j : joints) worst = std::max(worst, std::fabs(j->jointAngle()));
    }
    EXPECT_LT(worst, 33.0f);  // Box2D lets a limit give a little under load
    // Gravity presses the inner joints against their lower limit; the last link, already
    // pointing down, just hangs.
    EXPECT_NEAR(joints[0]->jointAngle(), -30, 2.0f);
    EXPECT_NEAR(joints[1]->jointAngle(), -30, 2.0f);
    EXPECT_NEAR(joints[0]->transform()->rotation(), -30, 2.0f);
    EXPECT_NEAR(joints[3]->transform()->rotation(), -90, 5.0f);
    // The first link stays pinned at the world anchor.
    Vector2 pin = joints[0]->transform()->TransformPoint({-0.5f, 0});
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, 10, 0.01f);
}

TEST_F(Joints, LimitsOffLetTheLinkHangAndCanBeChangedLive) {
    auto joints = Chain(1, 30, 2);
    joints[0]->setUseLimits(false);
    Frames(240);
    EXPECT_NEAR(joints[0]->jointAngle(), -90, 2.0f);  // straight down
    joints[0]->setUseLimits(true);
    joints[0]->setLimits({-45, -30});  // lifts it to the nearer limit
    Frames(120);
    EXPECT_NEAR(joints[0]->jointAngle(), -45, 2.5f);  // Box2D allows 2° of angular slop
}

TEST_F(Joints, FixedJointCarriesABodyAndDropsItWhenDisabled) {
    GameObject* hand = Object("hand", {0, 5});
    auto* handBody = hand->AddComponent<Rigidbody2D>();
    handBody->setBodyType(RigidbodyType2D::Kinematic);
    hand->AddComponent<CircleCollider2D>()->setRadius(0.2f);
    Rigidbody2D* weapon = Crate("weapon", {0.5f, 5}, {1, 0.2f});
    auto* joint = weapon->gameObject()->AddComponent<FixedJoint2D>();
    joint->setConnectedBody(handBody);
    EXPECT_TRUE(joint->isConnected());
    handBody->setVelocity({2, 0});
    Frames(60);
    EXPECT_NEAR(weapon->position().x, 2.5f, 0.05f);
    EXPECT_NEAR(weapon->position().y, 5, 0.05f);
    EXPECT_NEAR(weapon->rotation(), 0, 1.0f);

    joint->setEnabled(false);
    EXPECT_FALSE(joint->isConnected());
    Frames(30);
    EXPECT_LT(weapon->position().y, 4);
    EXPECT_NEAR(hand->transform()->position().y, 5, 1e-4f);

    // Back in the hand: put it there and enable the joint again.
    weapon->transform()->setPosition({hand->transform()->position().x + 0.5f, 5, 0});
    weapon->setVelocity({});
    joint->setEnabled(true);
    Frames(30);
    EXPECT_NEAR(weapon->position().y, 5, 0.05f);
    EXPECT_NEAR(weapon->position().x - hand->transform()->position().x, 0.5f, 0.05f);
}

TEST_F(Joints, SoftFixedJointSpringsBackAndCanBeMadeRigid) {
    GameObject* anchor = Object("anchor", {0, 5});
    auto* a = anchor->AddComponent<Rigidbody2D>();
    a->setBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* arm = Crate("arm", {1, 5}, {2, 0.2f});
    auto* joint = arm->gameObject()->AddComponent<FixedJoint2D>();
    joint->setAnchor({-1, 0});
    joint->setFrequency(2);
    joint->setDampingRatio(0.1f);
    joint->setConnectedBody(a);
    Frames(10);
    float sag = arm->rotation();
    EXPECT_LT(sag, -2);  // the angular spring gives under gravity
    joint->setFrequency(0);
    joint->setDampingRatio(1);
    arm->setAngularVelocity(0);
    arm->transform()->setRotation(0);
    arm->transform()->setPosition({1, 5, 0});
    Frames(30);
    EXPECT_NEAR(arm->rotation(), joint->referenceAngle(), 1.0f);
}

TEST_F(Joints, ChangingTheConnectedBodyRewiresTheJoint) {
    Rigidbody2D* left = Ball("left", {-2, 5});
    Rigidbody2D* right = Ball("right", {2, 5});
    for (auto* rb : {left, right}) rb->setBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* bob = Ball("bob", {-2, 4}, 0.2f);
    auto* rope = bob->gameObject()->AddComponent<DistanceJoint2D>();
    rope->setConnectedBody(left);
    EXPECT_NEAR(rope->distance(), 1, 1e-4f);  // measured when first made
    Frames(30);
    EXPECT_NEAR(Vector2::Distance(bob->position(), left->position()), 1, 0.02f);
    bob->transform()->setPosition({2, 4, 0});
    rope->setConnectedBody(right);
    rope->setDistance(2);
    Frames(120);
    EXPECT_NEAR(Vector2::Distance(bob->position(), right->position()), 2, 0.03f);
}

TEST_F(Joints, MaxDistanceOnlyActsAsARope) {
    GameObject* hook = Object("hook", {0, 10});
    auto* h = hook->AddComponent<Rigidbody2D>();
    h->setBodyType(RigidbodyType2D::Static);
    Rigidbody2D* bob = Ball("bob", {0, 9.5f}, 0.2f);
    auto* rope = bob->gameObject()->AddComponent<DistanceJoint2D>();
    rope->setAutoConfigureDistance(false);
    rope->setDistance(3);
    rope->setMaxDistanceOnly(true);
    rope->setConnectedBody(h);
    Frames(10);
    EXPECT_NEAR(bob->velocity().y, -9.81f * 10 / 60, 0.01f);
    EXPECT_LT(bob->position().y, 9.4f);  // slack: falls freely at first
    Frames(120);
    EXPECT_NEAR(Vector2::Distance(bob->position(), {0, 10}), 3, 0.05f);
}

TEST_F(Joints, DestroyingTheConnectedBodyRemovesTheJointSafely) {
    GameObject* hand = Object("hand", {0, 5});
    auto* handBody = hand->AddComponent<Rigidbody2D>();
    handBody->setBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* weapon = Crate("weapon", {0.5f, 5}, {1, 0.2f});
    auto* joint = weapon->gameObject()->AddComponent<FixedJoint2D>();
    joint->setConnectedBody(handBody);
    auto* hinge = weapon->gameObject()->AddComponent<HingeJoint2D>();  // a joint to the world
    Frames(5);
    Destroy(hand);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_TRUE(hinge->isConnected());
    hinge->setEnabled(false);
    Frames(30);
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_FALSE(joint->isConnected());  // it does not pin itself to the world
    EXPECT_LT(weapon->position().y, 4);
    // Destroying the joint's own body takes its joints down too.
    hinge->setEnabled(true);
    EXPECT_TRUE(hinge->isConnected());
    Destroy(weapon->gameObject());
    Frames(2);
}

TEST_F(Joints, BreakForceBreaksAndDestroysTheJoint) {
    struct Listener : Component, JointBreakHandler {
        SR_COMPONENT(Listener)
        int breaks = 0;
        void OnJointBreak2D(Joint2D*) override { ++breaks; }
    };
    Rigidbody2D* heavy = Crate("heavy", {0, 5});
    heavy->setMass(50);
    auto* joint = heavy->gameObject()->AddComponent<HingeJoint2D>();
    joint->setBreakForce(100);  // holds 50 kg? not against 490 N of weight
    auto* listener = heavy->gameObject()->AddComponent<Listener>();
    Ref<HingeJoint2D> ref = joint;
    Frames(3);
    EXPECT_EQ(listener->breaks, 1);
    EXPECT_FALSE(ref);
    Frames(30);
    EXPECT_LT(heavy->position().y, 4);
}

// The world skips the check while none of its joints can break: each way of giving a joint a
// limit, or taking it away, must be seen.
TEST_F(Joints, BreakLimitsCountHoweverTheyAreSet) {
    struct Listener : Component, JointBreakHandler {
        SR_COMPONENT(Listener)
        int breaks = 0;
        void OnJointBreak2D(Joint2D*) override { ++breaks; }
    };
    auto hang = [&](const char* name, float x) {
        Rigidbody2D* heavy = Crate(name, {x, 5});
        heavy->setMass(50);
        auto* joint = heavy->gameObject()->AddComponent<HingeJoint2D>();
        return std::pair{joint, heavy->gameObject()->AddComponent<Listener>()};
    };
    auto [beforeEnable, l1] = hang("beforeEnable", 0);  // limit set while out of the world
    beforeEnable->setEnabled(false);
    beforeEnable->setBreakTorque(1e9f);
    beforeEnable->setBreakForce(100);
    beforeEnable->setEnabled(true);
    auto [takenBack, l2] = hang("takenBack", 3);  // limit set, then lifted again
    takenBack->setBreakForce(100);
    takenBack->setBreakForce(std::numeric_limits<float>::infinity());
    auto [original, l3] = hang("original", 6);  // copied with its object
    original->setBreakForce(100);
    original->setEnabled(false);
    GameObject* copy = Instantiate(original->gameObject());
    copy->GetComponent<HingeJoint2D>()->setEnabled(true);
    Frames(3);
    EXPECT_EQ(l1->breaks, 1);
    EXPECT_EQ(l2->breaks, 0);
    EXPECT_TRUE(takenBack->isConnected());
    EXPECT_EQ(l3->breaks, 0);  // disabled: not in the world
    EXPECT_EQ(copy->GetComponent<Listener>()->breaks, 1);
    EXPECT_EQ(copy->GetComponent<HingeJoint2D>(), nullptr);
}

}  // namespace
