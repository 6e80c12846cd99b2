// The headless match runner: a whole match through the menu and match scenes, its JSON report,
// the analytics it leaves in the data directory, and requests it must refuse.
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/ui/Joystick.h"
#include "game/MatchRunner.h"

using namespace match_test;
using nlohmann::json;

namespace {

class Runner : public MatchTest {
  protected:
    bool Play(const MyGame::MatchRequest& rq) {
        error.clear();
        report = json();
        return MyGame::MatchRunner::Play(*app, rq, report, error);
    }
    // The analytics events written so far, one JSON object a line.
    std::vector<json> Analytics() const {
        std::vector<json> events;
        std::ifstream in(dir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) events.push_back(json::parse(line));
        return events;
    }
    static MyGame::MatchRequest BotDuel(const char* mode) {
        MyGame::MatchRequest rq;
        rq.mode = mode;
        rq.level = 0;
        rq.skins = "Plain,Ninja";
        rq.weapons = "Sword,Sword";
        rq.aiLevel = 10;
        rq.bots = true;
        rq.maxSeconds = 120;
        return rq;
    }

    json report;
    std::string error;
};

TEST_F(Runner, ABotMatchEndsWithAResultAndAFullReport) {
    ASSERT_TRUE(Play(BotDuel("OnePlayer"))) << error;

    for (const char* key : {"mode", "level", "result", "stars", "kills", "deaths", "hits", "frames",
                            "game_seconds", "wall_seconds"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["mode"], "OnePlayer");
    EXPECT_EQ(report["level"], 0);
    const std::string result = report["result"];
    ASSERT_TRUE(result == "You Win" || result == "You Lose") << result;
    const bool won = result == "You Win";
    EXPECT_EQ(report["stars"], won ? 3 : 0);
    EXPECT_EQ(report["kills"], won ? 1 : 0) << "the first AI death ends the match";

    const int frames = report["frames"];
    EXPECT_GT(frames, 4 * 60) << "the count-down alone takes four seconds";
    EXPECT_GT(report["game_seconds"].get<double>(), 4.0);
    EXPECT_LE(report["game_seconds"].get<double>(), frames / 60.0 + 1e-3)
        << "game time never runs ahead of frames";
    EXPECT_GT(report["wall_seconds"].get<double>(), 0.0);

    // The deaths name who fell, and the first one decided the match.
    ASSERT_TRUE(report["deaths"].is_array());
    ASSERT_FALSE(report["deaths"].empty());
    const json& first = report["deaths"][0];
    const std::string fallen = first["fighter"];
    if (won)
        EXPECT_EQ(fallen.rfind("ai", 0), 0u) << fallen;
    else
        EXPECT_EQ(fallen, "player1");
    std::set<std::string> labels;
    int lastFrame = 0;
    for (const json& d : report["deaths"]) {
        ASSERT_TRUE(d["frame"].is_number_integer());
        EXPECT_GE(d["frame"].get<int>(), lastFrame);
        lastFrame = d["frame"];
        EXPECT_TRUE(labels.insert(d["fighter"].get<std::string>()).second) << "a fighter dies once";
    }
    // Somebody was hurt before anyone died, and every hit carries its damage.
    ASSERT_FALSE(report["hits"].empty());
    EXPECT_LE(report["hits"][0]["frame"].get<int>(), first["frame"].get<int>());
    for (const json& h : report["hits"]) {
        EXPECT_GT(h["damage"].get<double>(), 0.0);
        EXPECT_TRUE(h["fighter"].is_string());
        EXPECT_TRUE(h["frame"].is_number_integer());
    }

    // The match went through analytics as a player's would.
    const std::vector<json> events = Analytics();
    const std::string levelName = gd->LevelsData.Levels.at(0).name;
    int started = 0, completed = 0;
    for (const json& e : events) {
        if (e["event"] == "LevelStarted") {
            ++started;
            EXPECT_EQ(e["params"]["mode"], "OnePlayer");
            EXPECT_EQ(e["params"]["level"], levelName);
        }
        if (e["event"] == "LevelCompleted") {
            ++completed;
            EXPECT_EQ(e["params"]["mode"], "OnePlayer");
            EXPECT_EQ(e["params"]["level"], levelName);
            EXPECT_EQ(e["params"]["result"], won ? "Win" : "Lose");
        }
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1) << "deaths after the result report nothing more";
}

TEST_F(Runner, ABotDuelNamesItsWinner) {
    ASSERT_TRUE(Play(BotDuel("TwoPlayers"))) << error;
    EXPECT_EQ(report["mode"], "TwoPlayers");
    const std::string result = report["result"];
    ASSERT_TRUE(result == "Player 1 Wins" || result == "Player 2 Wins") << result;
    EXPECT_EQ(report["stars"], result == "Player 1 Wins" ? 3 : 0);
    EXPECT_EQ(report["kills"], 0);
    ASSERT_FALSE(report["deaths"].empty());
    EXPECT_EQ(report["deaths"][0]["fighter"], result == "Player 1 Wins" ? "player2" : "player1");
}

TEST_F(Runner, AMatchThatRunsOutOfTimeSaysSo) {
    MyGame::MatchRequest rq;  // no bots: the human stands still through a short limit
    rq.mode = "1";            // modes may be given by number
    rq.maxSeconds = 2;
    ASSERT_TRUE(Play(rq)) << error;
    EXPECT_EQ(report["mode"], "OnePlayer");
    EXPECT_EQ(report["result"], "Timeout");
    EXPECT_EQ(report["stars"], 0);
    EXPECT_TRUE(report["deaths"].empty()) << "nobody moves during the count-down";
    EXPECT_NEAR(report["game_seconds"].get<double>(), 2.0, 1.0 / 30);
    EXPECT_NEAR(report["frames"].get<int>(), 120, 2);
}

// The rate prompt is due at exactly five fights; no count of fights may keep a scripted match
// from ending within its limit.
TEST_F(Runner, ProfilesAroundTheRatePromptStillEndInTime) {
    struct Case {
        int fights;
        const char* mode;
    };
    for (Case c : {Case{5, "Campaign"}, Case{5, "OnePlayer"}, Case{5, "TwoPlayers"}, Case{5, "Survival"},
                   Case{6, "OnePlayer"}, Case{50, "Campaign"}}) {
        const int fights = c.fights;
        const char* mode = c.mode;
        {
            player->FightsPlayed = fights;
            MyGame::MatchRequest rq = BotDuel(mode);
            rq.maxSeconds = 40;
            ASSERT_TRUE(Play(rq)) << error;
            EXPECT_LE(report["frames"].get<int>(), 40 * 60) << fights << " fights, " << mode;
            auto* ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
            EXPECT_FALSE(ui && ui->RateGamePanel && ui->RateGamePanel->window()->IsOn())
                << "nobody is there to answer the prompt: " << fights << " fights, " << mode;
        }
    }
}

TEST_F(Runner, TheLimitCountsFramesEvenWhileTheClockStandsStill) {
    // As in a window: the prompt comes up at five fights and holds the clock at 0.
    MyGame::Managers::UIManager::AllowRatePrompt(true);
    player->FightsPlayed = 5;
    MyGame::MatchRequest rq;
    rq.maxSeconds = 2;
    ASSERT_TRUE(Play(rq)) << error;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the prompt was shown";
    EXPECT_EQ(report["result"], "Timeout");
    EXPECT_EQ(report["frames"], 120);
}

struct BadRequest {
    const char* label;
    const char* mode;
    int level;
    const char* skins;
    const char* weapons;
    int aiLevel;
    std::vector<std::string> messageParts;  // each must appear in the error
};
void PrintTo(const BadRequest& c, std::ostream* os) {
    *os << c.label;
}

class RunnerRefuses : public Runner, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(RunnerRefuses, ABadRequestFailsWithAClearMessage) {
    const BadRequest& c = GetParam();
    MyGame::MatchRequest rq;
    rq.mode = c.mode;
    rq.level = c.level;
    rq.skins = c.skins;
    rq.weapons = c.weapons;
    rq.aiLevel = c.aiLevel;
    EXPECT_FALSE(Play(rq));
    for (const std::string& part : c.messageParts) EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(ServiceLocator::GetService<MyGame::Managers::GameLogicManager>(false), nullptr)
        << "no match scene was loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Match, RunnerRefuses,
    ::testing::Values(
        BadRequest{"UnknownMode", "Arcade", 0, "", "", 0, {"--mode", "Arcade", "Survival"}},
        BadRequest{"ModeNumberTooHigh", "5", 0, "", "", 0, {"--mode", "\"5\""}},
        BadRequest{"LevelPastTheEnd", "OnePlayer", 99, "", "", 0, {"--level 99", "level(s)"}},
        BadRequest{"NegativeLevel", "Campaign", -1, "", "", 0, {"--level -1", "out of range"}},
        BadRequest{"SurvivalHasOneArena", "Survival", 1, "", "", 0, {"--level 1", "1 level(s)"}},
        BadRequest{"UnknownSkin", "OnePlayer", 0, "Plain,Wizard", "", 0, {"--skins", "Wizard", "Ninja"}},
        BadRequest{"SkinIndexTooHigh", "OnePlayer", 0, "6", "", 0, {"--skins", "\"6\""}},
        BadRequest{"HugeSkinIndex", "OnePlayer", 0, "123456789012345678901234", "", 0, {"--skins"}},
        BadRequest{"ThreeSkins", "OnePlayer", 0, "0,1,2", "", 0, {"--skins", "A,B"}},
        BadRequest{"UnknownWeapon", "OnePlayer", 0, "", "Laser", 0, {"--weapons", "Laser", "Sword"}},
        BadRequest{"AiLevelTooHigh", "OnePlayer", 0, "", "", 11, {"--ai-level", "1..10"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Runner, NamesAndIndicesPickTheSameFighters) {
    MyGame::MatchRequest rq;
    rq.skins = "Knight,4";
    rq.weapons = "2";  // one value serves both sides
    rq.maxSeconds = 0.1f;
    ASSERT_TRUE(Play(rq)) << error;
    EXPECT_EQ(gd->Player1SelectedSkin, 2);
    EXPECT_EQ(gd->Player2SelectedSkin, 4);
    EXPECT_EQ(gd->Player1SelectedWeapon, 2);
    EXPECT_EQ(gd->Player2SelectedWeapon, 2);
    EXPECT_FALSE(gd->twoPlayers);
    EXPECT_FALSE(gd->RandomSimpleLevel) << "the requested level is the one played";

    // A weapon by what a player reads in either language, by its template or its catalogue name.
    int harpoon = -1;
    for (int i = 0; i < gd->WeaponsData.Count(); ++i)
        if (gd->WeaponsData.Weapons[static_cast<size_t>(i)].Prefab == "Weapon_Harpoon") harpoon = i;
    ASSERT_GT(harpoon, 0);
    for (const char* pair : {"Weapon_Harpoon,Harpoon", "Гарпун,7"}) {
        SCOPED_TRACE(pair);
        rq.weapons = pair;
        ASSERT_TRUE(Play(rq)) << error;
        EXPECT_EQ(gd->Player1SelectedWeapon, harpoon);
        EXPECT_EQ(gd->Player2SelectedWeapon, harpoon);
    }
}

}  // namespace

TEST_F(Runner, EachSideCanHaveItsOwnAiLevelAndTheReportSamplesEveryFighter) {
    MyGame::MatchRequest rq = BotDuel("OnePlayer");
    rq.botAiLevel = 3;
    rq.aiLevel = 8;
    ASSERT_TRUE(Play(rq)) << error;
    EXPECT_EQ(report["ai_levels"], json::array({3, 8}));
    EXPECT_EQ(report["alive_outside_bounds_frames"], 0);
    ASSERT_EQ(report["fighters"].size(), 2u);
    for (const json& f : report["fighters"]) {
        const bool player = f["fighter"] == "player1";
        EXPECT_EQ(f["side"], player ? "Player" : "Enemy");
        EXPECT_EQ(f["ai_level"], player ? 3 : 8) << f.dump();
        EXPECT_GT(f["calm_frames"].get<int>(), 60) << "a fighter is sampled while it fights";
        EXPECT_LE(f["calm_frames"].get<int>(), f["frames"].get<int>());
        for (const char* share : {"grounded_share", "upright_share"}) {
            EXPECT_GT(f[share].get<double>(), 0.0) << share;
            EXPECT_LE(f[share].get<double>(), 1.0) << share;
        }
        EXPECT_GT(f["walk_speed"].get<double>(), 0.3) << "bots walk at their opponent";
    }
    for (const json& h : report["hits"]) EXPECT_TRUE(h.contains("opponent_distance")) << h.dump();
}

// Bots play with no thumb on the screen: the joysticks a match shows its people go away once
// bots take the fighters over, in the duel (both sticks) and in the campaign's autopilot.
TEST_F(Runner, BotsTakeTheJoysticksOffTheScreen) {
    for (const char* mode : {"OnePlayer", "TwoPlayers", "Campaign"}) {
        auto shownSticks = [] {
            auto* hud = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
            if (!hud) return -1;
            int shown = 0;
            for (const auto& j : hud->joys)
                if (j && j->gameObject()->activeInHierarchy()) ++shown;
            return shown;
        };
        MyGame::MatchRequest rq = BotDuel(mode);
        ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, rq, error)) << mode << ": " << error;
        Frames(2);
        const int forPeople = shownSticks();
        EXPECT_EQ(forPeople, std::string(mode) == "TwoPlayers" ? 2 : 1) << mode << ": one stick a person";
        MyGame::MatchRunner::DriveBots(rq);
        Frames(2);
        EXPECT_EQ(shownSticks(), 0) << mode;
    }
}
