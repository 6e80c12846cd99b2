/*
 * Checks that a TextShadow copies the words, size, weight and fitting of its source text onto the
 * UIText beside it, in the first frame and again after the source has changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/hud/TextShadow.h"

namespace {

// A title that shrinks into its box (a long translation) must not leave a full-size shadow
// sticking out behind it.
TEST(TextShadow, FollowsTheWordsSizeAndFittingOfItsSource) {
    engine::Engine e;
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::UIText>();
    title->text = "Stick Rumble";
    title->fontSize = 84;
    title->bold = true;
    title->shrinkToFit = true;
    title->fitPadding = 12;
    engine::GameObject* shade = engine::GameObject::Create("Shadow");
    auto* shadow = shade->AddComponent<engine::UIText>();
    shade->AddComponent<MyGame::UI::Elements::TextShadow>()->source = title;
    e.RunFrames(1);
    EXPECT_EQ(shadow->text, "Stick Rumble");
    EXPECT_EQ(shadow->fontSize, 84);
    EXPECT_TRUE(shadow->bold);
    EXPECT_TRUE(shadow->shrinkToFit);
    EXPECT_EQ(shadow->fitPadding, 12);

    // The source changes after the first copy, so a shadow that copied just once would fail here.
    // Switching shrinkToFit off checks that a false is carried over as well as a true.
    title->text = "Стик Рамбл";
    title->shrinkToFit = false;
    e.RunFrames(1);
    EXPECT_EQ(shadow->text, "Стик Рамбл");
    EXPECT_FALSE(shadow->shrinkToFit);
}

}  // namespace
