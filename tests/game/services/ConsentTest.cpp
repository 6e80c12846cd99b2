/*
 * Runs the consent scene against a real HTTP server on the local machine and a preferences store
 * in a temporary directory, then checks which scene is active, which panel is shown, what was
 * stored and what was logged. The fixture registers a two-scene build list whose first scene
 * copies the fixture's url, codes and timeoutSeconds into a GDPR component. A test therefore sets
 * those fields first and calls RunConsent afterwards. The two ConsentSettingsFile tests stand
 * apart: they load settings without an engine, one from the default source and one from a file
 * written on the spot.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "engine/platform/UrlOpener.h"
#include "game/services/ConsentSettings.h"
#include "game/services/GDPR.h"
#include "support/LocalHttpServer.h"

using testing_support::LocalHttpServer;
using Utilities::ConsentSettings;
using Utilities::GDPR;

namespace {

// The country is pasted between the quotes as it is, without JSON escaping, so it must not contain
// quotes or backslashes. CountryReply("DE") yields a body with "country":"DE" between the city and
// org fields.
std::string CountryReply(const std::string& country) {
    return LocalHttpServer::Reply(200, R"({"ip":"203.0.113.7","city":"Somewhere","country":")" + country +
                                           R"(","org":"AS64500 Example"})");
}

class ConsentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string, and
        // the same string holds the finished directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-consent-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());
        // The sink writes into this fixture's logs, so TearDown has to take it out again before
        // the fixture goes away. It is installed before the engine is made, which lets it catch
        // lines logged during start-up too.
        engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line) { logs.emplace_back(line); });
        eng = std::make_unique<engine::Engine>();
        engine::Time::setFixedDeltaTime(1.0f);
        // RunConsent loads index 0, so Consent has to stay first. MainMenu is empty: it is just a
        // destination whose name the tests can look for.
        engine::SceneManager::SetBuildList({
            {"Consent", [this](engine::Scene& scene) { BuildConsent(scene); }},
            {"MainMenu", [](engine::Scene&) {}},
        });
    }
    // The order matters. The engine goes first, while the store and the sink its objects may use
    // still exist; the current-store pointer is cleared before the store it points to is
    // destroyed; the directory is removed last, when nothing here uses it any more.
    void TearDown() override {
        eng.reset();
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }

    // Runs again whenever scene 0 is loaded, so after a second RunConsent in one test the refs
    // point at the newest objects, not at those of the earlier run.
    void BuildConsent(engine::Scene& scene) {
        auto* root = engine::GameObject::CreateIn(scene, "Consent");
        panelQ = engine::GameObject::Create("PanelQ", root->transform());
        panelY = engine::GameObject::Create("PanelY", root->transform());
        panelN = engine::GameObject::Create("PanelN", root->transform());
        gdpr = root->AddComponent<GDPR>();
        gdpr->PanelQ = panelQ;
        gdpr->PanelY = panelY;
        gdpr->PanelN = panelN;
        // These three values are copied at load time. Changing url, codes or timeoutSeconds after
        // RunConsent has started does not reach this component.
        gdpr->linq = url;
        gdpr->Codes = codes;
        gdpr->lookupTimeoutSeconds = timeoutSeconds;
        gdpr->privacyPolicyUrl = "https://privacy.example/policy";
        // Replaces the launching of a browser with a recording. The last argument of the command
        // is the address, and returning true reports a successful launch.
        gdpr->SetUrlOpener(engine::UrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        }));
    }

    // Starts the consent scene and runs frames until the lookup has been decided: the question is
    // shown or another scene is active. The lookup runs on a real worker thread, hence the wall clock.
    void RunConsent() {
        eng->LoadSceneNow(0);
        eng->Tick(1.0f / 60.0f);  // Start hides the panels and sends the request
        // Ten seconds is longer than the lookup timeouts used here (5 and 1), so a silent server
        // runs into the component's own timeout first. If the deadline does pass, the loop merely
        // ends and the checks in the test report the wrong state.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && ActiveScene() == "Consent" &&
               !(gdpr && panelQ && panelQ->activeSelf())) {
            eng->Tick(1.0f / 60.0f);
            // Frames run much faster than real time, so the pause gives the worker thread time to
            // finish without thousands of idle ticks.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 5; ++i) eng->Tick(1.0f / 60.0f);  // nothing more may happen by itself
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Counts lines, not occurrences: a line adds one if it contains the text at all, even when the
    // text appears in it twice.
    int CountLogs(const std::string& part) const {
        int n = 0;
        for (auto& l : logs) n += l.find(part) != std::string::npos;
        return n;
    }

    std::string url;
    std::vector<std::string> codes{"DE", "FR"};
    int timeoutSeconds = 5;

    std::filesystem::path dir;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> logs;
    std::vector<std::string> opened;
    engine::Ref<GDPR> gdpr;
    engine::Ref<engine::GameObject> panelQ, panelY, panelN;
};

TEST_F(ConsentTest, ListedCountryAsksAndAcceptingStoresOneAtOnce) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, CountryReply("DE"));
    url = server.Url("/json");
    RunConsent();

    // Fatal on purpose: the lines below dereference the panels and the component, which belong to
    // the consent scene.
    ASSERT_EQ(ActiveScene(), "Consent");
    EXPECT_TRUE(panelQ->activeSelf());
    EXPECT_FALSE(panelY->activeSelf());
    EXPECT_FALSE(panelN->activeSelf());
    EXPECT_EQ(gdpr->_return, "DE");
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The space after
    // the path rules out a longer path that merely begins with /json.
    EXPECT_EQ(server.Requests()[0].rfind("GET /json ", 0), 0u) << server.Requests()[0];
    EXPECT_FALSE(store->HasKey("GDPR")) << "nothing is stored before an answer";

    gdpr->LearnMore();
    EXPECT_EQ(opened, std::vector<std::string>{"https://privacy.example/policy"});

    gdpr->OpenY();
    EXPECT_TRUE(panelY->activeSelf());
    // A second store opened on the same directory has to read what is on disk, so a value held
    // only in the memory of the first store would fail here. The default of -1 tells a missing key
    // from a stored 0.
    EXPECT_EQ(engine::PreferencesStore(dir).GetInt("GDPR", -1), 1) << "saved to disk at once";
    // Gives a scene change that might have been requested by OpenY a frame to happen, so the check
    // below would notice it.
    eng->Tick(1.0f / 60.0f);
    EXPECT_EQ(ActiveScene(), "Consent") << "the menu opens only through StartGame";
    gdpr->StartGame();
    eng->Tick(1.0f / 60.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(ConsentTest, DecliningStoresZeroAndShowsTheDeclinedPanel) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, CountryReply("FR"));
    url = server.Url();
    RunConsent();
    ASSERT_TRUE(panelQ->activeSelf());
    gdpr->OpenN();
    EXPECT_TRUE(panelN->activeSelf());
    EXPECT_FALSE(panelY->activeSelf());
    // Declining is a stored 0, not an absent key; with the default of -1 the two cannot be
    // confused.
    EXPECT_EQ(engine::PreferencesStore(dir).GetInt("GDPR", -1), 0);
    EXPECT_EQ(ActiveScene(), "Consent");
}

TEST_F(ConsentTest, EveryOtherReplyGoesOnToTheMenuWithoutStoringAnything) {
    struct Case {
        const char* name;
        std::string reply;  // empty: no server at all (refused connection)
        // Null means that the log is not checked for this case, not that it has to stay empty.
        const char* logged;
    };
    // The replies are chosen so that one thing at a time is wrong. The 503 reply, for example,
    // carries the listed code DE in a valid body, so it reaches the menu only if the status is
    // respected; "de" differs from the listed "DE" in case alone.
    const Case cases[] = {
        {"unlisted country", CountryReply("US"), nullptr},
        {"codes are case-sensitive", CountryReply("de"), nullptr},
        {"empty reply", LocalHttpServer::Reply(200, ""), nullptr},
        {"error status", LocalHttpServer::Reply(503, R"({"country":"DE"})"), "country lookup"},
        {"not JSON", LocalHttpServer::Reply(200, "<html>rate limited</html>"), "not a JSON object"},
        {"JSON but not an object", LocalHttpServer::Reply(200, R"(["DE"])"), "not a JSON object"},
        {"no country", LocalHttpServer::Reply(200, R"({"ip":"203.0.113.7"})"), "no string \"country\""},
        {"country not a string", LocalHttpServer::Reply(200, R"({"country":49})"), "no string \"country\""},
        {"refused connection", "", "country lookup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LocalHttpServer> server;
        if (c.reply.empty()) {
            url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
        } else {
            server = std::make_unique<LocalHttpServer>(LocalHttpServer::Mode::Answer, c.reply);
            url = server->Url();
        }
        // The engine, store and log are shared by all the cases, so lines from the previous case
        // must go before this one is counted. The store needs no reset as long as the HasKey check
        // holds.
        logs.clear();
        RunConsent();
        EXPECT_EQ(ActiveScene(), "MainMenu");
        EXPECT_FALSE(store->HasKey("GDPR"));
        // One request shows that the menu was reached through a lookup and not by skipping it. The
        // refused connection has no server to ask.
        if (server) {
            EXPECT_EQ(server->Requests().size(), 1u);
        }
        if (c.logged) {
            EXPECT_EQ(CountLogs(c.logged), 1) << "one line";
        }
    }
}

TEST_F(ConsentTest, ServerThatNeverAnswersTimesOutAndStartsTheGame) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent, "");
    url = server.Url();
    // Must be set before RunConsent. One second keeps the wait short and well inside the
    // ten-second deadline.
    timeoutSeconds = 1;
    RunConsent();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(store->HasKey("GDPR"));
}

TEST_F(ConsentTest, StoredAnswerOrNoCodesNeverAsk) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, CountryReply("DE"));
    url = server.Url();

    // Stores 0 rather than 1 to show that the presence of an answer decides, not its value: a
    // player who declined is not asked again either.
    store->SetInt("GDPR", 0);
    RunConsent();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(server.Requests().empty()) << "a stored answer skips the lookup";

    store->DeleteKey("GDPR");
    // With an empty list the lookup is still sent, but the DE in the reply matches nothing. The
    // total of one request below belongs to this second run, as the first sent none.
    codes.clear();
    RunConsent();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(ConsentSettingsFile, ShippedSettingsHaveAPlainLookupAddressCodesAndAnOpenablePolicy) {
    ConsentSettings s = ConsentSettings::LoadDefault();
    EXPECT_EQ(s.lookupUrl.rfind("http://", 0), 0u) << s.lookupUrl;
    EXPECT_EQ(s.lookupTimeoutSeconds, 5);
    EXPECT_GT(s.countryCodes.size(), 20u);
    EXPECT_TRUE(engine::UrlOpener::IsAllowedUrl(s.privacyPolicyUrl)) << s.privacyPolicyUrl;
}

TEST(ConsentSettingsFile, BadFieldsAreLoggedWithFileAndFieldAndKeepTheirDefaults) {
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it has to be removed before the test returns.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    // The process id keeps test programs running at the same time from sharing this file.
    auto path = std::filesystem::temp_directory_path() /
                ("sr-consent-settings-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Load reads it. It holds three bad values: a number for the address, a
    // timeout of 0 and a number among the codes.
    std::ofstream(path) << R"({"lookupUrl": 7, "lookupTimeoutSeconds": 0, "countryCodes": ["DE", 3, "FR"],
                               "privacyPolicyUrl": "https://p.example/"})";
    ConsentSettings s = ConsentSettings::Load(path.string());
    ConsentSettings missing = ConsentSettings::Load(path.string() + ".absent");
    std::filesystem::remove(path);
    engine::Log::SetSink({});

    EXPECT_EQ(s.lookupUrl, "");
    EXPECT_EQ(s.lookupTimeoutSeconds, 5);
    // The bad element is dropped alone; the codes before and after it are kept in order.
    EXPECT_EQ(s.countryCodes, (std::vector<std::string>{"DE", "FR"}));
    EXPECT_EQ(s.privacyPolicyUrl, "https://p.example/");
    EXPECT_TRUE(missing.countryCodes.empty());
    // Three bad values plus one absent file make four lines. The assertion is fatal because the
    // lines are indexed next.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(path.string() + ": field 'lookupUrl'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("field 'lookupTimeoutSeconds'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("field 'countryCodes[1]'"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find(".absent: cannot open"), std::string::npos) << lines[3];
}

}  // namespace
