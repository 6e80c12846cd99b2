/*
 * Drives a progress bar through its value setter and reads back the stored value, fill and label,
 * first with immediate updates and then with the fill animated over engine frames.
 */
#include "game/hud/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using MyGame::UI::Elements::ProgressBar;

TEST(ProgressBar, ClampsAndRoundsHalfToEven) {
    // The engine must exist before any GameObject is created.
    engine::Engine engine;
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<ProgressBar>();
    struct Case {
        float value, stored;
        const char* text;
    } cases[] = {
        {0.125f, 0.125f, "12%"}, {0.375f, 0.375f, "38%"}, {1.7f, 1, "100%"},
        {-0.3f, 0, "0%"},        {0.5f, 0.5f, "50%"},     {0.996f, 0.996f, "100%"},
    };
    // One bar serves all cases, so each value replaces the one before it.
    for (const auto& c : cases) {
        bar->CurrentValue(c.value);
        EXPECT_FLOAT_EQ(bar->CurrentValue(), c.stored) << c.value;
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.stored) << c.value;
        EXPECT_EQ(bar->text(), c.text) << c.value;
    }
    // Holds the value before the latest change: 0.5 preceded 0.996.
    EXPECT_FLOAT_EQ(bar->lastValue, 0.5f);
}

TEST(ProgressBar, AnimatedFillEasesTowardsTheNewValue) {
    engine::Engine engine;
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<ProgressBar>();
    bar->animated = true;
    bar->animationTime = 1;
    bar->CurrentValue(1);
    EXPECT_EQ(bar->text(), "100%");  // the text jumps, the fill follows
    engine.RunFrames(30);
    EXPECT_GT(bar->fillAmount(), 0.2f);
    EXPECT_LT(bar->fillAmount(), 0.8f);
    // Seventy frames in total outlast the one-second animation.
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}
