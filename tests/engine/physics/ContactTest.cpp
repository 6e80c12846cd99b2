#include "PhysicsFixture.h"

#include <algorithm>

using namespace engine;
using namespace physics_test;

namespace {

using Contacts = PhysicsTest;

// Step numbers of the entries "<what>:<who>@<step>".
std::vector<int> Steps(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<int> out;
    for (auto& s : log)
        if (s.rfind(prefix + "@", 0) == 0) out.push_back(std::stoi(s.substr(prefix.size() + 1)));
    return out;
}

TEST_F(Contacts, SlidingAcrossTwoGroundPiecesGivesEnterStayExitInOrder) {
    std::vector<std::string> log;
    BoxCollider2D* left = Ground("left", -6, 0, 0);
    BoxCollider2D* right = Ground("right", 0, 30, 0);
    Rigidbody2D* ball = Ball("ball", {-4, 0.5f});
    ball->GetComponent<CircleCollider2D>()->setFriction(0);
    left->setFriction(0);
    right->setFriction(0);
    ball->setVelocity({6, 0});
    Probe(ball->gameObject(), log);
    std::vector<std::string> groundLog;
    Probe(left->gameObject(), groundLog);

    Frames(120);  // 12 m: across the seam at 0 and onto the right piece for good

    ASSERT_EQ(Steps(log, "Enter:left").size(), 1u);
    ASSERT_EQ(Steps(log, "Exit:left").size(), 1u);
    ASSERT_EQ(Steps(log, "Enter:right").size(), 1u);
    EXPECT_EQ(Steps(log, "Exit:right").size(), 0u);
    int enterL = Steps(log, "Enter:left")[0], exitL = Steps(log, "Exit:left")[0];
    int enterR = Steps(log, "Enter:right")[0];
    EXPECT_EQ(enterL, 1);
    EXPECT_LT(enterL, enterR);
    EXPECT_LT(enterR, exitL);
    // Stay on every step strictly between Enter and Exit, and nowhere else.
    std::vector<int> expected;
    for (int s = enterL + 1; s < exitL; ++s) expected.push_back(s);
    EXPECT_EQ(Steps(log, "Stay:left"), expected);
    auto stayR = Steps(log, "Stay:right");
    EXPECT_EQ(stayR.front(), enterR + 1);
    EXPECT_EQ(stayR.back(), 120);
    EXPECT_EQ(static_cast<int>(stayR.size()), 120 - enterR);
    // The ground piece hears the same story from its side.
    EXPECT_EQ(Steps(groundLog, "Enter:ball"), std::vector<int>{enterL});
    EXPECT_EQ(Steps(groundLog, "Exit:ball"), std::vector<int>{exitL});
}

TEST_F(Contacts, CollisionRecordIsSeenFromTheReceiver) {
    std::vector<std::string> log, groundLog;
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 2});
    ContactProbe* bp = Probe(ball->gameObject(), log);
    ContactProbe* gp = Probe(ground->gameObject(), groundLog);
    Frames(40);
    ASSERT_EQ(Count(log, "Enter:ground"), 1);
    const Collision2D& c = bp->last;
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, ball);
    EXPECT_EQ(c.gameObject, ground->gameObject());
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.02f);
    EXPECT_GT(c.GetContact(0).normalImpulse, 0);
    // The ground's view: the ball is the incoming body, the normal points down into the ground.
    const Collision2D& g = gp->last;
    EXPECT_EQ(g.rigidbody, ball);
    EXPECT_EQ(g.gameObject, ball->gameObject());
    EXPECT_NEAR(g.GetContact(0).normal.y, -1, 1e-4f);
}

TEST_F(Contacts, HandlersOnTheBodyObjectHearChildCollidersOnce) {
    std::vector<std::string> rootLog, childLog;
    Ground("ground", -5, 5, 0);
    GameObject* root = Object("root", {0, 2});
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<CircleCollider2D>();  // same object as the body: heard once
    GameObject* foot = Object("foot", {2, 2}, 0, root->transform());
    foot->AddComponent<CircleCollider2D>();
    Probe(root, rootLog);
    Probe(foot, childLog);
    Frames(60);
    EXPECT_EQ(Count(rootLog, "Enter:ground"), 2);  // its own collider and the foot's
    EXPECT_EQ(Count(childLog, "Enter:ground"), 1);
}

TEST_F(Contacts, TriggerReportsOneEntryAndOneExit) {
    std::vector<std::string> log, ballLog;
    GameObject* zone = Object("zone", {0, 5});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->setSize({4, 1});
    box->setIsTrigger(true);
    Probe(zone, log);
    Rigidbody2D* ball = Ball("ball", {0, 8}, 0.25f);
    Probe(ball->gameObject(), ballLog);
    Frames(90);  // falls through the zone and out below
    EXPECT_EQ(Count(log, "TriggerEnter:ball"), 1);
    EXPECT_EQ(Count(log, "TriggerExit:ball"), 1);
    EXPECT_GT(Count(log, "TriggerStay:ball"), 0);
    EXPECT_EQ(Count(ballLog, "TriggerEnter:zone"), 1);
    EXPECT_EQ(Count(log, "Enter:"), 0);  // no solid contact
    EXPECT_LT(ball->position().y, 4);    // passed through
}

TEST_F(Contacts, LayerMatrixAndPairIgnoreSuppressContacts) {
    std::vector<std::string> log;
    BoxCollider2D* ground = Ground("ground", -20, 20, 0);
    ground->gameObject()->setLayer(9);
    Rigidbody2D* ghost = Ball("ghost", {-5, 1});
    ghost->gameObject()->setLayer(8);
    Rigidbody2D* ignored = Ball("ignored", {0, 1});
    Rigidbody2D* lands = Ball("lands", {5, 1});
    for (Rigidbody2D* rb : {ghost, ignored, lands}) Probe(rb->gameObject(), log);
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::IgnoreCollision(ignored->GetComponent<CircleCollider2D>(), ground);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, ignored->GetComponent<CircleCollider2D>()));
    Frames(60);
    EXPECT_LT(ghost->position().y, -1);
    EXPECT_LT(ignored->position().y, -1);
    EXPECT_NEAR(lands->position().y, 0.5f, 0.05f);
    EXPECT_EQ(log.size(), static_cast<size_t>(Count(log, "Enter:ground") + Count(log, "Stay:ground")));
    EXPECT_EQ(Count(log, "Enter:ground"), 1);  // only "lands"
}

// Floors that all ignore each other, set pair by pair as a fighter's parts are: undoing one
// pair, or destroying one of them, must leave exactly the other pairs ignored.
TEST_F(Contacts, PairIgnoresSetOneByOneHoldUntilEachIsUndone) {
    std::vector<BoxCollider2D*> floors;
    for (int i = 0; i < 4; ++i)
        floors.push_back(Ground("floor" + std::to_string(i), 3.0f * i, 3.0f * i + 2, 0));
    // Each ball sits on floor i and is kept off the others by distance: a ball is tested
    // against its own floor through the ignore lists of its collider, which joins the floors' set.
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(Ball("ball" + std::to_string(i), {3.0f * i + 1, 1}));
    std::vector<Collider2D*> set;
    for (auto* f : floors) set.push_back(f);
    for (auto* b : balls) set.push_back(b->GetComponent<CircleCollider2D>());
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j) Physics2D::IgnoreCollision(set[i], set[j]);
    Physics2D::IgnoreCollision(set[4], floors[0], false);  // ball 0 lands on floor 0 again
    Physics2D::IgnoreCollision(floors[1], set[5], false);  // ball 1 on floor 1, either order
    Destroy(floors[2]);                                    // ball 2 loses its floor for good
    Frames(60);
    EXPECT_NEAR(balls[0]->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(balls[1]->position().y, 0.5f, 0.05f);
    EXPECT_LT(balls[2]->position().y, -1);
    EXPECT_LT(balls[3]->position().y, -1);  // still ignores floor 3
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(floors[0], set[4]));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floors[3], set[7]));
}

TEST_F(Contacts, LayerChangeAtRunTimeIsFilteredAgain) {
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    ground->gameObject()->setLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    Rigidbody2D* ball = Ball("ball", {0, 0.5f});
    Frames(10);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);  // resting on the ground
    ball->gameObject()->setLayer(8);
    Frames(30);
    EXPECT_LT(ball->position().y, -0.5f);
}

TEST_F(Contacts, DestroyingTheObjectInsideACallbackIsSafeAndSilencesIt) {
    std::vector<std::string> ballLog, groundLog;
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 1});
    Rigidbody2D* other = Ball("other", {2, 1});
    ContactProbe* probe = Probe(ball->gameObject(), ballLog);
    Probe(other->gameObject(), ballLog);
    Probe(ground->gameObject(), groundLog);
    Ref<GameObject> ballRef = ball->gameObject();
    probe->onEnter = [&](const Collision2D&) { Destroy(ballRef.get()); };
    Frames(60);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(Count(ballLog, "Enter:ground"), 2);  // ball and other, once each
    EXPECT_EQ(Count(ballLog, "Stay:ground"), Count(groundLog, "Stay:other"));
    // The ground heard the ball arrive and leave, and nothing more of it.
    EXPECT_EQ(Count(groundLog, "Enter:ball"), 1);
    EXPECT_EQ(Count(groundLog, "Exit:ball"), 1);
    EXPECT_EQ(Count(groundLog, "Stay:ball"), 0);
}

TEST_F(Contacts, DestroyImmediateOfBothSidesInsideACallback) {
    std::vector<std::string> log;
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* a = Ball("a", {0, 1});
    Rigidbody2D* b = Ball("b", {2, 1});  // lands in the same step: its pair comes later
    ContactProbe* pa = Probe(a->gameObject(), log);
    Probe(b->gameObject(), log);
    Ref<GameObject> groundRef = ground->gameObject(), aRef = a->gameObject();
    pa->onEnter = [&](const Collision2D&) {
        DestroyImmediate(groundRef.get());
        DestroyImmediate(aRef.get());
    };
    Frames(60);
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(Count(log, "Enter:ground"), 1);  // b's Enter never came: the ground went first
    EXPECT_LT(b->position().y, 0);             // and b falls on
    EXPECT_EQ(world().colliders().size(), 1u);
}

TEST_F(Contacts, DisablingAColliderOrGoingKinematicInsideACallback) {
    std::vector<std::string> log;
    BoxCollider2D* trapdoor = Ground("trapdoor", -1, 1, 0);
    BoxCollider2D* floor = Ground("floor", 3, 7, 0);
    Rigidbody2D* faller = Ball("faller", {0, 1});
    Rigidbody2D* stopper = Ball("stopper", {5, 1});
    ContactProbe* pf = Probe(faller->gameObject(), log);
    ContactProbe* ps = Probe(stopper->gameObject(), log);
    pf->onEnter = [&](const Collision2D&) { trapdoor->setEnabled(false); };
    ps->onEnter = [&](const Collision2D& c) {
        c.otherRigidbody->setIsKinematic(true);
        c.otherRigidbody->setVelocity({});
    };
    Frames(60);
    EXPECT_EQ(Count(log, "Enter:trapdoor"), 1);
    EXPECT_EQ(Count(log, "Exit:trapdoor"), 1);  // at once, when the collider went
    EXPECT_LT(faller->position().y, -1);
    EXPECT_TRUE(stopper->isKinematic());
    EXPECT_EQ(Count(log, "Enter:floor"), 1);
    EXPECT_EQ(Count(log, "Exit:floor"), 1);  // kinematic vs static: no contact
    EXPECT_GT(stopper->position().y, 0.4f);
    EXPECT_EQ(floor->attachedRigidbody(), nullptr);
}

TEST_F(Contacts, DisabledHandlersStillHearButInactiveObjectsDoNot) {
    std::vector<std::string> log;
    Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 1});
    ContactProbe* p = Probe(ball->gameObject(), log);
    p->setEnabled(false);
    Frames(30);
    EXPECT_EQ(Count(log, "Enter:ground"), 1);
    ball->gameObject()->SetActive(false);
    size_t before = log.size();
    Frames(10);
    EXPECT_EQ(log.size(), before);
    ball->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(Count(log, "Enter:ground"), 2);
}

}  // namespace
