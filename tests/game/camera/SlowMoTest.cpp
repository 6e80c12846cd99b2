/*
 * Tests the slow motion service, which lowers the time scale and the physics step together and
 * later restores both. The fixture runs a real engine with the tween system, and the tests count
 * frames of 1/60 s to find when the restore happens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/SlowMo.h"

using engine::Time;
using Utilities::SlowMo;

namespace {

class SlowMoTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    SlowMo* slowMo = nullptr;

    void SetUp() override {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        Time::setTargetFrameRate(60);
        Time::setFixedDeltaTime(1.0f / 60);
        Time::setTimeScale(1);
        slowMo = engine::GameObject::Create("SlowMo")->AddComponent<SlowMo>();
        Frame();
    }
    // Time settings are static, so a test that ends while slowed would pass its scale on to the
    // next one.
    void TearDown() override {
        Time::setTimeScale(1);
        Time::setFixedDeltaTime(1.0f / 60);
        Time::setTargetFrameRate(-1);
    }
    void Frame(int n = 1) { engine.RunFrames(n, 1.0f / 60); }
};

TEST_F(SlowMoTest, SlowsForOneScaledSecondWithAFinerPhysicsStep) {
    EXPECT_FLOAT_EQ(slowMo->defaultFixedDeltaTime, 1.0f / 60);
    slowMo->SmoothSlowMo(0.3f, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    // The step shrinks with the scale: 1/60 * 0.3 = 0.005.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);

    // 1 s of scaled time at 0.3 is 200 frames of 1/60 s.
    int frames = 0;
    // The cap of 1000 turns a missing restore into a failure instead of an endless loop.
    while (Time::timeScale() != 1 && frames < 1000) {
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
    EXPECT_FALSE(slowMo->IsSlowed());
}

TEST_F(SlowMoTest, ASecondCallWhileSlowedStillRestoresTheNormalStep) {
    slowMo->SmoothSlowMo(0.3f, 1);
    Frame(100);
    slowMo->SmoothSlowMo(0.3f, 1);  // restarts: another full second from now
    EXPECT_FLOAT_EQ(slowMo->defaultFixedDeltaTime, 1.0f / 60);
    // Frame 250 is past the first call's end at 200, but only 150 of the second call's 200.
    Frame(150);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f) << "the first call's restore was replaced";
    Frame(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
}

TEST_F(SlowMoTest, TheRestoreHappensEvenIfTheServiceIsGone) {
    slowMo->SmoothSlowMo(0.5f, 0.5f);
    engine::DestroyImmediate(slowMo->gameObject());
    // Half a scaled second at 0.5 takes 60 frames.
    Frame(70);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
}

}  // namespace
