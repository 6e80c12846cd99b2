// Movers, spinners, the gravity changer and the pressure button, in the real loop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/render/TextMesh.h"
#include "game/level_objects/ButtonTrigger.h"
#include "game/level_objects/GravityController.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/MovingObject.h"
#include "game/level_objects/RandomRotating.h"
#include "game/level_objects/RotatingObject.h"

namespace level_objects_test {
namespace {

using engine::RigidbodyType2D;
using MyGame::MovingObject;
using MyGame::Objects::ButtonTrigger;
using MyGame::Objects::GravityController;
using MyGame::Objects::RotatingObject;

// Sixty frames are one second, so the rotation itself is the speed in degrees a second. Positive
// angles turn counter-clockwise, which is why clockwise expects -10.
TEST_F(LevelObjectsTest, ASpinnerThatDoesNotTravelTurnsTenDegreesASecondClockwise) {
    struct Case {
        bool clockwise;
        float expected;
    } cases[] = {{true, -10}, {false, 10}};
    for (const Case& c : cases) {
        GameObject* o = Box("Saw", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
        auto* r = o->AddComponent<RotatingObject>();
        r->moving = false;
        r->selfActive = true;
        r->clockwise = c.clockwise;
        // An end point is set on purpose: the spinner has somewhere to go, and stays at x = 0 only
        // because moving is off.
        r->endPosition = {5, 0, 0};
        Frames(60);
        EXPECT_NEAR(o->GetComponent<engine::Rigidbody2D>()->rotation(), c.expected, 0.3f) << c.clockwise;
        EXPECT_NEAR(o->transform()->position().x, 0, 1e-3f) << "moving off: it only spins";
        EXPECT_FALSE(r->active);
    }
}

TEST_F(LevelObjectsTest, ASelfActiveReturningSawShuttlesAndAOneWayLegEndsAtItsPoint) {
    GameObject* o = Box("Saw", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* r = o->AddComponent<RotatingObject>();
    r->selfActive = true;
    r->returning = true;
    r->endPosition = {6, 0, 0};
    // A leg takes about a second at speed 1: out in the first, back in the second.
    float farthest = 0, back = 10;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        const float x = o->transform()->position().x;
        // The first 60 frames are the way out and keep the largest x; the rest are the way back
        // and keep the smallest. Since back begins at 10, beyond the end point at 6, the first
        // frame of the return already replaces it.
        if (f < 60) farthest = std::max(farthest, x);
        if (f >= 60) back = std::min(back, x);
    }
    EXPECT_NEAR(farthest, 6, 0.6f) << "arrived within half a unit";
    EXPECT_NEAR(back, 0, 0.6f) << "and came back";

    GameObject* once = Box("OneWay", {0, 5}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* leg = once->AddComponent<RotatingObject>();
    leg->endPosition = {4, 5, 0};
    // A few frames without an activation, to show that the leg does not start by itself.
    Frames(5);
    EXPECT_NEAR(once->transform()->position().x, 0, 1e-3f) << "not self-active: waits for a button";
    leg->Activate();
    Frames(120);
    EXPECT_NEAR(once->transform()->position().x, 4, 0.6f);
    EXPECT_FALSE(leg->active);
    leg->Activate();
    Frames(60);
    EXPECT_NEAR(once->transform()->position().x, 4, 0.6f) << "an arrived one-way leg goes nowhere";
}

TEST_F(LevelObjectsTest, ASwingAlternatesBetweenItsAnglesStartingAwayFromWhereItStands) {
    // The swing stands at angle 0. With minAngle 0 it is already at its low end, so it first goes
    // to 45; with minAngle 10 it is at neither end and goes to 10 first.
    struct Case {
        float minAngle;
        std::vector<float> expected;
    } cases[] = {{0, {45, 0, 45, 0}}, {10, {10, 45, 10, 45}}};
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Swing");
        auto* s = o->AddComponent<MyGame::RandomRotating>();
        s->minAngle = c.minAngle;
        s->maxAngle = 45;
        std::vector<float> seen;
        // One extra frame first, so that the readings below do not fall right on the edge between
        // two swings.
        Frames(1);
        for (int swing = 0; swing < 4; ++swing) {
            Frames(60);  // one swing a second
            seen.push_back(s->targetAngle);
        }
        EXPECT_EQ(seen, c.expected) << "minAngle " << c.minAngle;
        // The target read last must also be where the object has turned to by now, so a swing is
        // finished within its second.
        EXPECT_NEAR(o->transform()->localRotation(), seen.back(), 0.5f) << "the tween got there";
    }
}

// A mover on three waypoints; the list of points it reached, in order.
struct Route {
    MovingObject* mover = nullptr;
    std::vector<int> reached;
    std::vector<float> scales;
};

// Records the waypoints in the order they are reached, by watching the mover's target from
// outside, and then checks a one-way mover on a path of its own.
TEST_F(LevelObjectsTest, AReturningMoverRunsZeroOneTwoOneZeroAndMirrorsAtEachPoint) {
    GameObject* path = GameObject::Create("Path");
    for (float x : {0.0f, 3.0f, 6.0f}) {
        GameObject* p = GameObject::Create("Point", path->transform());
        p->transform()->setPosition({x, 0, 0});
    }
    GameObject* o = Box("Platform", {0, 0}, {2, 0.3f}, RigidbodyType2D::Kinematic);
    auto* m = o->AddComponent<MovingObject>();
    m->waypoints = path;
    m->returning = true;
    m->selfActive = true;
    m->speed = 300;  // 5 units a second at 60 steps
    std::vector<int> reached;
    std::vector<float> scale;
    int last = m->curPoint;
    bool lastReverse = false;
    // The six arrivals take 15 units of travel, about 180 frames at 5 units a second. The limit of
    // 600 only keeps a stuck mover from looping forever; its list would come out too short and
    // fail below.
    for (int f = 0; f < 600 && reached.size() < 6; ++f) {
        Frames(1);
        // A new target or a new direction means that a point was reached. At that moment last
        // still holds the old target, which is the point just arrived at.
        if (m->curPoint != last || m->reverse != lastReverse) {
            // The point just reached is the one before the new target.
            reached.push_back(last);
            // The scale starts at 1 and changes sign with each arrival, so the first entry is -1
            // although the mover was already standing on point 0.
            scale.push_back(o->transform()->localScale().x);
            last = m->curPoint;
            lastReverse = m->reverse;
        }
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 1, 0, 1}));
    EXPECT_EQ(scale, (std::vector<float>{-1, 1, -1, 1, -1, 1})) << "mirrored at every point";

    // One way: it stops at the last point and a later activation does not restart it.
    GameObject* one = Box("Lift", {0, 4}, {2, 0.3f}, RigidbodyType2D::Kinematic);
    GameObject* up = GameObject::Create("Up");
    for (float x : {0.0f, 3.0f})
        GameObject::Create("P", up->transform())->transform()->setPosition({x, 4, 0});
    auto* lift = one->AddComponent<MovingObject>();
    lift->waypoints = up;
    lift->speed = 300;
    Frames(30);
    EXPECT_NEAR(one->transform()->position().x, 0, 1e-3f) << "waits for its activation";
    // Three units at 5 a second take about 36 frames, so the 120 that follow leave time to notice
    // a lift that fails to stop.
    lift->Activate();
    Frames(120);
    EXPECT_FALSE(lift->active);
    EXPECT_NEAR(one->transform()->position().x, 3, 0.25f);
    lift->Activate();
    Frames(60);
    EXPECT_FALSE(lift->active) << "a finished one-way mover ignores activations";
    EXPECT_NEAR(one->transform()->position().x, 3, 0.25f);
}

// Follows one controller through a full round of its three directions, checking gravity, the arrow
// and the count-down together, and then tries one that has no directions at all.
TEST_F(LevelObjectsTest, GravityTurnsEveryIntervalAndTheArrowAndCountDownFollow) {
    GameObject* arrow = GameObject::Create("GravityArrow");
    GameObject* label = GameObject::Create("Count");
    auto* text = label->AddComponent<engine::TextMesh>();
    auto* g = arrow->AddComponent<GravityController>();
    g->gravityVectors = {{0, -9.81f}, {9.81f, 0}, {0, 9.81f}};
    g->timerTextMesh = text;
    Frames(1);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f));
    // The arrow is drawn pointing up at rotation 0, so down is -180 and, after the first turn,
    // right is -90.
    EXPECT_NEAR(arrow->transform()->localRotation(), -180, 1e-3f) << "down: the up arrow turned over";
    EXPECT_EQ(text->text, "5");
    // Text by time since the start: 5 s right after, 1 at 4.6 s, 0 at 5 s.
    struct Case {
        int frame;
        const char* text;
    } cases[] = {{30, "5"}, {276, "1"}, {299, "1"}};
    // One frame has already run, so each case runs only the difference: 29 frames to reach 30,
    // then 246 to reach 276, then 23 to reach 299. The text rounds the time left upwards: at frame
    // 276, 4.6 seconds in, 0.4 is left and it reads "1".
    int at = 1;
    for (const Case& c : cases) {
        Frames(c.frame - at);
        at = c.frame;
        EXPECT_EQ(text->text, c.text) << "frame " << c.frame;
        EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f)) << "not yet turned at frame " << c.frame;
    }
    Frames(1);  // 5 s: zero left, or already turned if the frame sum passed 5
    if (g->curVectorIndex == 0) {
        EXPECT_EQ(text->text, "0");
        Frames(1);
    }
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(9.81f, 0));
    EXPECT_EQ(g->curVectorIndex, 1);
    EXPECT_NEAR(arrow->transform()->localRotation(), -90, 1e-3f);
    Frames(1);
    EXPECT_EQ(text->text, "5") << "right after the change it counts again from the interval";
    // Ten more seconds bring the turns at 10 and 15 seconds, so the index goes from 1 to 2 and
    // back to 0.
    Frames(600);
    EXPECT_EQ(g->curVectorIndex, 0) << "wraps after the last vector";

    g->setEnabled(false);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f)) << "disabled: the usual gravity";

    GameObject* empty = GameObject::Create("NoVectors");
    empty->AddComponent<GravityController>();
    // A direction that no controller here uses, so it would show at once if one with an empty list
    // wrote to gravity. It must leave gravity alone and log the missing field instead.
    engine::Physics2D::setGravity({1, 1});
    Frames(2);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(1, 1));
    EXPECT_TRUE(Logged("gravityVectors"));
}

// Counts the activations it hears.
class Counter : public engine::Component, public MyGame::Objects::ActivationReceiver {
  public:
    // It is a component and a receiver at once, which is how a button finds it among the
    // components of its target.
    SR_COMPONENT(Counter)
    int count = 0;
    void Activate() override { ++count; }
};

TEST_F(LevelObjectsTest, AButtonIgnoresLinesWaterAndFireAndPressesOnceForTheFirstOther) {
    GameObject* door = GameObject::Create("Door");
    // Two receivers on one object, so that a button which stopped at the first would leave the
    // second at zero.
    auto* a = door->AddComponent<Counter>();
    auto* b = door->AddComponent<Counter>();
    GameObject* pad = Box("Button", {0, 0}, {2, 0.4f}, RigidbodyType2D::Static, true);
    auto* button = pad->AddComponent<ButtonTrigger>();
    button->target = door;
    button->endAngle = -12;
    Frames(1);

    // Puts a body with the given tag into the pad, gives the contact two frames to arrive, and
    // clears it away before the next one. Without gravity the body stays where it was put.
    auto drop = [&](const char* tag) {
        GameObject* o = Box("Thing", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
        o->GetComponent<engine::Rigidbody2D>()->setGravityScale(0);
        o->setTag(tag);
        Frames(2);
        engine::Destroy(o);
        Frames(1);
    };
    // The ignored tags have to come before the player, because a button once pressed stays pressed
    // and could no longer show that it ignores them.
    for (const char* tag : {"Line", "Water", "Fire"}) {
        drop(tag);
        EXPECT_FALSE(button->activated) << tag;
    }
    EXPECT_EQ(a->count, 0);
    drop("Player");
    EXPECT_TRUE(button->activated);
    EXPECT_NEAR(pad->transform()->localRotation(), -12, 1e-4f);
    EXPECT_EQ(a->count, 1) << "every receiver on the target hears it";
    EXPECT_EQ(b->count, 1);
    drop("Enemy");
    EXPECT_EQ(a->count, 1) << "a pressed button stays pressed and sends nothing more";

    // A target that nothing on it can hear is a level mistake: logged, no harm done.
    GameObject* wall = GameObject::Create("Wall");
    // Ten units away from the first pad, so that the body dropped here touches only this one.
    GameObject* pad2 = Box("Button2", {10, 0}, {2, 0.4f}, RigidbodyType2D::Static, true);
    pad2->AddComponent<ButtonTrigger>()->target = wall;
    GameObject* o = Box("Thing", {10, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    o->GetComponent<engine::Rigidbody2D>()->setGravityScale(0);
    Frames(2);
    EXPECT_TRUE(Logged("'Wall' has nothing that can be activated"));
    (void)o;
}

}  // namespace
}  // namespace level_objects_test

// Stands outside the namespaces and so names the class in full. The class sits in an unnamed
// namespace, so the registration has to stay in this same source file.
SR_REGISTER_COMPONENT(level_objects_test::Counter);
