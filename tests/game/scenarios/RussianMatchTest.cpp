// A match played in Russian: every line the player reads comes from the word table, while the
// headless report keeps its English result for scripts.
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/platform/SystemLanguage.h"
#include "game/MatchRunner.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/hud/LevelNumberPanel.h"
#include "game/localisation_audio/LocalizationManager.h"

using namespace match_test;

namespace {

constexpr float kDeadly = 10000;

struct ResultCase {
    const char* label;
    Mode mode;
    const char* dies;  // "player1", "player2", "ai" or "" for the campaign finish
    const char* russian;
    const char* english;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResultCase; failures then print the label instead of the struct's bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.label;
}

// The device's language is read afresh by every scene's word table.
class InRussian : public MatchTest {
  protected:
    // The override comes before the base SetUp so that whatever the fixture starts already sees
    // Russian. It is global state, so TearDown clears it last, or later tests in the same process
    // would inherit it.
    void SetUp() override {
        engine::SystemLanguage::SetOverride("RU");
        MatchTest::SetUp();
    }
    void TearDown() override {
        MatchTest::TearDown();
        engine::SystemLanguage::SetOverride(std::nullopt);
    }
};

class RussianResults : public InRussian, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RussianResults, TheResultLineIsRussianAndTheEnglishOneIsKept) {
    const ResultCase& c = GetParam();
    // Only the campaign gets a finish, at x = 14; the other modes pass NAN and are decided by a
    // death. The level and the twoPlayers flag are both set before Enter starts the match.
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}}, c.mode == Mode::Campaign ? 14.0f : NAN);
    gd->twoPlayers = c.mode == Mode::TwoPlayers;
    Enter(c.mode);
    const std::string dies = c.dies;
    if (dies == "player1") logic->Player1Stickman->Hit(kDeadly);
    if (dies == "player2") logic->Player2Stickman->Hit(kDeadly);
    if (dies == "ai")
        engine::FindObjectOfType<MyGame::EnemyController>()->GetComponent<MyGame::Stickman>()->Hit(kDeadly);
    // With nobody to kill, the fighter is moved to x = 12.9, 1.1 short of the finish, keeping its
    // height and depth. The frames below must then complete the level.
    if (dies.empty()) {
        auto* s = logic->Player1Stickman.get();
        const engine::Vector3 p = s->transform()->position();
        s->transform()->setPosition({12.9f, p.y, p.z});
    }
    Frames(30);
    ASSERT_TRUE(level->Completed());
    EXPECT_EQ(ResultText(), c.russian);
    EXPECT_EQ(ui->ResultPanel->EnglishResult(), c.english);
}

// The label becomes the end of the test's name, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Match, RussianResults,
                         ::testing::Values(ResultCase{"Win", Mode::OnePlayer, "ai", "Победа!", "You Win"},
                                           ResultCase{"Loss", Mode::OnePlayer, "player1", "Поражение",
                                                      "You Lose"},
                                           ResultCase{"FirstPlayerWins", Mode::TwoPlayers, "player2",
                                                      "Победил игрок 1", "Player 1 Wins"},
                                           ResultCase{"SecondPlayerWins", Mode::TwoPlayers, "player1",
                                                      "Победил игрок 2", "Player 2 Wins"},
                                           ResultCase{"Finish", Mode::Campaign, "", "ОТЛИЧНО!", "GOOD JOB!"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InRussian, TheLevelBadgeSpeaksThePlayersLanguage) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    // Two matches in one test: the English round fails if the badge keeps the words loaded for the
    // Russian one.
    for (const char* lang : {"RU", "EN"}) {
        engine::SystemLanguage::SetOverride(lang);
        Enter(Mode::OnePlayer);
        Frames(2);
        auto* badge = engine::FindObjectOfType<MyGame::UI::Panels::LevelNumberPanel>();
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->LevelNumberText);
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(badge->LevelNumberText->text, std::string(lang) == "RU" ? "УРОВЕНЬ 1" : "LEVEL 1");
    }
}

TEST_F(InRussian, AHeadlessReportStillSaysTheResultInEnglish) {
    MyGame::MatchRequest rq;
    rq.mode = "OnePlayer";
    rq.skins = "Plain,Ninja";
    rq.weapons = "Sword,Sword";
    rq.aiLevel = 10;
    rq.bots = true;
    nlohmann::json report;
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
    const std::string result = report["result"];
    // Either bot may win, so both results pass, but a match stopped by time fails here.
    EXPECT_TRUE(result == "You Win" || result == "You Lose") << result;
    // This test never calls Enter, so the UI manager is fetched by hand once Play has run, before
    // ResultText is asked for the panel's line.
    ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ResultText(), result) << "the panel itself was in Russian";
}

}  // namespace
