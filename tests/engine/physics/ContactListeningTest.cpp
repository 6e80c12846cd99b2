// What the world hands to contact handlers: points worked out when asked for, records that
// outlive their callback, and events skipped for handlers that never listen to them.
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using ContactListening = PhysicsTest;

// Keeps a pointer to the record it was handed and nothing else (what the record's comment
// warns against): the points must never be read from a contact that has gone.
class RecordKeeper : public Component, public CollisionHandler {
  public:
    SR_COMPONENT(RecordKeeper)
    const Collision2D* kept = nullptr;
    void OnCollisionStay2D(const Collision2D& c) override { kept = &c; }
};

// Hears hits and partings only, as most of the game's handlers do.
class HitAndPart : public Component, public CollisionHandler {
  public:
    SR_COMPONENT(HitAndPart)
    int enters = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

// Stops its body on a hit without asking for the points.
class Stopper : public Component, public CollisionHandler {
  public:
    SR_COMPONENT(Stopper)
    Vector2 handedOut;
    void OnCollisionEnter2D(const Collision2D& c) override {
        handedOut = c.relativeVelocity;
        c.otherRigidbody->setVelocity({});
        c.otherRigidbody->setAngularVelocity(0);
    }
};

TEST_F(ContactListening, PointsAreThoseOfTheMomentTheRecordWasHandedOut) {
    std::vector<std::string> log;
    Ground("ground", -20, 20, 0)->setFriction(0);
    Rigidbody2D* ball = Ball("ball", {0, 3});
    ball->setVelocity({4, 0});  // lands sliding: the point moves along the ground
    // The first handler stops the ball; the second asks for the points only after that.
    auto* stopper = ball->gameObject()->AddComponent<Stopper>();
    ContactProbe* late = Probe(ball->gameObject(), log);
    Collision2D seen;
    late->onEnter = [&](const Collision2D& c) { seen = c; };
    Frames(60);
    ASSERT_EQ(Count(log, "Enter:ground"), 1);
    ASSERT_LT(stopper->handedOut.x, -1.0f);  // the ground going by under the ball
    ASSERT_GE(seen.contactCount(), 1);
    for (int i = 0; i < seen.contactCount(); ++i) {
        // A slide without spin: the point's velocity is the body's, as it was handed out.
        EXPECT_EQ(seen.GetContact(i).relativeVelocity.x, stopper->handedOut.x);
        EXPECT_EQ(seen.GetContact(i).relativeVelocity.y, stopper->handedOut.y);
        EXPECT_NEAR(seen.GetContact(i).point.y, 0, 0.02f);
        EXPECT_NEAR(seen.GetContact(i).normal.y, 1, 1e-4f);
    }
}

// Stops dead on a hit before anything else, as a bullet does: a body made kinematic loses its
// contacts in Box2D at once.
class StopDead : public Component, public CollisionHandler {
  public:
    SR_COMPONENT(StopDead)
    void OnCollisionEnter2D(const Collision2D& c) override {
        c.otherRigidbody->setVelocity({});
        c.otherRigidbody->setBodyType(RigidbodyType2D::Kinematic);
        c.otherCollider->setEnabled(false);
    }
};

TEST_F(ContactListening, AHitKeepsItsPointsWhenAHandlerStopsTheBodyFirst) {
    Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 3});
    ball->gameObject()->AddComponent<StopDead>();
    std::vector<std::string> log;
    ContactProbe* late = Probe(ball->gameObject(), log);
    Collision2D seen;
    late->onEnter = [&](const Collision2D& c) { seen = c; };
    Frames(60);
    ASSERT_EQ(Count(log, "Enter:ground"), 1);
    ASSERT_GE(seen.contactCount(), 1);
    EXPECT_NEAR(seen.GetContact(0).point.y, 0, 0.02f);
    EXPECT_NEAR(seen.GetContact(0).normal.y, 1, 1e-4f);
}

TEST_F(ContactListening, ARecordKeptPastItsCallbackReadsNoPointsButACopyKeepsThem) {
    std::vector<std::string> log;
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 0.6f});
    auto* keeper = ball->gameObject()->AddComponent<RecordKeeper>();
    ContactProbe* probe = Probe(ball->gameObject(), log);
    Frames(30);
    ASSERT_NE(keeper->kept, nullptr);
    const Collision2D copy = probe->last;
    ASSERT_GE(copy.contactCount(), 1);
    // The contact goes away with the ground: the kept record must not reach for it.
    Destroy(ground->gameObject());
    Frames(2);
    EXPECT_EQ(keeper->kept->contactCount(), 0);
    EXPECT_EQ(keeper->kept->GetContact(0).collider, nullptr);
    EXPECT_GE(copy.contactCount(), 1);
    EXPECT_NEAR(copy.GetContact(0).point.y, 0, 0.02f);
    // Outside the points there is an empty one, not whatever the array held.
    for (int i : {-1, copy.contactCount(), Collision2D::MaxContacts, 1000}) {
        EXPECT_EQ(copy.GetContact(i).collider, nullptr) << i;
        EXPECT_EQ(copy.GetContact(i).normal, Vector2()) << i;
    }
}

TEST_F(ContactListening, HandlersThatSkipStayStillHearTheEndAndOthersJoiningLater) {
    std::vector<std::string> log;
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 0.6f});
    auto* onBall = ball->gameObject()->AddComponent<HitAndPart>();
    auto* onGround = ground->gameObject()->AddComponent<HitAndPart>();
    Frames(30);
    EXPECT_EQ(onBall->enters, 1);
    EXPECT_EQ(onGround->enters, 1);
    // A Stay was tried once and found unheard on both sides: the pair is quiet now.
    for (auto* h : {onBall, onGround}) {
        EXPECT_FALSE(h->listens() & CollisionHandler::CollisionStay);
        EXPECT_TRUE(h->listens() & CollisionHandler::CollisionEnter);
        EXPECT_TRUE(h->listens() & CollisionHandler::CollisionExit);
    }
    // A handler that does listen, added while they touch, hears the Stay from the next step.
    ContactProbe* probe = Probe(ball->gameObject(), log);
    Frames(3);
    EXPECT_EQ(Count(log, "Stay:ground"), 3);
    // Lifted away: the end reaches both sides once.
    ball->setPosition({0, 5});
    ball->setVelocity({});
    Frames(3);
    EXPECT_EQ(Count(log, "Exit:ground"), 1);
    EXPECT_EQ(onBall->exits, 1);
    EXPECT_EQ(onGround->exits, 1);
    EXPECT_EQ(probe->listens(), CollisionHandler::AllEvents);  // it overrides all of them
}

TEST_F(ContactListening, TriggerStayIsSkippedOnlyWhereNobodyListens) {
    std::vector<std::string> log;
    BoxCollider2D* zone = Ground("zone", -5, 5, 0, 2);
    zone->setIsTrigger(true);
    Rigidbody2D* ball = Ball("ball", {0, -1});
    ball->setGravityScale(0);
    auto* quiet = zone->gameObject()->AddComponent<HitAndPart>();
    Frames(5);
    EXPECT_FALSE(quiet->listens() & CollisionHandler::TriggerStay);
    ContactProbe* probe = Probe(ball->gameObject(), log);
    Frames(4);
    EXPECT_EQ(Count(log, "TriggerStay:zone"), 4);
    EXPECT_EQ(quiet->enters, 0);  // solid-contact handlers hear nothing of a trigger
    EXPECT_TRUE(probe->listens() & CollisionHandler::TriggerStay);
}

}  // namespace
