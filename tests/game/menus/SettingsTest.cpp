// The settings window: the switches write the player record at once, the language the player
// picks stays picked over the device's language from the next start on, and the vibration
// switch governs every pulse; the keys and buttons are rebound and stay so.
#include <cstdlib>

#include "MenuFixture.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputDevices.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggleSwitch.h"
#include "game/core/GameDataManager.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/VibrationManager.h"

using namespace menu_test;
using MyGame::Managers::LocalizationManager;

namespace {

// Counts the pulses that reach the device and drops both arguments, so a test can tell how many
// came but nothing else about them.
struct RecordingDevice : engine::IHapticDevice {
    void Rumble(float, std::uint32_t) override { ++pulses; }
    int pulses = 0;
};

// Fixes the device's language before the game starts and can start the game afresh in the middle
// of a test. Restart replaces the app and looks up menu, input and player again, so a test must
// not keep its own pointers to them across it.
class Settings : public MenuTest {
  protected:
    void SetUp() override {
        // The device speaks English.
        const char* old = std::getenv("LANG");
        // Copied into a string, because setenv may overwrite the storage getenv points at, and a
        // string cannot be made from null.
        savedLang = old ? old : "";
        // Tells an unset LANG from an empty one, so TearDown can unset it again rather than leave
        // it empty.
        hadLang = old != nullptr;
        setenv("LANG", "en_GB.UTF-8", 1);
        // LC_ALL and LC_MESSAGES come before LANG in the POSIX order, and an empty value counts as
        // unset, so LANG decides.
        setenv("LC_ALL", "", 1);
        setenv("LC_MESSAGES", "", 1);
        MenuTest::SetUp();
    }
    void TearDown() override {
        MenuTest::TearDown();
        if (hadLang)
            setenv("LANG", savedLang.c_str(), 1);
        else
            unsetenv("LANG");
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap("SettingsButton"));
        Settle();
        ASSERT_TRUE(On(menu->settingsPanel.get()));
    }
    // Starts the game again on the same data directory, as a player does the next day.
    void Restart() {
        // Destroyed before the new one is made: a plain assignment would build the second game
        // while the first still exists.
        app.reset();
        MyGame::GameOptions options;
        options.headless = true;
        // The same directory is what carries the player's record and preferences over; a new one
        // would turn the restart into a first start.
        options.dataDir = dir.string();
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::MainMenu));
        menu = ServiceLocator::GetService<MyGame::MainMenu>(false);
        input = app->engine().GetSystem<engine::InputSystem>();
        player = MyGame::Managers::PlayerDataManager::Instance();
        Frame();
    }
    // Gives an empty string when the button or its text is missing, so a comparison with a real
    // label fails instead of crashing. Pass under where the name alone is not enough, as the tests
    // do for BackButton.
    std::string ButtonText(const std::string& name, engine::GameObject* under = nullptr) {
        engine::GameObject* b = Find(name, under);
        auto* t = b ? b->GetComponentInChildren<engine::UIText>(true) : nullptr;
        return t ? t->text : std::string();
    }

    std::string savedLang;
    bool hadLang = false;
};

TEST_F(Settings, TheSwitchesShowAndWriteThePlayerRecord) {
    // Set before the window opens, so this row starts from off whatever the default is.
    player->Vibration = false;
    OpenSettings();
    struct Row {
        const char* name;
        bool MyGame::PlayerRecord::*field;
    };
    const Row rows[] = {{"MusicToggle", &MyGame::PlayerRecord::Music},
                        {"SoundToggle", &MyGame::PlayerRecord::Sound},
                        {"VibrationToggle", &MyGame::PlayerRecord::Vibration},
                        {"JoystickToggle", &MyGame::PlayerRecord::JoystickOnRight},
                        {"ReduceFlashingToggle", &MyGame::PlayerRecord::ReduceFlashing},
                        {"ScreenShakeToggle", &MyGame::PlayerRecord::ScreenShake},
                        {"OutlinesToggle", &MyGame::PlayerRecord::FighterOutlines},
                        {"LargeTextToggle", &MyGame::PlayerRecord::LargeText}};
    for (const Row& r : rows) {
        auto* toggle = Find<engine::UIToggleSwitch>(r.name);
        ASSERT_NE(toggle, nullptr) << r.name;
        // Taken before the tap, so the test needs no knowledge of the defaults: a stored true must
        // become false in the record and on the switch.
        const bool before = player->*(r.field);
        EXPECT_EQ(toggle->isOn(), before) << r.name << " shows the stored value";
        ASSERT_TRUE(Tap(r.name));
        EXPECT_EQ(player->*(r.field), !before) << r.name;
        EXPECT_EQ(toggle->isOn(), !before) << r.name;
    }
    ASSERT_TRUE(Tap("BackButton", menu->settingsPanel->gameObject()));
    Settle();
    EXPECT_TRUE(On(menu->mainPanel.get()));
    EXPECT_FALSE(On(menu->settingsPanel.get()));
}

TEST_F(Settings, ARebindingSurvivesARestartAndTheDefaultsComeBack) {
    using engine::Key;
    const engine::InputBindings usual;
    OpenSettings();
    ASSERT_TRUE(Tap("ControlsButton"));
    // Down and up get a frame each, so the game sees the key held in one frame and released in the
    // next.
    auto press = [&](Key k) {
        input->PushKey(k, true);
        Frame();
        input->PushKey(k, false);
        Frame();
    };
    // In the names the first digit picks the half and the second the action: Bind00 is
    // leftKeys[0], Bind11 is rightKeys[1], Bind02 is leftKeys[2].
    ASSERT_TRUE(Tap("Bind00"));  // the left-hand keys' "left"
    EXPECT_EQ(ButtonText("Bind00"), "press…");
    press(Key::J);
    EXPECT_EQ(engine::InputDevices::bindings().leftKeys[0], Key::J);
    EXPECT_EQ(ButtonText("Bind00"), "J");
    // A key another action has is exchanged, across the halves too: one key, one action.
    ASSERT_TRUE(Tap("Bind11"));  // the right-hand keys' "right"
    press(Key::J);
    // leftKeys[0] held J and rightKeys[1] held Right; giving J to the second hands Right to the
    // first.
    EXPECT_EQ(engine::InputDevices::bindings().rightKeys[1], Key::J);
    EXPECT_EQ(engine::InputDevices::bindings().leftKeys[0], Key::Right);
    // Escape leaves a binding as it was.
    ASSERT_TRUE(Tap("Bind02"));
    press(Key::Escape);
    EXPECT_EQ(engine::InputDevices::bindings().leftKeys[2], Key::W);
    ASSERT_TRUE(Tap("DeadZoneMore"));
    EXPECT_FLOAT_EQ(engine::InputDevices::bindings().deadZone, 0.25f);

    Restart();
    EXPECT_EQ(engine::InputDevices::bindings().rightKeys[1], Key::J) << "the binding was stored";
    EXPECT_EQ(engine::InputDevices::bindings().leftKeys[0], Key::Right);
    EXPECT_FLOAT_EQ(engine::InputDevices::bindings().deadZone, 0.25f);
    EXPECT_FLOAT_EQ(engine::Input::gamepadDeadZone(), 0.25f) << "and applies to the sticks";
    OpenSettings();
    ASSERT_TRUE(Tap("ControlsButton"));
    EXPECT_EQ(ButtonText("Bind11"), "J");
    ASSERT_TRUE(Tap("DefaultsButton"));
    EXPECT_EQ(engine::InputDevices::bindings(), usual);
    // The second restart shows that the reset was stored too, not just applied to the running
    // game.
    Restart();
    EXPECT_EQ(engine::InputDevices::bindings(), usual);
    EXPECT_TRUE(player->InputBindings.empty()) << "the defaults are stored as none";
}

TEST_F(Settings, TheAssistButtonsSetTheLevelOfTheNextMatches) {
    OpenSettings();
    // Going from 2 down to 0, every tap after the first has to change what the one before left.
    // Only the first entry names std::pair, which fixes the type of the list for the others.
    for (auto [name, level] :
         {std::pair{"AssistStrongButton", 2}, {"AssistLightButton", 1}, {"AssistOffButton", 0}}) {
        ASSERT_TRUE(Tap(name));
        EXPECT_EQ(player->AssistLevel, level) << name;
        EXPECT_EQ(static_cast<int>(MyGame::Managers::GameDataManager::Instance()->Assist), level) << name;
    }
}

TEST_F(Settings, ThePickedLanguageChangesTheTextsAndOutlivesTheDevicesLanguage) {
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "EN");
    EXPECT_EQ(ButtonText("CampaignButton"), "Campaign");
    OpenSettings();
    ASSERT_TRUE(Tap("RussianButton"));
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "RU");
    EXPECT_EQ(ButtonText("BackButton", menu->settingsPanel->gameObject()), "Назад")
        << "the open window changes at once";
    ASSERT_TRUE(Tap("BackButton", menu->settingsPanel->gameObject()));
    Settle();
    EXPECT_EQ(ButtonText("CampaignButton"), "Кампания") << "and the window it goes back to";
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::OnePlayer));
    Settle();
    EXPECT_EQ(menu->selectPlayersPanel->caption->text, "1 игрок");
    EXPECT_EQ(menu->player1SkinPanel->skinNameText->text, "Классика");

    Restart();
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "RU") << "the player's pick wins over the device's";
    EXPECT_EQ(engine::PreferencesStore::Current().GetString(LocalizationManager::LanguageKey), "RU");
    OpenSettings();
    // English is also the device's language, so this shows only that the new pick replaces the
    // stored RU.
    ASSERT_TRUE(Tap("EnglishButton"));
    Restart();
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "EN");
}

// Had an earlier start stored the detected language as a pick, EN would stay after LANG turns
// Russian; RU shows that detection leaves no pick behind.
TEST_F(Settings, WithoutAPickEachStartFollowsTheDevice) {
    Restart();
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "EN");
    setenv("LANG", "ru_RU.UTF-8", 1);
    Restart();
    EXPECT_EQ(LocalizationManager::Instance()->Lang(), "RU");
}

TEST_F(Settings, VibrationFollowsItsSwitch) {
    RecordingDevice device;
    auto* vibration = MyGame::Managers::VibrationManager::Instance();
    vibration->SetDevice(&device);
    player->Vibration = false;
    vibration->Vibrate(MyGame::HapticKind::HeavyImpact);
    EXPECT_EQ(device.pulses, 0);
    OpenSettings();
    ASSERT_TRUE(Tap("VibrationToggle"));
    // The count was 0 before the window opened and is 1 now, so opening it with the switch off
    // gave no pulse of its own.
    EXPECT_EQ(device.pulses, 1) << "switching it on answers with a pulse";
    vibration->Vibrate(MyGame::HapticKind::HeavyImpact);
    EXPECT_EQ(device.pulses, 2);
    // The manager was given the address of a local, so it has to let go before the test returns.
    vibration->SetDevice(nullptr);
}

}  // namespace
