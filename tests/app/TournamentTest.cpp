// The weapon round robin: which matches it plays, how results add up to the table, and the
// executable's --tournament on a field of two weapons.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Tournament.h"
#include "game/core/WeaponsData.h"

namespace {

namespace fs = std::filesystem;
using MyGame::Tournament;
using MyGame::TournamentMatch;
using MyGame::TournamentOutcome;
using MyGame::TournamentSettings;
using nlohmann::json;
using Kind = TournamentOutcome::Kind;

// Each weapon's position in Weapons is the index the tests pass around: 0 Random, 1 Dagger, 2
// Sword, 3 Pistol. Reordering or inserting entries changes every expected array below.
MyGame::WeaponsData Catalogue() {
    MyGame::WeaponsData w;
    for (auto [name, prefab] : {std::pair{"Random", ""},
                                {"Dagger", "Weapon_Dagger"},
                                {"Sword", "Weapon_Sword"},
                                {"Pistol", "Weapon_Pistol"}}) {
        MyGame::WeaponsData::WeaponData d;
        d.Name = name;
        d.Prefab = prefab;
        w.Weapons.push_back(d);
    }
    return w;
}

TEST(Tournament, EveryPairPlaysEachSeedWithTheSidesSwappedEveryOtherSeedAndEveryArenaComesUp) {
    TournamentSettings s;
    s.seeds = 3;
    s.firstSeed = 7;
    s.levelCount = 4;
    const auto plan = Tournament::Plan({1, 2, 3}, s);
    // Fatal rather than EXPECT because the loop below indexes a nine-row table by plan position.
    // Three weapons make 3 pairs, and 3 seeds each make 9 matches.
    ASSERT_EQ(plan.size(), 9u);
    // Pair (1,2), then (1,3), then (2,3); each pair's first two seeds share an arena.
    const int expected[9][4] = {{1, 2, 7, 0}, {2, 1, 8, 0}, {1, 2, 9, 1}, {1, 3, 7, 1}, {3, 1, 8, 1},
                                {1, 3, 9, 2}, {2, 3, 7, 2}, {3, 2, 8, 2}, {2, 3, 9, 3}};
    for (size_t i = 0; i < plan.size(); ++i) {
        // The columns are side 1, side 2, seed and arena. The arena column fits pair index plus
        // half the seed index, rounded down: pair (2,3) is pair 2 and seed 9 is its seed index 2,
        // so 2 + 1 = 3, the last of the four arenas.
        EXPECT_EQ(plan[i].side1, expected[i][0]) << i;
        EXPECT_EQ(plan[i].side2, expected[i][1]) << i;
        EXPECT_EQ(plan[i].seed, static_cast<uint32_t>(expected[i][2])) << i;
        EXPECT_EQ(plan[i].level, expected[i][3]) << i;
    }
    // A set level pins every match to that arena, and the rotation over levelCount no longer
    // shows.
    s.level = 2;
    for (const TournamentMatch& m : Tournament::Plan({1, 2, 3}, s)) EXPECT_EQ(m.level, 2);
}

TEST(Tournament, AReportSaysWhichSideWonAndAnythingElseIsAFailure) {
    // Keep the 12.5 second report first: the check after the loop reads cases[0] for its duration.
    const std::pair<const char*, Kind> cases[] = {
        {R"({"result": "Player 1 Wins", "game_seconds": 12.5})", Kind::Side1Won},
        {R"({"result": "Player 2 Wins"})", Kind::Side2Won},
        {R"({"result": "Timeout", "game_seconds": 120})", Kind::Timeout},
        {R"({"result": "You Win"})", Kind::Failed},  // not a duel between two sides
        {R"({"result": 3})", Kind::Failed},
        {"", Kind::Failed},
        {"{ half a report", Kind::Failed},
    };
    for (auto [text, kind] : cases) {
        const TournamentOutcome o = Tournament::Read(text);
        EXPECT_EQ(o.kind, kind) << text;
        // The failure text is filled exactly when the kind is Failed, so a timeout, which is a
        // proper result, carries none.
        EXPECT_EQ(o.failure.empty(), kind != Kind::Failed) << text;
    }
    EXPECT_FLOAT_EQ(Tournament::Read(cases[0].first).seconds, 12.5f);
}

TEST(Tournament, WinsAreCreditedToTheWeaponWhicheverSideItPlayedAndFailuresCountForNobody) {
    const auto weapons = Catalogue();
    TournamentSettings s;
    s.seeds = 4;
    const std::vector<int> field = {1, 2, 3};
    const auto plan = Tournament::Plan(field, s);
    ASSERT_EQ(plan.size(), 12u);
    // outcomes[i] belongs to plan[i], and the plan runs pair by pair with four seeds each. Index 3
    // is therefore pair 0, seed 4, and index 8 is pair 2, seed 1.
    std::vector<TournamentOutcome> outcomes(plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        // Side 1 wins every match, so each weapon of a pair wins the seeds it starts on side 1...
        outcomes[i].kind = Kind::Side1Won;
        outcomes[i].seconds = 10;
    }
    // ...except: Dagger v Sword seed 4 times out, Sword v Pistol seed 1 fails to play.
    outcomes[3].kind = Kind::Timeout;
    outcomes[8].kind = Kind::Failed;
    outcomes[8].failure = "exited 1: boom";

    const json t = Tournament::Tally(weapons, field, plan, outcomes, s);
    // A failed match drops out of the count, 12 - 1 = 11, while a timeout stays in as a match that
    // was played. The share is therefore 1/11.
    EXPECT_EQ(t["matches"], 11);
    EXPECT_EQ(t["timeouts"], 1);
    EXPECT_NEAR(t["timeout_share"].get<double>(), 1.0 / 11, 1e-9);
    EXPECT_EQ(t["failed"], 1);
    ASSERT_EQ(t["failures"].size(), 1u);
    EXPECT_EQ(t["failures"][0]["weapons"], json::array({"Sword", "Pistol"}));
    EXPECT_EQ(t["failures"][0]["message"], "exited 1: boom");

    // Finds a row by name, so the checks don't depend on the order of the rows. An absent weapon
    // gives a null json, whose counts then differ from the expected numbers.
    auto row = [&](const char* name) {
        for (const auto& w : t["weapons"])
            if (w["name"] == name) return w;
        return json();
    };
    // Dagger: v Sword 2 wins (seeds 1, 3), 1 loss, 1 timeout; v Pistol 2 wins, 2 losses.
    EXPECT_EQ(row("Dagger")["wins"], 4);
    EXPECT_EQ(row("Dagger")["losses"], 3);
    EXPECT_EQ(row("Dagger")["timeouts"], 1);
    // Timeouts weigh on the rate: the divisor is 4 wins + 3 losses + 1 timeout = 8, not the 7
    // decided matches.
    EXPECT_NEAR(row("Dagger")["win_rate"].get<double>(), 4.0 / 8, 1e-9);
    // Sword: v Dagger 1 win, 2 losses, 1 timeout; v Pistol (seed 1 failed) 1 win, 2 losses.
    EXPECT_EQ(row("Sword")["wins"], 2);
    EXPECT_EQ(row("Sword")["losses"], 4);
    EXPECT_EQ(row("Sword")["matches"], 7);
    // Pistol starts on side 1 in the even seeds: 2 wins and 2 losses against Dagger, then 2 wins
    // (seeds 2, 4) and 1 loss (seed 3) against Sword.
    EXPECT_EQ(row("Pistol")["wins"], 4);
    EXPECT_EQ(row("Pistol")["losses"], 3);
    EXPECT_EQ(t["band"]["outside"], json::array({"Sword"})) << "2 of 7 is below 30 %";

    ASSERT_EQ(t["pairs"].size(), 3u);
    EXPECT_EQ(t["pairs"][0]["weapons"], json::array({"Dagger", "Sword"}));
    // The wins stand in the order of the pair's weapons: Dagger 2, Sword 1. The fourth seed is the
    // timeout.
    EXPECT_EQ(t["pairs"][0]["wins"], json::array({2, 1}));
    EXPECT_EQ(t["pairs"][0]["timeouts"], 1);
    EXPECT_EQ(t["pairs"][2]["matches"], 3);

    const std::string table = Tournament::Table(t);
    EXPECT_NE(table.find("11 matches, 1 timeouts (9.1 %)"), std::string::npos) << table;
    EXPECT_NE(table.find("1 failed to play"), std::string::npos) << table;
    // Ranked by win rate: Dagger and Pistol (4 of 8, 4 of 7) above Sword.
    const size_t pistol = table.find("  1  Pistol"), sword = table.find("  3  Sword");
    EXPECT_NE(pistol, std::string::npos) << table;
    EXPECT_NE(sword, std::string::npos) << table;
    EXPECT_NE(table.find("against the field: Sword"), std::string::npos) << table;
    EXPECT_NE(table.find("failed: Sword v Pistol, seed 1: exited 1: boom"), std::string::npos) << table;
}

TEST(Tournament, TheFieldIsEveryWeaponButTheRandomOneOrTheNamedOnes) {
    const auto weapons = Catalogue();
    std::vector<int> field;
    std::string error;
    ASSERT_TRUE(Tournament::Field(weapons, "", field, error));
    EXPECT_EQ(field, (std::vector<int>{1, 2, 3}));
    // An entry may be a prefab, an index or a name. Weapon_Pistol and Pistol both resolve to 3,
    // and the first mention sets the order. The vector still holds the previous result, so Field
    // has to replace its contents, not append.
    ASSERT_TRUE(Tournament::Field(weapons, "Weapon_Pistol,1,Pistol", field, error)) << error;
    EXPECT_EQ(field, (std::vector<int>{3, 1})) << "a weapon named twice plays once";
    // Index 0 is refused just like the name Random. "Dagger,Dagger" fails the minimum of two
    // because repeats are dropped before counting, and 9 lies past the four catalogue entries.
    const std::pair<const char*, const char*> bad[] = {
        {"Dagger,Spoon", "\"Spoon\" is no weapon"},
        {"Random,Dagger", "random entry"},
        {"0,Dagger", "random entry"},
        {"Dagger", "at least two"},
        {"Dagger,Dagger", "at least two"},
        {"9", "\"9\" is no weapon"},
    };
    for (auto [list, message] : bad) {
        // Cleared so that a message left by the previous case can't satisfy the search below.
        error.clear();
        EXPECT_FALSE(Tournament::Field(weapons, list, field, error)) << list;
        EXPECT_NE(error.find(message), std::string::npos) << list << ": " << error;
    }
}

// The two streams are kept apart because the tests check which one carries the report, the table
// and the progress. A code of -1 means the process did not exit normally.
struct ToolRun {
    int code = -1;
    std::string out, err;
};

// Runs the executable through the shell and blocks until it ends. The arguments are pasted in
// unquoted so that one string can hold several options, which means a path inside them needs its
// own quotes.
ToolRun Tool(const std::string& args) {
    // The process id keeps test processes running side by side from sharing files. Calls within
    // one process reuse the names, which works because each call reads and removes its files
    // before returning.
    const std::string tag = std::to_string(::getpid());
    const fs::path out = fs::temp_directory_path() / ("sr_tourney_out_" + tag);
    const fs::path err = fs::temp_directory_path() / ("sr_tourney_err_" + tag);
    const std::string cmd = "'" SR_EXE "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ToolRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

TEST(TournamentTool, BadOptionsAreRefusedWithTheirReason) {
    // All but two cases send the report to standard output, so a tournament that started despite
    // the bad option would also show up as output there.
    const std::pair<const char*, const char*> cases[] = {
        {"--tournament", "needs --report"},
        {"--tournament --mode OnePlayer --report -", "cannot be combined with --mode"},
        {"--tournament --ai-levels 2,3 --report -", "cannot be combined with --ai-levels"},
        {"--tournament --seeds 0 --report -", "--seeds needs a whole number"},
        {"--seeds 3 --headless --report -", "--seeds belongs to --tournament"},
        {"--tournament --weapons Dagger --report -", "at least two"},
        {"--tournament --weapons Dagger,Spoon --report -", "\"Spoon\" is no weapon"},
        {"--tournament --weapons Dagger,Sword --level 500 --report -", "out of range"},
    };
    for (auto [args, message] : cases) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST(TournamentTool, TwoWeaponsPlayTheirSeedsInChildProcessesAndAddUp) {
    const fs::path report =
        fs::temp_directory_path() / ("sr_tourney_" + std::to_string(::getpid()) + ".json");
    // One pair with two seeds makes two matches, seeds 3 and 4, and two jobs let them run at the
    // same time.
    const ToolRun r = Tool(
        "--tournament --weapons Dagger,Sword --seeds 2 --seed 3 --ai-level 3 --max-seconds 20 "
        "--jobs 2 --report '" +
        report.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(report);
    // With exceptions turned off, a missing or malformed report parses to a discarded value, which
    // the is_object check below catches.
    const json t = json::parse(in, nullptr, false);
    fs::remove(report);
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(t["failed"], 0) << t["failures"].dump();
    EXPECT_EQ(t["matches"], 2);
    EXPECT_EQ(t["first_seed"], 3);
    EXPECT_EQ(t["ai_level"], 3);
    ASSERT_EQ(t["pairs"].size(), 1u);
    const json& pair = t["pairs"][0];
    EXPECT_EQ(pair["weapons"], json::array({"Dagger", "Sword"}));
    // Who wins is left open. With no failures, each match ends as a win for one side or a timeout,
    // so the three counts must add up to 2.
    EXPECT_EQ(pair["wins"][0].get<int>() + pair["wins"][1].get<int>() + pair["timeouts"].get<int>(), 2);
    ASSERT_EQ(t["weapons"].size(), 2u);
    // In a field of two, one weapon's wins are the other's losses, whichever of them is listed
    // first.
    EXPECT_EQ(t["weapons"][0]["wins"], t["weapons"][1]["losses"]);
    EXPECT_NE(r.out.find("Round robin of 2 weapons"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("tournament: 2/2 matches"), std::string::npos) << "no progress line: " << r.err;

    // With the report on standard output, standard output is the JSON alone.
    const ToolRun piped =
        Tool("--tournament --weapons 1,2 --seeds 1 --ai-level 3 --max-seconds 20 --report -");
    ASSERT_EQ(piped.code, 0) << piped.err;
    // The whole stream has to parse, so a single table or progress line mixed into it would fail
    // here. The table is expected on standard error instead.
    const json p = json::parse(piped.out, nullptr, false);
    ASSERT_TRUE(p.is_object()) << piped.out;
    EXPECT_EQ(p["matches"], 1);
    EXPECT_NE(piped.err.find("Round robin of 2 weapons"), std::string::npos);
}

}  // namespace
