// A frame that ends right on a step draws each interpolated body where it was just before that
// step. The world keeps that pose from the previous frame's drawing rather than reading it again,
// so every way a body can be moved, made, put to sleep or taken out between those two moments
// is checked here against the pose Box2D really had when the step began.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Hears Box2D's own step inside our world: the poses right before it are the ones to draw.
struct PoseRecorder final : PhysicsWorld::StepObserver {
    std::vector<Rigidbody2D*>* bodies = nullptr;
    std::map<const Rigidbody2D*, std::pair<Vector2, float>> before;
    void BeforeBox2DStep() override {
        before.clear();
        for (Rigidbody2D* rb : *bodies)
            if (rb->body()) before[rb] = {rb->position(), rb->rotation()};
    }
    void AfterBox2DStep() override {}
};

class DrawnPose : public physics_test::PhysicsTest {
  public:  // the events below reach in through a reference to the fixture
    DrawnPose() {
        recorder.bodies = &bodies;
        PhysicsWorld::SetStepObserver(&recorder);
        Ground("floor", -50, 50, -4);
        for (int i = 0; i < 4; ++i) {
            Rigidbody2D* rb = Ball("ball" + std::to_string(i), {-6.0f + 4.0f * float(i), 0});
            rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
            rb->setGravityScale(0);
            rb->setVelocity({1.5f + float(i), 0.5f});
            rb->setAngularVelocity(40.0f * float(i + 1));
            bodies.push_back(rb);
        }
    }
    ~DrawnPose() override { PhysicsWorld::SetStepObserver(nullptr); }

    // One frame of one step, then every live interpolated body must be drawn where it was
    // right before that step.
    void FrameAndCheck(const std::string& what) {
        engine.Tick(1.0f / 60.0f);
        for (Rigidbody2D* rb : bodies) {
            if (!rb->body()) continue;
            auto it = recorder.before.find(rb);
            ASSERT_NE(it, recorder.before.end()) << what << ": " << rb->gameObject()->name();
            const Vector3 drawn = rb->transform()->position();
            EXPECT_NEAR(drawn.x, it->second.first.x, 1e-5f) << what << ": " << rb->gameObject()->name();
            EXPECT_NEAR(drawn.y, it->second.first.y, 1e-5f) << what << ": " << rb->gameObject()->name();
            EXPECT_NEAR(rb->transform()->rotation(), it->second.second, 1e-3f)
                << what << ": " << rb->gameObject()->name();
        }
    }

    void OneFrame() { engine.Tick(1.0f / 60.0f); }

    struct Event {
        const char* what;
        std::function<void(DrawnPose&)> act;  // done between two frames
    };
    void Play(const std::vector<Event>& events) {
        for (int i = 0; i < 3; ++i) FrameAndCheck("warm-up");
        for (const Event& e : events) {
            e.act(*this);
            FrameAndCheck(e.what);
            FrameAndCheck(std::string(e.what) + ", a frame later");
        }
    }

    PoseRecorder recorder;
    std::vector<Rigidbody2D*> bodies;
};

TEST_F(DrawnPose, IsThePoseBeforeTheStepWhateverHappenedSinceTheLastFrame) {
    Play({
        {"teleported by its body",
         [](DrawnPose& t) {
             t.bodies[1]->setPosition({20, 3});
         }},
        {"turned by its body", [](DrawnPose& t) { t.bodies[2]->setRotation(75); }},
        {"moved through its transform",
         [](DrawnPose& t) {
             t.bodies[0]->transform()->setPosition({-20, 2, 0});
         }},
        {"put to sleep",
         [](DrawnPose& t) {
             t.bodies[3]->setVelocity({0, 0});
             t.bodies[3]->setAngularVelocity(0);
             t.bodies[3]->Sleep();
         }},
        {"woken after its rest",
         [](DrawnPose& t) {
             t.bodies[3]->WakeUp();
             t.bodies[3]->setVelocity({-4, 1});
         }},
        {"a neighbour taken out of the middle of the list",
         [](DrawnPose& t) { t.bodies[1]->gameObject()->SetActive(false); }},
        {"taken out, moved while away and back again (a pooled copy reused)",
         [](DrawnPose& t) {
             t.bodies[1]->transform()->setPosition({5, -1, 0});
             t.bodies[1]->gameObject()->SetActive(true);
         }},
        {"hung under another body",
         [](DrawnPose& t) { t.bodies[2]->transform()->SetParent(t.bodies[0]->transform()); }},
        {"taken from under it again", [](DrawnPose& t) { t.bodies[2]->transform()->SetParent(nullptr); }},
        {"a neighbour destroyed",
         [](DrawnPose& t) {
             DestroyImmediate(t.bodies[1]->gameObject());
             t.bodies.erase(t.bodies.begin() + 1);
         }},
        {"a new body made",
         [](DrawnPose& t) {
             Rigidbody2D* rb = t.Ball("late", {0, 6});
             rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
             rb->setVelocity({2, 0});
             t.bodies.push_back(rb);
         }},
        {"switched to interpolation late",
         [](DrawnPose& t) {
             Rigidbody2D* rb = t.Ball("plain", {8, 6});
             rb->setVelocity({0, 1});
             t.OneFrame();
             rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
             t.bodies.push_back(rb);
         }},
    });
}

// Frames of two steps have no drawing between them, and a move request makes the pass around
// the step look at every body: the pose drawn is still the one before the last step.
TEST_F(DrawnPose, AfterTwoStepsInAFrameAndMoveRequests) {
    for (int i = 0; i < 3; ++i) FrameAndCheck("warm-up");
    engine.Tick(2.0f / 60.0f);
    FrameAndCheck("after a frame of two steps");
    bodies[2]->setBodyType(RigidbodyType2D::Kinematic);
    for (int i = 0; i < 4; ++i) {
        bodies[2]->MovePosition(bodies[2]->position() + Vector2{0.2f, 0});
        FrameAndCheck("moved by request");
    }
    // Too far for one step: the body jumps as the step begins, and is drawn where it was until
    // the step after.
    const Vector2 beforeJump = bodies[2]->position();
    bodies[2]->MovePosition({30, 0});
    OneFrame();
    EXPECT_NEAR(bodies[2]->transform()->position().x, beforeJump.x, 1e-5f);
    EXPECT_NEAR(bodies[2]->transform()->position().y, beforeJump.y, 1e-5f);
    FrameAndCheck("after the jump");
    EXPECT_NEAR(bodies[2]->transform()->position().x, 30, 1e-5f);
    bodies[0]->setConstraints(FreezePositionY);
    bodies[0]->setVelocity({1, 3});
    FrameAndCheck("on a frozen axis");
    FrameAndCheck("on a frozen axis, a frame later");
    EXPECT_NEAR(bodies[0]->position().y, recorder.before[bodies[0]].first.y, 1e-5f);
}

}  // namespace
