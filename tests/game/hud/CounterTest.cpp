// The count-down on its own: its timing in scaled time and the order of its texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIText.h"
#include "game/hud/Counter.h"

using MyGame::UI::Counter;

namespace {

class CountDown : public ::testing::Test {
  protected:
    engine::Engine engine;
    Counter* counter = nullptr;
    std::vector<std::pair<float, std::string>> shown;  // each new text with the time it appeared
    float started = -1, ended = -1;

    CountDown() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        // The time scale is global and outlives the engine object, so it is set here for a known
        // start. The destructor sets it back even when a failed assertion leaves a test while time
        // is stopped.
        engine::Time::setTimeScale(1);
        engine::GameObject* o = engine::GameObject::Create("Counter");
        o->AddComponent<engine::UIText>();
        counter = o->AddComponent<Counter>();
        counter->minScale = {0.5f, 0.5f, 1};
        counter->maxScale = {1.5f, 1.5f, 1};
        counter->endMessage = "GO";
        // OnStart is raised in the first frame, not when the component is added, so subscribing
        // here is early enough.
        counter->OnStart.Subscribe([this] { started = engine::Time::time(); });
        counter->OnEnd.Subscribe([this] { ended = engine::Time::time(); });
    }
    ~CountDown() override { engine::Time::setTimeScale(1); }

    // Looks at the text after each tick and keeps only changes, so recorded times are exact to a
    // frame and a text that came and went within one tick would be missed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(1.0f / 60.0f);
            const std::string& t = counter->textField->text;
            if (shown.empty() || shown.back().second != t) shown.emplace_back(engine::Time::time(), t);
        }
    }
    // Seconds from the count's start to when `text` first appeared; -1 if it never did.
    float When(const std::string& text) const {
        for (const auto& [time, t] : shown)
            if (t == text) return time - started;
        return -1;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown) out.push_back(s.second);
        return out;
    }
};

constexpr float Frame = 1.0f / 60.0f;

TEST_F(CountDown, ThreeTwoOneThenTheMessageAndTheEndFourSecondsIn) {
    Frames(1);
    EXPECT_GE(started, 0.0f) << "OnStart comes with the first frame";
    EXPECT_EQ(counter->textField->text, "3");
    Frames(300);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3", "2", "1", "GO"}));
    // Each number stands for one second, so the message takes over at 3 s, and the end comes one
    // more interval later, at 4 s. The margins cover times that can only fall on whole frames.
    EXPECT_NEAR(When("2"), 1.0f, 1.5f * Frame);
    EXPECT_NEAR(When("1"), 2.0f, 1.5f * Frame);
    EXPECT_NEAR(When("GO"), 3.0f, 1.5f * Frame);
    EXPECT_NEAR(ended - started, 4.0f, 2.5f * Frame);
    EXPECT_EQ(counter->currentValue, 0);
    EXPECT_EQ(counter->transform()->localScale(), counter->maxScale) << "the message stands at full size";
}

TEST_F(CountDown, EachNumberShrinksFromMaxToMin) {
    Frames(2);
    const float early = counter->transform()->localScale().x;
    // 57 frames in all, just short of the 60 that one number lasts, so the scale is close to its
    // minimum of 0.5. Five more frames carry it into the next number.
    Frames(55);
    const float late = counter->transform()->localScale().x;
    EXPECT_GT(early, 1.4f);
    EXPECT_LT(late, 0.6f);
    EXPECT_GE(late, 0.5f);
    Frames(5);  // the next number starts big again
    EXPECT_GT(counter->transform()->localScale().x, 1.4f);
}

TEST_F(CountDown, ATimeScaleOfZeroHoldsIt) {
    // A second and a half in, halfway through the "2", so neither a change of text nor a scale at
    // its limit is near.
    Frames(90);
    ASSERT_EQ(counter->textField->text, "2");
    engine::Time::setTimeScale(0);
    const engine::Vector3 held = counter->transform()->localScale();
    // Ten seconds of ticks, more than the whole count needs, so any step that ignored the time
    // scale would show.
    Frames(600);
    EXPECT_EQ(counter->textField->text, "2");
    EXPECT_EQ(counter->transform()->localScale(), held);
    EXPECT_LT(ended, 0.0f);
    engine::Time::setTimeScale(1);
    // Only scaled time counts: the 90 frames before the stop and these 200 make about 4.8 s, past
    // the end at 4 s.
    Frames(200);
    EXPECT_EQ(counter->textField->text, "GO");
    EXPECT_GT(ended, 0.0f);
}

TEST_F(CountDown, EqualEndsShowTheMessageAtOnce) {
    // The values may still be changed here because the count starts with the first frame. With
    // nothing to count, one interval of 0.5 s remains between the message and the end.
    counter->startValue = counter->endValue = 5;
    counter->timeBetweenCounts = 0.5f;
    Frames(1);
    EXPECT_EQ(counter->textField->text, "GO");
    Frames(40);
    EXPECT_NEAR(ended - started, 0.5f, 2.5f * Frame);
}

TEST_F(CountDown, CountsUpWhenTheEndIsAbove) {
    counter->startValue = 0;
    counter->endValue = 2;
    Frames(250);
    // The end value is never shown itself: the message appears in place of "2", at 2 s, and OnEnd
    // follows at 3 s.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "1", "GO"}));
    EXPECT_NEAR(When("1"), 1.0f, 1.5f * Frame);
    EXPECT_NEAR(When("GO"), 2.0f, 1.5f * Frame);
    EXPECT_EQ(counter->currentValue, 2);
    EXPECT_NEAR(ended - started, 3.0f, 2.5f * Frame);
}

TEST_F(CountDown, DestroyedMidCountRaisesNothingMore) {
    // About 3.3 s in, between the message at 3 s and the end at 4 s.
    Frames(200);  // on the message, the end call pending
    engine::DestroyImmediate(counter->gameObject());
    // Ticks the engine directly, since Frames reads the counter's text and the counter is gone.
    // Two more seconds carry the clock well past the moment when OnEnd would have come.
    for (int i = 0; i < 120; ++i) engine.Tick(Frame);
    EXPECT_LT(ended, 0.0f);
}

}  // namespace
