/*
 * Drives coroutine routines frame by frame and checks when they resume and what ends them. A test
 * starts a routine on a Runner, ticks the engine, then reads what the routine left in the
 * component's counters or a local log. Nothing moves between ticks, so the number of frames run is
 * the clock of these tests. The last test counts physics steps per frame instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Runner : public Component {
  public:
    SR_COMPONENT(Runner)
    int ticks = 0;
    std::vector<int> frames;

    // Ticks rise only after a wait is over, so zero ticks means the first wait still holds.
    Routine CountSeconds(float step, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait::Seconds(step);
            ++ticks;
            frames.push_back(Time::frameCount());
        }
    }
    // Never returns, so it has to be stopped from outside. It records before it waits, so starting
    // it adds an entry at once.
    Routine EveryFrame() {
        while (true) {
            frames.push_back(Time::frameCount());
            co_await Wait::NextFrame();
        }
    }
};

class Routines : public ::testing::Test {
  protected:
    void SetUp() override { Time::setFixedDeltaTime(1.0f / 60.0f); }
    Engine engine;
    Runner* Make() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(Routines, WaitsFollowTheTimeScale) {
    struct Case {
        float scale;
        int framesForOneSecond;  // frames of 1/60 s until a 1 s wait is over
    };
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{0.3f, 200}}) {
        Runner* r = Make();
        Time::setTimeScale(c.scale);
        r->StartRoutine(r->CountSeconds(1.0f, 1));
        int frames = 0;
        // At scale 0.3 a frame adds 0.3/60 s, so one second takes 200 frames. The limit of 1000
        // ends the loop if the wait never does.
        while (r->ticks == 0 && frames < 1000) {
            engine.Tick(1.0f / 60.0f);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesForOneSecond, 1) << "time scale " << c.scale;
        Destroy(r->gameObject());
    }
    Runner* held = Make();
    Time::setTimeScale(0);
    held->StartRoutine(held->CountSeconds(0.1f, 1));
    engine.RunFrames(300);
    EXPECT_EQ(held->ticks, 0) << "time scale 0 holds a scaled wait";
}

TEST_F(Routines, StartRunsToTheFirstWaitAndNextFrameWaitsAFrame) {
    Runner* r = Make();
    // Brings the frame count to 1, the number the routine records inside StartRoutine.
    engine.Tick(1.0f / 60.0f);
    r->StartRoutine(r->EveryFrame());
    EXPECT_EQ(r->frames, std::vector<int>{1});
    engine.RunFrames(2);
    EXPECT_EQ(r->frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(Routines, StopByHandleDeactivationAndDestroy) {
    Runner* r = Make();
    RoutineHandle h = r->StartRoutine(r->EveryFrame());
    engine.RunFrames(2);
    r->StopRoutine(h);
    size_t before = r->frames.size();
    engine.RunFrames(3);
    EXPECT_EQ(r->frames.size(), before);

    r->StartRoutine(r->EveryFrame());
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    // Counted after the restart, which added an entry of its own.
    before = r->frames.size();
    engine.RunFrames(3);
    EXPECT_EQ(r->frames.size(), before) << "deactivation stops routines for good";

    r->StartRoutine(r->CountSeconds(0.01f, 100));
    EXPECT_EQ(engine.routines().count(), 1u);
    Destroy(r->gameObject());
    // Destroy takes effect within a frame, so one has to run before the count drops.
    engine.RunFrames(1);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, WaitUntilEndOfFrameAndAwaitAnotherRoutine) {
    Runner* r = Make();
    bool flag = false;
    std::vector<std::string> log;
    // The coroutine reads its captures through this lambda object, which must therefore outlive
    // the routine; a temporary would not.
    auto child = [&]() -> Routine {
        co_await Wait::Until([&] { return flag; });
        log.push_back("child done");
    };
    auto parent = [&]() -> Routine {
        RoutineHandle c = r->StartRoutine(child());
        co_await Wait::For(c);
        log.push_back("parent resumed");
        co_await Wait::EndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::frameCount()));
    };
    r->StartRoutine(parent());
    engine.RunFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.RunFrames(3);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "child done");
    EXPECT_EQ(log[1], "parent resumed");
}

TEST_F(Routines, FixedStepsAreCappedAtEightPerFrame) {
    Time::setFixedDeltaTime(0.01f);
    struct Counter : Component {
        SR_COMPONENT(Counter)
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    engine.Tick(0.02f);  // Start frame: 2 steps
    EXPECT_EQ(c->steps, 2);
    // Eight of the 30 run, 2 + 8 = 10; a carried backlog would take the next frame to 18.
    engine.Tick(0.3f);  // would be 30 steps
    EXPECT_EQ(c->steps, 10);
    engine.Tick(0.01f);
    EXPECT_EQ(c->steps, 11) << "the backlog was dropped, not carried";
}

}  // namespace
