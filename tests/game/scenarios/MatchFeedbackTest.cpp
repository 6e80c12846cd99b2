// What a match shows and sends besides the fight: damage numbers, pulses on the device, the
// pause when the window goes to the background, and the line that records the match settings.
#include <algorithm>
#include <fstream>
#include <string>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveTransfer.h"
#include "game/fighter/Stickman.h"
#include "game/hud/Popup.h"
#include "game/localisation_audio/VibrationManager.h"
#include "game/match/MatchFeedback.h"
#include "game/match/MatchStartLog.h"

using namespace match_test;
using MyGame::Stickman;

namespace {

// Counts the calls and drops their arguments, so the tests can tell how many pulses came but not
// how strong or long they were.
struct RecordingDevice : engine::IHapticDevice {
    void Rumble(float, std::uint32_t) override { ++pulses; }
    int pulses = 0;
};

class MatchFeedback : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The base SetUp has to come first, because it starts the game that the manager belongs
        // to.
        MyGame::Managers::VibrationManager::Instance()->SetDevice(&device);
    }
    void TearDown() override {
        // The device is a member of this fixture, so the manager must let go of it before the
        // fixture is destroyed. That has to happen while the engine still exists, which the base
        // TearDown ends.
        if (engine::Engine::HasCurrent()) MyGame::Managers::VibrationManager::Instance()->SetDevice(nullptr);
        MatchTest::TearDown();
    }
    Stickman* Enemy() {
        for (Stickman* s : engine::FindObjectsOfType<Stickman>())
            if (s != logic->Player1Stickman.get() && s->gameObject()->CompareTag("Enemy")) return s;
        return nullptr;
    }
    // Popups that are kept ready but not showing are expected to be missing from this list: after
    // a single hit it must hold exactly one text.
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> out;
        for (auto* p : engine::FindObjectsOfType<MyGame::UI::Popup>())
            if (auto* t = p->GetComponent<engine::UIText>()) out.push_back(t->text);
        return out;
    }
    RecordingDevice device;
};

TEST_F(MatchFeedback, EveryHitFloatsItsDamageOverTheFighter) {
    UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 4}});
    Enter(Mode::OnePlayer);
    Frames(2);
    Stickman* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    // The number shown is rounded to a whole one, so 24.6 must read -25 and not -24.
    enemy->Hit(24.6f);
    Frames(2);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"-25"});
    Seconds(1.2f);
    EXPECT_TRUE(PopupTexts().empty()) << "gone after its time";
}

TEST_F(MatchFeedback, DamageNumbersAreShownAgainRatherThanMadeAnew) {
    UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 4}});
    Enter(Mode::OnePlayer);
    Frames(2);
    Stickman* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    auto* feedback = engine::FindObjectOfType<MyGame::MatchFeedback>();
    ASSERT_NE(feedback, nullptr);
    // Walks the scene's own object list instead of searching by type, so numbers that exist
    // without being shown are counted as well.
    auto popupObjects = [] {
        int n = 0;
        for (const auto& o : engine::SceneManager::GetActiveScene().objects())
            n += o->name() == "DamagePopup" && !o->isDestroyPending();
        return n;
    };
    EXPECT_GE(popupObjects(), 2) << "numbers are made ready before the first hit";
    // A flurry of more numbers than are kept ready: all of them show, each with its own text.
    auto flurry = [&](int from) {
        // Shows nine numbers in a row and returns their objects in that order: flurry(1) gives -1
        // to -9, flurry(11) gives -11 to -19.
        std::vector<const engine::GameObject*> shown;
        for (int i = from; i < from + 9; ++i)
            shown.push_back(feedback->ShowDamage(*enemy, static_cast<float>(i)));
        Frames(2);
        return shown;
    };
    const auto shown = flurry(1);
    auto texts = PopupTexts();
    // The order in which popups are found does not matter here. Within a flurry the texts have
    // equal length, so sorting them as strings also puts them in order of size.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9"}));
    Seconds(1.2f);
    EXPECT_TRUE(PopupTexts().empty()) << "gone after their time";
    // Taken after the first flurry, when the stock has grown to what nine numbers at once need;
    // the second flurry must add nothing to it.
    const int made = popupObjects();
    EXPECT_GE(made, 9);
    // The next flurry shows the same objects again, each started over at its new text.
    auto again = flurry(11);
    EXPECT_EQ(popupObjects(), made);
    // Both lists are sorted by address, so the objects may be used again in any order as long as
    // they are the same nine.
    auto sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, sorted);
    texts = PopupTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"-11", "-12", "-13", "-14", "-15", "-16", "-17", "-18", "-19"}));
    // The earlier showing had run its full time, so an alpha near 1 proves that the fade began
    // again too.
    for (const engine::GameObject* o : again) EXPECT_GT(o->GetComponent<engine::UIText>()->color.a, 0.9f);
}

TEST_F(MatchFeedback, APlayersHitDeathAndResultPulseOnlyWithVibrationOn) {
    UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 4}});
    player->Vibration = false;
    Enter(Mode::OnePlayer);
    Frames(2);
    logic->Player1Stickman->Hit(5);
    EXPECT_EQ(device.pulses, 0) << "the switch is off";
    player->Vibration = true;
    // The switch is on by now, so a count still at 0 comes from who was hit and not from the
    // setting.
    Enemy()->Hit(5);
    EXPECT_EQ(device.pulses, 0) << "a hit the player deals does not pulse";
    logic->Player1Stickman->Hit(5);
    EXPECT_EQ(device.pulses, 1) << "a hit taken";
    // This one blow has to add three pulses to the one already counted, 1 + 3 = 4.
    logic->Player1Stickman->Hit(10000);
    Seconds(4);
    ASSERT_TRUE(level->Completed());
    EXPECT_EQ(device.pulses, 4) << "the first hit, the fatal hit, the death and the result";
}

TEST_F(MatchFeedback, AWindowInTheBackgroundPausesTheMatchAndSavesExceptOnline) {
    // Counts on across both modes, 41 and then 42, so the online pass cannot succeed on the record
    // saved by the first.
    int fights = 40;
    for (Mode mode : {Mode::OnePlayer, Mode::Online}) {
        UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 4}});
        Enter(mode);
        Frames(2);
        player->FightsPlayed = ++fights;  // a change the stored record does not have yet
        app->engine().SetApplicationPaused(true);
        EXPECT_EQ(level->Paused(), mode != Mode::Online) << static_cast<int>(mode);
        // What is on disk now is what a player who never comes back keeps.
        const auto exported = dir / "exported.json";
        ASSERT_TRUE(MyGame::SaveTransfer::ExportSave(exported.string(), dir).ok);
        std::ifstream in(exported);
        EXPECT_EQ(nlohmann::json::parse(in)["FightsPlayed"], fights) << static_cast<int>(mode);
        app->engine().SetApplicationPaused(false);
        EXPECT_EQ(level->Paused(), mode != Mode::Online) << "it waits for the player to resume";
        // The next pass should begin with a running match.
        if (level->Paused()) level->Unpause();
    }
}

TEST_F(MatchFeedback, TheMatchStartWritesItsSettingsAsOneLine) {
    std::vector<std::string> infos;
    // Replaces the fixture's sink, which drops info lines such as the one looked for here. It
    // refers to the local list, so it is removed before the list goes away.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { infos.emplace_back(line); });
    UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 4}});
    // The values differ from each other, so a setting written into the wrong field is noticed.
    gd->Player1SelectedSkin = 2;
    gd->Player2SelectedWeapon = 3;
    gd->AILevel = 6;
    Enter(Mode::OnePlayer);
    Frames(1);
    engine::Log::SetSink({});
    int found = 0;
    for (const std::string& l : infos) {
        auto at = l.find(MyGame::MatchStartLog::Prefix);
        if (at == std::string::npos) continue;
        ++found;
        // All that follows the prefix must be one JSON document, as parse throws on anything left
        // over.
        auto j = nlohmann::json::parse(l.substr(at + std::string(MyGame::MatchStartLog::Prefix).size()));
        EXPECT_EQ(j["mode"], "OnePlayer");
        EXPECT_EQ(j["skins"][0], 2);
        EXPECT_EQ(j["weapons"][1], 3);
        EXPECT_EQ(j["aiLevel"], 6);
        EXPECT_EQ(j["level"], 0);
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
