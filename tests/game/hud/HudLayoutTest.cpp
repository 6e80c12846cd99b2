// Where the match interface's cards sit against what stays on screen behind them: a card over
// the match keeps clear of the top bar (the level number, the campaign's progress, survival's
// kills, the boosters), and the result card has no empty band where a hidden row would be.
#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "game/hud/GameResultPanel.h"

using namespace hud_test;
using MyGame::GameScenes;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HudLayout : public HudTest {
  protected:
    // The card of a modal window, or its shadow.
    static engine::RectTransform* CardOf(const std::string& window, const std::string& part = "Card") {
        engine::GameObject* w = FindInScene(window);
        if (!w) return nullptr;
        for (engine::Transform* c : w->transform()->children())
            if (c->gameObject()->name() == part)
                return c->gameObject()->GetComponent<engine::RectTransform>();
        return nullptr;
    }
    // Every top-bar control on screen that `what` (a card or button) covers, by name.
    static std::vector<std::string> Covered(const engine::Rect& what) {
        std::vector<std::string> out;
        for (const char* name : {"PauseButton", "LevelNumberPanel", "LevelProgressPanel", "KillsCounterPanel",
                                 "BoostersPanel"}) {
            auto* rt = Named<engine::RectTransform>(name);
            if (rt && rt->gameObject()->activeInHierarchy() && Overlap(what, rt->screenRect()))
                out.push_back(name);
        }
        return out;
    }
    // The top bar a match of that mode shows while it is fought.
    void ShowTopBar(Mode mode) {
        ui->LevelProgressPanel->SetOn(mode == Mode::Campaign, false);
        ui->BoostersPanel->SetOn(mode == Mode::Campaign, false);
        ui->KillsCounterPanel->GetComponent<engine::UIWindow>()->SetOn(mode == Mode::Survival, false);
    }
};

TEST_F(HudLayout, CardsOverTheMatchKeepClearOfTheTopBar) {
    struct Case {
        Mode mode;
        const char* scene;
        const char* window;
    };
    const Case cases[] = {
        {Mode::Campaign, GameScenes::CampaignLevel, "PausePanel"},
        {Mode::Campaign, GameScenes::CampaignLevel, "ResultPanel"},
        {Mode::Campaign, GameScenes::CampaignLevel, "ConfirmBoosterPanel"},
        {Mode::Campaign, GameScenes::CampaignLevel, "RateGamePanel"},
        {Mode::Campaign, GameScenes::CampaignLevel, "DevicePrompt"},
        {Mode::Survival, GameScenes::SimpleLevel, "PausePanel"},
        {Mode::Survival, GameScenes::SimpleLevel, "ResultPanel"},
        {Mode::OnePlayer, GameScenes::SimpleLevel, "ResultPanel"},
        {Mode::TwoPlayers, GameScenes::SimpleLevel, "ResultPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.window + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        player->FightsPlayed = 0;
        Enter(c.mode, c.scene);
        Frames(2);
        ShowTopBar(c.mode);
        engine::GameObject* window = FindInScene(c.window);
        ASSERT_NE(window, nullptr);
        if (std::string(c.window) == "ResultPanel") {
            level->CompleteLevel(3);
            ui->ResultPanel->Show("GOOD JOB!");
        } else {
            window->GetComponent<engine::UIWindow>()->SetOn(true, false);
        }
        Settle();
        engine::RectTransform* card = CardOf(c.window);
        ASSERT_TRUE(card && card->gameObject()->activeInHierarchy());
        EXPECT_EQ(Covered(card->screenRect()), std::vector<std::string>{});
        EXPECT_EQ(Covered(CardOf(c.window, "CardShadow")->screenRect()), std::vector<std::string>{});
        if (auto* replay = Named<engine::RectTransform>("WatchReplayButton");
            replay && replay->gameObject()->activeInHierarchy()) {
            const engine::Rect r = replay->screenRect();
            EXPECT_FALSE(Overlap(r, card->screenRect())) << "the replay button goes under the card";
            EXPECT_LE(r.y + r.height, engine::Screen::height()) << "and stays on screen";
        }
    }
}

// From the card's top to its bottom, no band of it is left empty that is taller than a row of
// buttons is apart from its neighbours: two players see no stars, and no hole where they were.
TEST_F(HudLayout, TheResultCardHasNoEmptyBandWithOrWithoutStars) {
    for (Mode mode : {Mode::OnePlayer, Mode::TwoPlayers, Mode::Survival}) {
        SCOPED_TRACE(static_cast<int>(mode));
        player->FightsPlayed = 0;
        Enter(mode, GameScenes::SimpleLevel);
        Frames(2);
        level->CompleteLevel(mode == Mode::TwoPlayers ? 0 : 3);
        ui->ResultPanel->Show("Player 1 Wins");
        Settle();
        engine::RectTransform* card = CardOf("ResultPanel");
        ASSERT_NE(card, nullptr);
        const engine::Rect box = card->screenRect();
        const float ppu = box.height / card->rect().height;
        // The card's rows top to bottom (screen y grows downwards), and the bands between them.
        std::vector<engine::Rect> rows;
        for (const char* name : {"Title", "Stars", "Assist", "Buttons"}) {
            auto* rt = Named<engine::RectTransform>(name);
            if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
            if (auto* t = rt->GetComponentInChildren<engine::UIText>();
                std::string(name) == "Assist" && t && t->text.empty())
                continue;
            rows.push_back(rt->screenRect());
        }
        EXPECT_EQ(Named<engine::GameObject>("Stars")->activeInHierarchy(), mode != Mode::TwoPlayers);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        float reached = box.y;
        for (const engine::Rect& r : rows) {
            EXPECT_LE((r.y - reached) / ppu, 130.0f) << "an empty band above a row at " << r.y;
            reached = std::max(reached, r.y + r.height);
        }
        EXPECT_LE((box.y + box.height - reached) / ppu, 130.0f) << "an empty band at the bottom";
    }
}

}  // namespace
