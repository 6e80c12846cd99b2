/*
 * Drives the rate prompt from choosing stars to confirming. Open() brings it up in a fresh match
 * and replaces its page opener with one that records addresses in a list, so no browser is
 * involved. The tests then compare the lit stars, the confirm button, the recorded pages and the
 * time scale.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "game/hud/RateGamePanel.h"

using namespace hud_test;

namespace {

class RatePrompt : public HudTest {
  protected:
    MyGame::UI::Panels::RateGamePanel* rate = nullptr;
    std::vector<std::string> opened;

    void Open() {
        // Five fights played is what makes the prompt come up by itself in this match; the count
        // is set again on each call because the tests reopen the prompt.
        player->FightsPlayed = 5;
        Enter(Mode::OnePlayer);
        rate = Named<MyGame::UI::Panels::RateGamePanel>("RateGamePanel");
        rate->openUrl = [this](std::string_view url) { opened.emplace_back(url); };
        Frame();
        Settle();
    }
    // Alpha of each star's lit shapes, one value per star (all of a star's shapes agree).
    std::vector<float> Lit() const {
        std::vector<float> out;
        for (const auto& b : rate->buttons) {
            std::vector<engine::UIGraphic*> parts;
            b->targetGraphic->gameObject()->GetComponentsInChildren(parts, true);
            float a = parts.front()->color.a;
            for (auto* p : parts) EXPECT_EQ(p->color.a, a);
            out.push_back(a);
        }
        return out;
    }
};

TEST_F(RatePrompt, NothingToConfirmUntilAStarIsChosen) {
    Open();
    ASSERT_EQ(rate->buttons.size(), 5u);
    EXPECT_EQ(Lit(), (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(rate->rateGameButton->interactable);
    // Tap() only requires the control to be active, so the press is really sent to the disabled
    // button.
    Tap("RateButton");
    EXPECT_TRUE(rate->window()->IsOn()) << "a press on the disabled button does nothing";

    rate->SetStars(3);
    EXPECT_EQ(Lit(), (std::vector<float>{1, 1, 1, 0, 0}));
    rate->SetStars(0);
    EXPECT_EQ(Lit(), (std::vector<float>{0, 0, 0, 0, 0}));
    // Going back to zero stars darkens them all but leaves the confirm button enabled.
    EXPECT_TRUE(rate->rateGameButton->interactable);
}

TEST_F(RatePrompt, OnlyAGoodRatingOpensTheStorePage) {
    for (int stars = 1; stars <= 5; ++stars) {
        // Open() does not empty the list, so each round clears it first: ratings 1 and 2 must
        // leave it empty, 3 to 5 must add exactly one page.
        opened.clear();
        Open();
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        rate->SetStars(stars);
        ASSERT_TRUE(Tap("RateButton"));
        Settle();
        EXPECT_EQ(opened.size(), stars >= 3 ? 1u : 0u) << stars << " stars";
        if (!opened.empty()) {
            EXPECT_EQ(opened[0], MyGame::UI::MatchHud::StorePageUrl());
        }
        EXPECT_FALSE(rate->window()->IsOn());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game goes on once the prompt is gone";
    }
}

}  // namespace
