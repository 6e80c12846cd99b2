/*
 * Plays through the consent screen from country lookup to main menu, using a local HTTP server and
 * a temporary preferences store. Loading scene 0 builds the screen and starts the lookup; ticking
 * the engine lets the reply arrive, after which the question panel appears. Tests answer by button
 * or by key, then check the stored "GDPR" value, the panels and the active scene. The server and
 * timeout are read when the scene is built, so a test that changes them must do so before loading
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/common/PanelFocus.h"
#include "game/services/ActivityIndicator.h"
#include "game/services/ConsentScene.h"
#include "game/services/GDPR.h"
#include "support/LocalHttpServer.h"

using testing_support::LocalHttpServer;
using Utilities::ConsentScene;
using Utilities::GDPR;

namespace {

// The real consent screen, built from the shipped word table, against a local lookup service.
class ConsentSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-consent-view-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Installed before the engine and scene exist, so the screen reads and writes this
        // temporary store from the start.
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());
        // Keeps only lines above Info, so an empty `logs` means that the run produced no warnings
        // or errors.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logs.emplace_back(line);
        });
        eng = std::make_unique<engine::Engine>();
        input = eng->AddSystem(std::make_unique<engine::InputSystem>());
        engine::Time::setFixedDeltaTime(1.0f);
        // The reply names DE, which is also the one code in `countryCodes` below, so by default
        // the lookup leads to the question.
        server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Answer,
                                                   LocalHttpServer::Reply(200, R"({"country":"DE"})"));
        engine::SceneManager::SetBuildList({
            {"Start",
             [this](engine::Scene& scene) {
                 // Runs at scene load, not here, so it picks up whatever `server` and
                 // `lookupTimeout` hold by then.
                 Utilities::ConsentSettings settings;
                 settings.lookupUrl = server->Url();
                 settings.countryCodes = {"DE"};
                 settings.privacyPolicyUrl = "https://privacy.example/policy";
                 settings.lookupTimeoutSeconds = lookupTimeout;
                 gdpr = ConsentScene::Build(scene, settings);
                 // Records the last argument, the address, and reports success, so no browser is
                 // started.
                 gdpr->SetUrlOpener(engine::UrlOpener([this](const std::vector<std::string>& argv) {
                     opened.push_back(argv.back());
                     return true;
                 }));
             }},
            {"MainMenu", [](engine::Scene&) {}},
        });
    }
    void TearDown() override {
        // The engine goes first, while the server, store and log sink that its scene uses still
        // exist.
        eng.reset();
        server.reset();
        engine::SystemLanguage::SetOverride(std::nullopt);
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        // The sink captures this fixture, so it must not stay installed after the test.
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }

    void ShowQuestion() {
        eng->LoadSceneNow(0);
        eng->Tick(1.0f / 60.0f);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reply comes over a real socket, so the loop has to let real time pass as well as
        // tick the engine. The ten-second deadline turns a missing reply into a failure instead of
        // a hang.
        while (std::chrono::steady_clock::now() < deadline && !gdpr->PanelQ->activeSelf()) {
            eng->Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(gdpr->PanelQ->activeSelf());
    }
    // The text objects are named after their word-table keys. A missing one gives "<no key>" text,
    // so the comparison fails with a readable message instead of a crash.
    static std::string TextOf(const char* key) {
        engine::GameObject* obj = engine::GameObject::Find(key);
        return obj ? obj->GetComponent<engine::UIText>()->text : "<no " + std::string(key) + ">";
    }
    // Clicks the component directly, without the input system; the keyboard test covers real
    // input.
    static void Press(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << name;
        obj->GetComponent<engine::UIButton>()->Click();
    }

    // Down and up each get a tick, so the same key can be pressed again by the next Tap.
    void Tap(engine::Key k) {
        input->PushKey(k, true);
        eng->Tick(1.0f / 60.0f);
        input->PushKey(k, false);
        eng->Tick(1.0f / 60.0f);
    }
    static std::string Focused() {
        auto* focus = engine::GameObject::Find("GDPR")->GetComponent<MyGame::UI::PanelFocus>();
        return focus && focus->visible() && focus->focused() ? focus->focused()->name() : "<none>";
    }

    std::filesystem::path dir;
    engine::InputSystem* input = nullptr;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<LocalHttpServer> server;
    std::vector<std::string> logs;
    std::vector<std::string> opened;
    engine::Ref<GDPR> gdpr;
    int lookupTimeout = 5;
};

TEST_F(ConsentSceneTest, QuestionInEnglishThenYesStoresOneAndContinueOpensTheMenu) {
    engine::SystemLanguage::SetOverride("EN");
    ShowQuestion();
    EXPECT_EQ(TextOf("consent_question_3"), "Do you agree to the processing of your personal data?");
    EXPECT_EQ(TextOf("consent_yes"), "Yes");
    EXPECT_FALSE(gdpr->PanelY->activeSelf());

    Press("consent_learn_more_link");
    EXPECT_EQ(opened, std::vector<std::string>{"https://privacy.example/policy"});

    Press("consent_yes_button");
    // The default of -1 separates "nothing stored" from a stored 0, which means declined.
    EXPECT_EQ(store->GetInt("GDPR", -1), 1);
    EXPECT_TRUE(gdpr->PanelY->activeSelf());
    EXPECT_FALSE(gdpr->PanelN->activeSelf());
    EXPECT_EQ(TextOf("consent_accepted"), "Thank you! Your consent has been saved.");

    Press("consent_continue_button");  // the accepted panel's: the declined one is hidden
    eng->Tick(1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// A lookup service that keeps the game waiting: the screen shows a moving activity ring on its
// backdrop, not a still, empty screen, and takes it away when the wait is over.
TEST_F(ConsentSceneTest, ASlowLookupShowsTheActivityRingUntilItEnds) {
    // The silent server accepts no conclusion but the timeout, which is cut to 1 s to keep the
    // test short.
    server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Silent, "");
    lookupTimeout = 1;
    eng->LoadSceneNow(0);
    eng->Tick(1.0f / 60.0f);
    ASSERT_TRUE(gdpr->Waiting);
    EXPECT_TRUE(gdpr->Waiting->activeInHierarchy());
    EXPECT_FALSE(gdpr->PanelQ->activeSelf());
    auto* ring = gdpr->Waiting->GetComponent<Utilities::ActivityIndicator>();
    ASSERT_NE(ring, nullptr);
    ASSERT_FALSE(ring->dots.empty());
    std::vector<int> leads;
    // Forty ticks are about 0.67 s of game time, less than the timeout. Only changes of the
    // leading dot are recorded, so three entries mean that it moved at least twice.
    for (int i = 0; i < 40; ++i) {
        eng->Tick(1.0f / 60.0f);
        if (leads.empty() || leads.back() != ring->LeadDot()) leads.push_back(ring->LeadDot());
    }
    EXPECT_GE(leads.size(), 3u) << "the ring turns";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Without a reply the country stays unknown, and the game goes to the menu without asking.
    while (std::chrono::steady_clock::now() < deadline &&
           engine::SceneManager::GetActiveScene().name() != "MainMenu") {
        eng->Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu") << "no reply: the game starts";
}

TEST_F(ConsentSceneTest, TheRingGoesWhenTheQuestionComes) {
    ShowQuestion();
    EXPECT_FALSE(gdpr->Waiting->activeSelf());
}

TEST_F(ConsentSceneTest, RussianDeviceShowsTheRussianQuestionAndNoStoresZero) {
    engine::SystemLanguage::SetOverride("RU");
    ShowQuestion();
    EXPECT_EQ(TextOf("consent_question_3"), "Вы согласны на обработку персональных данных?");
    EXPECT_EQ(TextOf("consent_no"), "Нет");
    Press("consent_no_button");
    // A second store opened on the same directory sees only what is on disk, so this proves that
    // the answer was saved at once and not just held in memory.
    EXPECT_EQ(engine::PreferencesStore(dir).GetInt("GDPR", -1), 0);
    EXPECT_TRUE(gdpr->PanelN->activeSelf());
    EXPECT_EQ(TextOf("consent_declined"), "Ваш выбор сохранён. Можно играть как обычно.");
}

// Keys alone answer the question: the first key only shows the focus (a stray Enter answers
// nothing), Tab and the arrows go round the buttons, Space or Enter presses, and the answer's
// panel takes the focus on to its button.
TEST_F(ConsentSceneTest, KeysMoveTheFocusRoundTheButtonsAndAnswer) {
    using engine::Key;
    ShowQuestion();
    EXPECT_EQ(Focused(), "<none>");
    Tap(Key::Return);
    // The order from here is yes, no, link, then yes again; Shift+Tab and Left walk it backwards.
    EXPECT_EQ(Focused(), "consent_yes_button");
    EXPECT_FALSE(store->HasKey("GDPR")) << "the first key answers nothing";
    EXPECT_TRUE(engine::GameObject::Find("FocusHalo")->activeInHierarchy());
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "consent_no_button");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "consent_learn_more_link");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "consent_yes_button") << "round to the first";
    // Shift is held across the whole Tap, so both of its ticks see the modifier.
    input->PushKey(Key::LeftShift, true);
    Tap(Key::Tab);
    input->PushKey(Key::LeftShift, false);
    EXPECT_EQ(Focused(), "consent_learn_more_link") << "Shift+Tab goes back";
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "consent_no_button");
    // The focus has been on the link twice by now; only pressing it may open the policy.
    EXPECT_TRUE(opened.empty());

    Tap(Key::Space);
    EXPECT_EQ(store->GetInt("GDPR", -1), 0);
    ASSERT_TRUE(gdpr->PanelN->activeSelf());
    // One more tick lets the focus notice that the answer's panel has replaced the question.
    eng->Tick(1.0f / 60.0f);
    EXPECT_EQ(Focused(), "consent_continue_button");
    EXPECT_EQ(engine::GameObject::Find("FocusHalo")->transform()->parent(), gdpr->PanelN->transform())
        << "the halo is drawn in the panel in front";
    Tap(Key::Return);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

}  // namespace
