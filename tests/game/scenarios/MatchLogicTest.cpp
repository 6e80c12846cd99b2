// The match logic in the real match scenes: placeholder replacement, joysticks, tints, the
// camera on deaths, results by mode, unlocking, boosters and the count-down freeze.
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Joystick.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Weapon.h"

using namespace match_test;
using MyGame::EnemyController;
using MyGame::PlayerController;
using MyGame::Stickman;
using Booster = MyGame::Managers::GameLogicManager::BoosterType;

namespace {

// One hit of this size kills any fighter used here, whatever its health; a health booster gives
// back 100.
constexpr float kDeadly = 10000;

// The order matters: P2 comes before E1, so a walk that stops at P2 never reaches the enemy.
const std::vector<Placeholder> kTwoPlayersAndAnEnemy = {
    {"P1", "Player", -6}, {"P2", "Player", 6}, {"E1", "Enemy", 14}};

// This panel is not asked directly whether it is on, as the boosters panel is; the window
// component on its object is.
engine::UIWindow* KillsWindow(MyGame::Managers::UIManager* ui) {
    return ui->KillsCounterPanel->GetComponent<engine::UIWindow>();
}

// Looks at the joystick's own switch, so a hidden parent would not count as a hidden joystick.
bool JoystickShown(MyGame::Managers::UIManager* ui, size_t i) {
    return ui->joys[i]->gameObject()->activeSelf();
}

// ---- placeholders ---------------------------------------------------------------------

struct WalkCase {
    const char* label;
    bool twoPlayers;
    bool secondHuman;    // P2 becomes player 2
    bool enemyReplaced;  // E1 becomes an AI fighter
};
// gtest finds this by the type of its argument and prints the label for a failing case instead of
// the raw bytes of the struct. The other case types below do the same.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.label;
}

// MatchTest is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class PlaceholderWalk : public MatchTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PlaceholderWalk, ASecondPlayerPlaceholderStopsTheWalkInAOnePersonMatch) {
    const WalkCase& c = GetParam();
    UseLevel(kTwoPlayersAndAnEnemy);
    // Fighters are created while the match scene loads, so settings like this one must be in place
    // before Enter.
    gd->twoPlayers = c.twoPlayers;
    Enter(Mode::Survival);

    EXPECT_EQ(Live("P1"), nullptr);
    EXPECT_EQ(Live("P2"), nullptr) << "the second \"Player\" placeholder is removed either way";
    ASSERT_TRUE(logic->Player1Stickman);
    // The fighter takes the placeholder's place. The margin allows for the frame that Enter has
    // already run.
    EXPECT_NEAR(logic->Player1Stickman->transform()->position().x, -6, 0.5f);
    EXPECT_EQ(static_cast<bool>(logic->player2), c.secondHuman);
    EXPECT_EQ(logic->playersAlive, c.secondHuman ? 2 : 1);
    EXPECT_EQ(CountLive<PlayerController>(), c.secondHuman ? 2 : 1);
    // The point between the players averages over the humans alone, so it has one entry in a
    // one-person match even though the level names two.
    EXPECT_EQ(logic->targetBetweenPlayers->transforms.size(), c.secondHuman ? 2u : 1u);

    engine::GameObject* enemy = Live("E1");
    // With one person the walk ends at P2 and E1 is still there under its own name. With two it
    // goes on, and E1 gives way to an AI fighter.
    EXPECT_EQ(enemy == nullptr, c.enemyReplaced);
    if (enemy) {
        EXPECT_EQ(enemy->GetComponent<EnemyController>(), nullptr)
            << "the placeholder after the stop stays as it is";
        EXPECT_EQ(enemy->GetComponent<PlayerController>(), nullptr);
    }
    EXPECT_EQ(CountLive<EnemyController>(), c.enemyReplaced ? 1 : 0);
}

// The label becomes the end of the test's name, so it has to be unique within the suite and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Match, PlaceholderWalk,
                         ::testing::Values(WalkCase{"OnePerson", false, false, false},
                                           WalkCase{"TwoPeople", true, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MatchTest, ReplacedFightersGetTheirSideAndTheSelectedWeapons) {
    // The crate is built from the same fighter template as the others and differs only in its tag,
    // so the tag alone must decide who is replaced.
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}, {"E2", "Enemy", 12}, {"Crate", "Untagged", 20}});
    gd->Player1SelectedWeapon = 2;
    // The AI side takes player 2's selection. It differs from player 1's weapon, so a mix-up would
    // show in the indexes below.
    gd->Player2SelectedWeapon = 1;
    gd->AILevel = 7;
    Enter(Mode::OnePlayer);

    ASSERT_TRUE(logic->Player1Stickman);
    Stickman* p1 = logic->Player1Stickman.get();
    EXPECT_EQ(p1->weaponIndex, 2);
    EXPECT_FALSE(p1->SecondPlayer);
    EXPECT_FLOAT_EQ(p1->TimeToSuperJump, static_cast<float>(logic->timeToSuperjump));
    EXPECT_TRUE(p1->CompareTag("Player"));

    auto ais = engine::FindObjectsOfType<EnemyController>();
    ASSERT_EQ(ais.size(), 2u);
    for (EnemyController* ai : ais) {
        EXPECT_EQ(ai->AILevel, 7);
        EXPECT_EQ(ai->targetTag, "Player");
        auto* s = ai->GetComponent<Stickman>();
        ASSERT_NE(s, nullptr);
        // An AI fighter counts as the second side, though no second person plays.
        EXPECT_TRUE(s->SecondPlayer);
        EXPECT_EQ(s->weaponIndex, 1);
        EXPECT_TRUE(ai->CompareTag("Enemy"));
        EXPECT_EQ(ai->gameObject()->layer(), engine::LayerMask::NameToLayer("Enemy"));
    }
    engine::GameObject* crate = Live("Crate");
    ASSERT_NE(crate, nullptr) << "a fighter of neither side is left alone";
    EXPECT_EQ(crate->GetComponent<EnemyController>(), nullptr);
    // One player, two AI fighters and the crate make four. The list has to be built after the
    // replacement, or it would still speak of the placeholders.
    EXPECT_EQ(logic->stickmen.size(), 4u) << "refreshed after the replacement";
}

// Every active object of a fighter's body, root first; its weapons are on their own layers.
std::vector<engine::GameObject*> WholeFighter(engine::GameObject* root) {
    // Goes down the tree with its own stack. Skipping an inactive object or a weapon slot also
    // skips all that hangs below it, because its children are never pushed.
    std::vector<engine::GameObject*> all, stack{root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->GetComponent<MyGame::WeaponSlot>()) continue;
        all.push_back(o);
        for (engine::Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
    }
    return all;
}

TEST_F(MatchTest, FightersTheLevelKeepsAreWhollyOnTheirSide) {
    // A level file names the side on the placeholder's root only; its limbs come from the
    // fighter template on "Default", which the opponents' own weapons would strike.
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}, {"E2", "Enemy", 12, "Stickman_Robot"}});
    Enter(Mode::Campaign);
    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    int kept = 0;
    for (const char* name : {"E1", "E2"}) {
        engine::GameObject* enemy = Live(name);
        ASSERT_NE(enemy, nullptr) << name << ": campaign opponents come as the level has them";
        ++kept;
        auto parts = WholeFighter(enemy);
        // Without this, a walk that ended at the root would let the loop below pass with hardly
        // anything checked.
        EXPECT_GT(parts.size(), 10u);
        for (engine::GameObject* o : parts) {
            EXPECT_TRUE(o->CompareTag("Enemy")) << name << "/" << o->name();
            EXPECT_EQ(o->layer(), enemyLayer) << name << "/" << o->name();
        }
    }
    EXPECT_EQ(kept, 2);
    // The player's fighter was created anew instead of kept, and its limbs must have moved to the
    // side's layer just the same.
    for (engine::GameObject* o : WholeFighter(logic->Player1Stickman->gameObject()))
        EXPECT_EQ(o->layer(), engine::LayerMask::NameToLayer("Player")) << o->name();
}

// ---- joysticks ------------------------------------------------------------------------

struct JoyCase {
    const char* label;
    bool twoPlayers;
    bool joystickOnRight;
    // An index into the interface's joysticks, where 0 is the left one and 1 the right one.
    size_t player1Joystick;
    bool leftShown;
    bool rightShown;
};
void PrintTo(const JoyCase& c, std::ostream* os) {
    *os << c.label;
}

class Joysticks : public MatchTest, public ::testing::WithParamInterface<JoyCase> {};

// Player 1 answers to WASD and the first gamepad wherever the joystick is drawn, player 2 to
// the arrows and the second gamepad; a joystick nobody uses is not shown.
TEST_P(Joysticks, PlayerOneTakesTheJoystickOfTheSettingAndKeepsItsKeys) {
    const JoyCase& c = GetParam();
    UseLevel({{"P1", "Player", -6}, {"P2", "Player", 6}});
    gd->twoPlayers = c.twoPlayers;
    player->JoystickOnRight = c.joystickOnRight;
    Enter(Mode::Survival);

    ASSERT_TRUE(logic->player1);
    EXPECT_EQ(logic->player1->Joystick.get(), ui->joys[c.player1Joystick].get());
    EXPECT_EQ(JoystickShown(ui, 0), c.leftShown);
    EXPECT_EQ(JoystickShown(ui, 1), c.rightShown);
    // When one person plays on the right this is joystick 1, yet the keys are still those of
    // player 1: they go with the person and not with the place on the screen.
    EXPECT_EQ(logic->player1->Joystick->keys, engine::JoystickKeys::Player1);
    if (c.twoPlayers) {
        ASSERT_TRUE(logic->player2);
        // With two people the sides are fixed, player 1 on joystick 0 and player 2 on joystick 1.
        EXPECT_EQ(logic->player2->Joystick.get(), ui->joys[1].get());
        EXPECT_EQ(logic->player2->Joystick->keys, engine::JoystickKeys::Player2);
    }
}

// The last case asks for the right side and still expects joystick 0 for player 1, because the
// setting is for a single person.
INSTANTIATE_TEST_SUITE_P(Match, Joysticks,
                         ::testing::Values(JoyCase{"OnePersonRight", false, true, 1, false, true},
                                           JoyCase{"OnePersonLeft", false, false, 0, true, false},
                                           JoyCase{"TwoPeopleIgnoreTheSetting", true, true, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- tints ----------------------------------------------------------------------------

struct TintCase {
    const char* label;
    Mode mode;
    bool twoPlayers;
    int skin1, skin2;
    // Tinted means the side's colour from the game data; otherwise the skin's own colour must be
    // left as it is.
    bool player1Tinted, player2Tinted;
};
void PrintTo(const TintCase& c, std::ostream* os) {
    *os << c.label;
}

class Tints : public MatchTest, public ::testing::WithParamInterface<TintCase> {};

// The colour the skin's own template carries, before any tint.
engine::Color TemplateColor(MyGame::Managers::GameDataManager* gd, int skin) {
    // A skin without a template, or a template without a ragdoll, counts as black. An index
    // outside the list throws.
    auto* tpl = gd->SkinsData.Skins.at(static_cast<size_t>(skin)).PrefabTemplate();
    return tpl && tpl->GetComponent<MyGame::Ragdoll>() ? tpl->GetComponent<MyGame::Ragdoll>()->bodyColor
                                                       : engine::Color::black();
}

TEST_P(Tints, SkinZeroIsTintedForHumansAndEveryAiWearsTheEnemyColour) {
    const TintCase& c = GetParam();
    // Survival takes its second person from another "Player" placeholder. The other modes here use
    // an "Enemy" one, which becomes an AI fighter against one person and player 2 in a duel.
    UseLevel({{"P1", "Player", -6},
              {c.mode == Mode::Survival ? "P2" : "E1", c.mode == Mode::Survival ? "Player" : "Enemy", 6}});
    gd->twoPlayers = c.twoPlayers;
    gd->Player1SelectedSkin = c.skin1;
    gd->Player2SelectedSkin = c.skin2;
    // If a skin already had the colour of the tint, the checks below could not tell a tinted
    // fighter from an untinted one.
    ASSERT_NE(TemplateColor(gd, c.skin1), gd->PlayerColor);
    ASSERT_NE(TemplateColor(gd, c.skin2), gd->EnemyColor);
    Enter(c.mode);

    ASSERT_TRUE(logic->Player1Stickman);
    const MyGame::Ragdoll* r1 = logic->Player1Stickman->GetComponent<MyGame::Ragdoll>();
    EXPECT_EQ(r1->bodyColor, c.player1Tinted ? gd->PlayerColor : TemplateColor(gd, c.skin1));

    // Against an AI there is no second human, so the fighter is found through its controller. The
    // level has a single enemy, which leaves no doubt about which one is meant.
    Stickman* other = logic->Player2Stickman.get();
    if (!other)
        for (EnemyController* ai : engine::FindObjectsOfType<EnemyController>())
            other = ai->GetComponent<Stickman>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetComponent<MyGame::Ragdoll>()->bodyColor,
              c.player2Tinted ? gd->EnemyColor : TemplateColor(gd, c.skin2));
    // Against an AI this is still player 1's ragdoll, so creating an AI fighter must not replace
    // it.
    EXPECT_EQ(logic->playerRagdoll.get(),
              logic->Player2Stickman ? other->GetComponent<MyGame::Ragdoll>() : r1)
        << "the ragdoll of the human fighter created last";
}

// The second case shows the difference between the sides: skin 2 keeps its own colour on a person,
// while skin 3 is painted over on an AI.
INSTANTIATE_TEST_SUITE_P(
    Match, Tints,
    ::testing::Values(TintCase{"PlainPlayerAgainstAi", Mode::OnePlayer, false, 0, 0, true, true},
                      TintCase{"SkinnedPlayerAgainstSkinnedAi", Mode::OnePlayer, false, 2, 3, false, true},
                      TintCase{"TwoPeoplePlain", Mode::Survival, true, 0, 0, true, true},
                      TintCase{"TwoPeopleSkinned", Mode::Survival, true, 1, 4, false, false},
                      TintCase{"DuelSecondSkinned", Mode::TwoPlayers, true, 0, 5, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- deaths: the camera and the campaign going on -------------------------------------

struct SurvivorCase {
    const char* label;
    bool firstDies;  // player 1 dies first, else player 2
};
void PrintTo(const SurvivorCase& c, std::ostream* os) {
    *os << c.label;
}

class Survivor : public MatchTest, public ::testing::WithParamInterface<SurvivorCase> {};

// The first death must hand the camera to the survivor and leave the match running; the second
// must end it as a loss. Both orders are played, so neither player is treated as the main one.
TEST_P(Survivor, TheCameraFollowsTheLivingPlayerAndTheCampaignGoesOn) {
    UseLevel({{"P1", "Player", -6}, {"P2", "Player", 6}});
    gd->twoPlayers = true;
    Enter(Mode::Campaign);
    ASSERT_TRUE(logic->Player1Stickman && logic->Player2Stickman);
    EXPECT_EQ(follow->target(), logic->targetBetweenPlayers->transform())
        << "two people: the point between them";

    Stickman* dying = GetParam().firstDies ? logic->Player1Stickman.get() : logic->Player2Stickman.get();
    Stickman* living = GetParam().firstDies ? logic->Player2Stickman.get() : logic->Player1Stickman.get();
    // Two people always use joystick 0 for player 1 and joystick 1 for player 2, so 1 - dyingJoy
    // is the survivor's.
    size_t dyingJoy = GetParam().firstDies ? 0 : 1;
    dying->Hit(kDeadly);
    Frames(2);

    EXPECT_EQ(follow->target(), living->transform());
    // The smallest zoom is set anew when the camera goes over to one fighter, so that a lone
    // survivor is not shown too close.
    EXPECT_FLOAT_EQ(follow->minOrthoSize, 10);
    EXPECT_EQ(logic->playersAlive, 1);
    EXPECT_FALSE(level->Completed());
    EXPECT_FALSE(level->Failed());
    EXPECT_FALSE(JoystickShown(ui, dyingJoy)) << "the dead player's joystick goes";
    EXPECT_TRUE(JoystickShown(ui, 1 - dyingJoy));
    EXPECT_EQ(logic->Kills(), 0) << "a human death is no kill";

    living->Hit(kDeadly);
    Frames(2);
    EXPECT_TRUE(level->Failed());
    // A failed level is also a completed one, so code that asks only for Completed cannot tell a
    // loss from a win.
    EXPECT_TRUE(level->Completed());
    EXPECT_EQ(ResultText(), "You Lose");
    // With nobody left alive the camera must not hold on to a fallen fighter as its target.
    EXPECT_EQ(follow->target(), nullptr);
    EXPECT_FALSE(JoystickShown(ui, 1 - dyingJoy));
}

INSTANTIATE_TEST_SUITE_P(Match, Survivor,
                         ::testing::Values(SurvivorCase{"SecondDiesFirst", false},
                                           SurvivorCase{"FirstDiesFirst", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- camera at the start --------------------------------------------------------------

struct CameraCase {
    const char* label;
    Mode mode;
    bool twoPlayers;
    float maxOrthoSize;  // < 0: the camera's own default is kept
    bool between;        // aims at the point between the players, else at player 1
};
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.label;
}

class StartCamera : public MatchTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(StartCamera, TheCameraFramesThePlayersAndWakesAMomentLater) {
    const CameraCase& c = GetParam();
    UseLevel(
        {{"P1", "Player", -6},
         {c.mode == Mode::TwoPlayers ? "E1" : "P2", c.mode == Mode::TwoPlayers ? "Enemy" : "Player", 6}});
    gd->twoPlayers = c.twoPlayers;
    // Read from a fresh component, so the case that keeps the zoom goes on working when the
    // default is changed.
    const float defaultMax = MyGame::Camera2DFollow().maxOrthoSize;
    Enter(c.mode);
    // Infinity is a real expected value here, and it compares equal to itself.
    EXPECT_FLOAT_EQ(follow->maxOrthoSize, c.maxOrthoSize < 0 ? defaultMax : c.maxOrthoSize);
    ASSERT_TRUE(logic->Player1Stickman);
    EXPECT_EQ(follow->target(),
              c.between ? logic->targetBetweenPlayers->transform() : logic->Player1Stickman->transform());
    // Enter has run a single frame, so the camera is still asleep. Twelve frames later, after 0.2
    // s, it must be following.
    EXPECT_FALSE(follow->Active());
    Seconds(0.2f);
    EXPECT_TRUE(follow->Active());
}

// Stands for no upper limit: two people may move apart as far as they like and the view still has
// to hold both.
constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(Match, StartCamera,
                         ::testing::Values(CameraCase{"CampaignAlone", Mode::Campaign, false, 8, false},
                                           CameraCase{"SurvivalAlone", Mode::Survival, false, 8, false},
                                           CameraCase{"OnePlayerKeepsItsZoom", Mode::OnePlayer, false, -1,
                                                      false},
                                           CameraCase{"SurvivalTogether", Mode::Survival, true, kInf, true},
                                           CameraCase{"Duel", Mode::TwoPlayers, true, kInf, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- campaign progress ----------------------------------------------------------------

// Puts a fighter's whole body at a new x, as if it had walked there.
void MoveFighterTo(Stickman* s, float x) {
    // Changes x alone. Height and depth stay as they are, so the fighter is neither dropped from
    // above nor pushed into the floor.
    engine::Vector3 p = s->transform()->position();
    s->transform()->setPosition({x, p.y, p.z});
}

TEST_F(MatchTest, ProgressFollowsThePlayerNearestTheFinish) {
    UseLevel({{"P1", "Player", -6}, {"P2", "Player", -10}}, 14);
    gd->twoPlayers = true;
    Enter(Mode::Campaign);
    ASSERT_TRUE(logic->finish);
    ASSERT_TRUE(logic->levelProgressBar);
    // The finish is at 14 and player 1 at -6, which makes 20. Player 2 starts at -10, 24 away, and
    // must not be the measure.
    EXPECT_NEAR(logic->startDistanceToFinish, 20, 0.01f) << "measured from player 1";
    Frames(1);
    // The nearer player is still 20 away, so progress is 1 - 20 / 20 = 0.
    EXPECT_NEAR(logic->levelProgressBar->CurrentValue(), 0, 0.01f);

    MoveFighterTo(logic->Player2Stickman.get(), 4);
    Frames(1);
    // The position is read again, since physics may shift the fighter during the frame. At exactly
    // 4 the distance is 10 and the progress 1 - 10 / 20 = 0.5.
    const float x2 = logic->Player2Stickman->transform()->position().x;
    ASSERT_GT(x2, 0) << "the move held";
    EXPECT_NEAR(logic->levelProgressBar->CurrentValue(), 1 - std::fabs(14 - x2) / 20, 0.01f)
        << "the second player is nearer";

    // A fallen fighter still counts as long as its object exists.
    logic->Player2Stickman->Hit(kDeadly);
    Frames(1);
    EXPECT_LE(logic->minDistanceToFinish, logic->player1DistanceToFinish);
    // Player 2 is dead by now but still nearer than player 1, so its distance has to remain the
    // smallest.
    EXPECT_EQ(logic->minDistanceToFinish, logic->player2DistanceToFinish);
}

TEST_F(MatchTest, ASideThatNeverExistedNeverCountsTowardTheFinish) {
    UseLevel({{"P1", "Player", -6}}, 14);
    Enter(Mode::Campaign);
    MoveFighterTo(logic->Player1Stickman.get(), 9);
    Frames(1);
    // An absent player is infinitely far away, so it can never win the comparison for the smallest
    // distance. A value of 0 would fill the bar at once.
    EXPECT_EQ(logic->player2DistanceToFinish, std::numeric_limits<float>::infinity());
    const float x1 = logic->Player1Stickman->transform()->position().x;
    EXPECT_NEAR(logic->levelProgressBar->CurrentValue(), 1 - std::fabs(14 - x1) / 20, 0.01f);
    // The check above would also hold for a fighter thrown back to the start. At 9 the distance is
    // 5 and the progress 0.75, so more than half proves that the move counted.
    EXPECT_GT(logic->levelProgressBar->CurrentValue(), 0.5f);
}

TEST_F(MatchTest, ReachingTheFinishFillsTheBarAndIsReportedOnce) {
    UseLevel({{"P1", "Player", -6}}, 14);
    Enter(Mode::Campaign);
    Frames(1);
    // The trigger is 1.5 wide around 14 and begins at 13.25, so the root stops 0.35 short of it
    // and a limb has to touch the line.
    MoveFighterTo(logic->Player1Stickman.get(), 12.9f);  // the hand side of the trigger
    Frames(30);
    ASSERT_TRUE(level->Completed());
    EXPECT_EQ(ResultText(), "GOOD JOB!");
    // By distance alone the bar would stand near 1 - 1.1 / 20 = 0.945, so reaching the line must
    // set it to full.
    EXPECT_FLOAT_EQ(logic->levelProgressBar->CurrentValue(), 1.0f);
    Frames(30);  // the fighter stumbling on past the line changes nothing
    EXPECT_FLOAT_EQ(logic->levelProgressBar->CurrentValue(), 1.0f);

    int completed = 0, wins = 0;
    // The file holds one JSON object per line, so each line is parsed by itself.
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["event"] == "LevelCompleted") {
            ++completed;
            EXPECT_EQ(e["params"]["mode"], "Campaign");
            EXPECT_EQ(e["params"]["level"], gd->CampaignLevelsData.Levels.at(0).name);
            EXPECT_EQ(e["params"]["result"], "Win");
        }
        if (e["event"] == "DesignEvent" && e["params"]["id"] == "Win_Campaign_level") ++wins;
    }
    // The 30 extra frames near the line gave the trigger time to fire again, yet there must be one
    // report of each kind.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(wins, 1);
}

// ---- results --------------------------------------------------------------------------

// Records the lifecycle's result events in order.
struct ResultLog {
    // The level manager must exist already, so this is created after Enter. The subscribed lambdas
    // keep a pointer to this object, which therefore has to stay in place for as long as results
    // can come.
    explicit ResultLog(MyGame::Managers::LevelManager* level) {
        level->LevelFailed.Subscribe([this] { events.push_back("Failed"); });
        level->LevelCompleted.Subscribe(
            [this](int stars) { events.push_back("Completed:" + std::to_string(stars)); });
    }
    std::vector<std::string> events;
};

TEST_F(MatchTest, TheLastHumanDyingInSurvivalLosesAfterAnyNumberOfKills) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 10}, {"E2", "Enemy", 20}});
    ASSERT_GE(player->CampaignLevelsLocked.size(), 2u);
    // The next level is locked beforehand, because an unlock by mistake could not be seen on a
    // level that was open already.
    player->CampaignLevelsLocked[1] = true;
    Enter(Mode::Survival);
    ResultLog log(level);
    ASSERT_TRUE(KillsWindow(ui)->IsOn()) << "survival counts kills";

    auto ais = engine::FindObjectsOfType<EnemyController>();
    ASSERT_EQ(ais.size(), 2u);
    for (EnemyController* ai : ais) ai->GetComponent<Stickman>()->Hit(kDeadly);
    Frames(2);
    EXPECT_EQ(logic->Kills(), 2);
    EXPECT_EQ(ui->KillsCounterPanel->CounterText->text, MyGame::UI::Panels::KillsCounterPanel::Format(2));
    // Both opponents are dead, and in OnePlayer the first of these deaths would have ended the
    // match.
    EXPECT_TRUE(log.events.empty()) << "AI deaths never end a survival match";

    // Taken before the blow, since the body moves as it falls and the camera is later compared
    // with this spot.
    const engine::Vector3 at = logic->Player1Stickman->transform()->position();
    logic->Player1Stickman->Hit(kDeadly);
    // No frame runs between the blow and this check, so the result is raised inside Hit itself.
    // The failure is reported before the completion, which carries 0 stars.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Failed", "Completed:0"}));
    EXPECT_EQ(ResultText(), "You Lose");
    EXPECT_TRUE(player->CampaignLevelsLocked[1]) << "a loss unlocks nothing";
    EXPECT_EQ(follow->target(), nullptr);
    Seconds(0.5f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f) << "slow motion over the last death";
    // Time for the camera to travel; it has no target any more and still has to end up over the
    // fallen fighter.
    Seconds(2);
    engine::Vector3 cam = follow->transform()->position();
    EXPECT_NEAR(cam.x, at.x, 1.0f) << "the camera moves to the fallen fighter";
    EXPECT_FLOAT_EQ(cam.z, -10) << "keeping its depth";
}

TEST_F(MatchTest, TheFirstAiDeathWinsAndLaterDeathsAreIgnored) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 10}, {"E2", "Enemy", 20}});
    Enter(Mode::OnePlayer);
    ResultLog log(level);
    auto ais = engine::FindObjectsOfType<EnemyController>();
    ASSERT_EQ(ais.size(), 2u);

    ais[0]->GetComponent<Stickman>()->Hit(kDeadly);
    // The win comes while the second opponent is still alive: one AI death is enough in this mode.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Completed:3"}));
    EXPECT_EQ(ResultText(), "You Win");
    EXPECT_EQ(logic->Kills(), 1);

    ais[1]->GetComponent<Stickman>()->Hit(kDeadly);
    // The player's own death would be a loss in a running match. After the win it must change
    // neither the result nor the text.
    logic->Player1Stickman->Hit(kDeadly);
    Frames(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Completed:3"})) << "the level is already completed";
    EXPECT_EQ(ResultText(), "You Win");
    EXPECT_EQ(logic->Kills(), 1);
    EXPECT_FALSE(level->Failed());
}

struct DuelCase {
    const char* label;
    bool secondDies;
    const char* result;
    // Stars are given from player 1's point of view: 3 when it wins, 0 when player 2 does.
    int stars;
};
void PrintTo(const DuelCase& c, std::ostream* os) {
    *os << c.label;
}

class Duel : public MatchTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(Duel, TheFirstDeathDecidesTheDuel) {
    const DuelCase& c = GetParam();
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    gd->twoPlayers = true;
    Enter(Mode::TwoPlayers);
    ResultLog log(level);
    ASSERT_TRUE(logic->player2 && logic->Player2Stickman);
    EXPECT_TRUE(logic->Player2Stickman->SecondPlayer);
    // Player 2 comes from the enemy placeholder and keeps that tag although a person controls it,
    // so the tag does not tell an AI from a human.
    EXPECT_TRUE(logic->Player2Stickman->CompareTag("Enemy"));
    EXPECT_EQ(logic->playersAlive, 2);
    EXPECT_EQ(CountLive<EnemyController>(), 0) << "no AI in a duel";

    (c.secondDies ? logic->Player2Stickman : logic->Player1Stickman)->Hit(kDeadly);
    (c.secondDies ? logic->Player1Stickman : logic->Player2Stickman)->Hit(kDeadly);
    // Both fighters were hit without a frame in between, so the second death comes in the same
    // frame and still must add no event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Completed:" + std::to_string(c.stars)}));
    EXPECT_EQ(ResultText(), c.result);
    EXPECT_EQ(logic->Kills(), 0);
    // A duel won by player 2 gives 0 stars but is not a failed level, unlike a lost campaign.
    EXPECT_FALSE(level->Failed());
}

INSTANTIATE_TEST_SUITE_P(Match, Duel,
                         ::testing::Values(DuelCase{"SecondDies", true, "Player 1 Wins", 3},
                                           DuelCase{"FirstDies", false, "Player 2 Wins", 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- unlocking ------------------------------------------------------------------------

struct UnlockCase {
    const char* label;
    bool lastLevel;
    int stars;
    bool nextUnlocked;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.label;
}

class Unlock : public MatchTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, OnlyACampaignWinUnlocksTheNextLevel) {
    const UnlockCase& c = GetParam();
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    const int count = gd->CampaignLevelsData.Count();
    ASSERT_GE(count, 2);
    // The last-level case does not start at level 0, so the other entries have to lead to the test
    // level as well.
    for (auto& l : gd->CampaignLevelsData.Levels) l.scenePrefab = "Test_Level";
    // Must come after UseLevel, which sets the current level back to 0.
    player->CurrentCampaignLevel = c.lastLevel ? count - 1 : 0;
    // Starts at 1, so the first level keeps its state and all later ones are locked, which makes
    // any unlock visible.
    for (size_t i = 1; i < player->CampaignLevelsLocked.size(); ++i) player->CampaignLevelsLocked[i] = true;
    const std::vector<bool> before = player->CampaignLevelsLocked;
    Enter(Mode::Campaign);

    level->CompleteLevel(c.stars);  // as the finish line (3) or a loss (0) does
    std::vector<bool> expected = before;
    // After a win on the last level there is no next entry to open. Comparing whole lists also
    // catches a wrong level being unlocked.
    if (c.nextUnlocked) expected[static_cast<size_t>(player->CurrentCampaignLevel + 1)] = false;
    EXPECT_EQ(player->CampaignLevelsLocked, expected);
}

INSTANTIATE_TEST_SUITE_P(Match, Unlock,
                         ::testing::Values(UnlockCase{"WinUnlocksNext", false, 3, true},
                                           UnlockCase{"LossUnlocksNothing", false, 0, false},
                                           UnlockCase{"WinOnTheLastLevel", true, 3, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The AI is the one that dies here, so it is player 1 who wins. A win outside the campaign must
// leave the list of locked levels as it was.
TEST_F(MatchTest, AnAiWinOutsideTheCampaignUnlocksNothing) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    for (size_t i = 1; i < player->CampaignLevelsLocked.size(); ++i) player->CampaignLevelsLocked[i] = true;
    const std::vector<bool> before = player->CampaignLevelsLocked;
    Enter(Mode::OnePlayer);
    engine::FindObjectOfType<EnemyController>()->GetComponent<Stickman>()->Hit(kDeadly);
    ASSERT_EQ(ResultText(), "You Win");
    EXPECT_EQ(player->CampaignLevelsLocked, before);
}

// ---- boosters -------------------------------------------------------------------------

class Boosters : public MatchTest {
  protected:
    void EnterWithTwoPlayers() {
        UseLevel({{"P1", "Player", -6}, {"P2", "Player", 6}});
        gd->twoPlayers = true;
        Enter(Mode::Survival);
        ASSERT_TRUE(logic->Player1Stickman && logic->Player2Stickman);
        // The subscription has to follow Enter, which loads the scene and fetches the match logic
        // it belongs to.
        logic->BoosterUsed.Subscribe([this](int b) { used.push_back(b); });
    }
    // A fighter may come without a shield object, which counts as not shielded.
    static bool Shielded(Stickman* s) { return s->Shield && s->Shield->activeSelf(); }
    // Booster numbers in the order of use. The tests below expect 0 for health, 1 for the shield
    // and 2 for the arrows.
    std::vector<int> used;
};

TEST_F(Boosters, TheShieldCoversBothPlayersForTenSeconds) {
    EnterWithTwoPlayers();
    Stickman* p1 = logic->Player1Stickman.get();
    Stickman* p2 = logic->Player2Stickman.get();
    ASSERT_TRUE(p1->Shield && p2->Shield);
    ASSERT_FALSE(Shielded(p1) || Shielded(p2));

    logic->SelectedBooster = static_cast<int>(Booster::Shield);
    logic->UseBooster();
    Frames(1);  // the booster comes in the match's next Update
    EXPECT_EQ(used, std::vector<int>{1});
    EXPECT_TRUE(Shielded(p1));
    EXPECT_TRUE(Shielded(p2));
    // 588 frames later the shield must still be there, and after 24 more it must be gone, so its
    // end lies between about 9.8 and 10.2 s.
    Seconds(9.8f);
    EXPECT_TRUE(Shielded(p1) && Shielded(p2));
    Seconds(0.4f);
    EXPECT_FALSE(Shielded(p1));
    EXPECT_FALSE(Shielded(p2));
}

TEST_F(Boosters, HealthHealsEveryPlayerFighterThatStillExistsDeadOrAlive) {
    EnterWithTwoPlayers();
    Stickman* p1 = logic->Player1Stickman.get();
    Stickman* p2 = logic->Player2Stickman.get();
    std::vector<std::pair<Stickman*, float>> heals;
    p1->Healed.Subscribe([&](Stickman* s, float hp) { heals.emplace_back(s, hp); });
    p2->Healed.Subscribe([&](Stickman* s, float hp) { heals.emplace_back(s, hp); });
    p1->Hit(30);
    p2->Hit(kDeadly);
    Frames(1);

    logic->SelectedBooster = static_cast<int>(Booster::Health);
    logic->UseBooster();
    Frames(1);  // the booster comes in the match's next Update
    // Player 1 had lost only 30, but the event carries the full 100 of the booster and not the
    // amount that was missing.
    EXPECT_EQ(heals, (std::vector<std::pair<Stickman*, float>>{{p1, 100.0f}, {p2, 100.0f}}));
    EXPECT_FALSE(p2->IsAlive()) << "healing does not revive";
    EXPECT_TRUE(p1->IsAlive());
    EXPECT_EQ(used, std::vector<int>{0});

    // A fighter whose object is gone is skipped.
    engine::Destroy(p2->gameObject());
    Frames(1);
    // The reference has to turn empty once the object is destroyed, since this is how the booster
    // can tell a dead fighter from one that is gone.
    ASSERT_FALSE(logic->Player2Stickman);
    heals.clear();
    // Health is still the selected booster, so it is used a second time without choosing it again.
    logic->UseBooster();
    Frames(1);  // the booster comes in the match's next Update
    EXPECT_EQ(heals, (std::vector<std::pair<Stickman*, float>>{{p1, 100.0f}}));
}

TEST_F(Boosters, ArrowsComeWithTheView) {
    EnterWithTwoPlayers();
    logic->SelectedBooster = static_cast<int>(Booster::Arrows);
    logic->UseBooster();
    Frames(1);  // the booster comes in the match's next Update
    EXPECT_EQ(used, std::vector<int>{2});
    engine::Transform* camera = follow->transform();
    bool found = false;
    // Part of the name is enough, as the created object may carry more than the template's name.
    for (engine::Transform* c : camera->children())
        if (c->gameObject()->name().find(logic->arrowsBoosterPrefab) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "the arrows are created under the camera";
}

// ---- count-down -----------------------------------------------------------------------

// Every fighter's main body kinematic and every weapon inactive, or the opposite.
::testing::AssertionResult AllFrozen(bool frozen) {
    int fighters = 0, weapons = 0;
    for (Stickman* s : engine::FindObjectsOfType<Stickman>()) {
        // A replaced placeholder may still be found before it is removed, and it must not decide
        // the result.
        if (s->gameObject()->isDestroyPending()) continue;
        ++fighters;
        auto* body = s->GetComponent<engine::Rigidbody2D>();
        if (!body) return ::testing::AssertionFailure() << s->gameObject()->name() << " has no main body";
        if (body->isKinematic() != frozen)
            return ::testing::AssertionFailure()
                   << s->gameObject()->name() << " body kinematic " << body->isKinematic();
        for (MyGame::WeaponSlot* w : {s->leftWeapon.get(), s->rightWeapon.get()}) {
            // A hand may be empty, and an empty hand is not counted as a weapon.
            if (!w) continue;
            ++weapons;
            // A weapon has to be the opposite of frozen, so equal values are the mismatch.
            if (w->Active() == frozen)
                return ::testing::AssertionFailure()
                       << s->gameObject()->name() << " weapon active " << w->Active();
        }
    }
    // A scene without fighters or weapons fails, or the check would pass without having looked at
    // anything.
    if (fighters == 0 || weapons == 0)
        return ::testing::AssertionFailure() << fighters << " fighters, " << weapons << " weapons";
    return ::testing::AssertionSuccess();
}

TEST_F(MatchTest, TheCountDownFreezesEveryFighterAndItsWeaponsUntilItEnds) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}, {"E2", "Enemy", 12}});
    gd->Player1SelectedWeapon = 2;  // a sword each: something to switch off
    gd->Player2SelectedWeapon = 2;
    Enter(Mode::OnePlayer);
    Frames(2);
    EXPECT_TRUE(AllFrozen(true));
    // Read while the fighter is frozen. Two seconds of falling would move it far beyond the margin
    // of a thousandth.
    const float y = logic->Player1Stickman->transform()->position().y;
    Seconds(2);
    EXPECT_TRUE(AllFrozen(true));
    EXPECT_NEAR(logic->Player1Stickman->transform()->position().y, y, 1e-3f)
        << "a frozen fighter does not fall";
    // With the frames before it this makes about 4.5 s since the match was entered, by which time
    // the count-down has to be over.
    Seconds(2.5f);
    EXPECT_TRUE(AllFrozen(false));
    EXPECT_FALSE(ui->BoostersPanel->IsOn()) << "boosters are offered in the campaign only";
}

TEST_F(MatchTest, TheCampaignOffersBoostersWhenTheCountDownEnds) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    // At least one fighter needs a weapon, because AllFrozen fails when it finds none.
    gd->Player1SelectedWeapon = 2;
    Enter(Mode::Campaign);
    EXPECT_FALSE(ui->BoostersPanel->IsOn());
    EXPECT_TRUE(ui->LevelProgressPanel->IsOn());
    EXPECT_FALSE(KillsWindow(ui)->IsOn());
    // Start and end are called directly, so the test sees what each of them does without waiting
    // for the clock.
    logic->OnCountStart();
    EXPECT_TRUE(AllFrozen(true));
    logic->OnCountEnd();
    EXPECT_TRUE(AllFrozen(false));
    EXPECT_TRUE(ui->BoostersPanel->IsOn());
    // The kept opponent has no AI controller of its own from the match, unlike the fighters
    // created for a placeholder in OnePlayer.
    EXPECT_EQ(engine::FindObjectsOfType<EnemyController>().size(), 0u)
        << "campaign opponents come with the level";
}

}  // namespace
