// The game as a player meets it: the executable in a real window on a private X server, a fresh
// data directory, the country lookup answered by a local server. Synthetic clicks (consent
// first, for a listed country) and, on another fresh start, keys alone (an unlisted country is
// not asked) lead from the menu into the first frame of a match in each of the five modes; the
// match settings each path wrote are read from the line the match start logs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::LocalHttpServer;

constexpr const char* MatchStart = "match start: ";

std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One run of the game in its window.
class Game {
  public:
    Game(const fs::path& dataDir, const fs::path& contentDir, const fs::path& log) : log_(log) {
        pid_ = fork();
        if (pid_ == 0) {
            const std::string cmd = "exec '" SR_EXE "' --data-dir '" + dataDir.string() +
                                    "' --content-dir '" + contentDir.string() + "' > '" + log.string() +
                                    "' 2>&1";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Game() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(100ms);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    // The window's id once it is mapped, empty after `seconds`.
    std::string Window(double seconds = 15) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
            std::string id =
                Shell("xdotool search --onlyvisible --name 'Stick Rumble' 2>/dev/null | head -1");
            while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
            if (!id.empty()) return window_ = id;
        }
        return {};
    }
    // A click at a point of the 1280x720 window (view pixels).
    void Click(double x, double y) {
        Shell("xdotool mousemove --window " + window_ + " " + std::to_string(int(x)) + " " +
              std::to_string(int(y)) + " click 1");
    }
    void Key(const std::string& keys) {
        Shell("xdotool windowfocus --sync " + window_ + " 2>/dev/null; xdotool key --delay 120 " + keys);
    }
    // Whether the game's log holds `line` `count` times within `seconds`: what the game says it
    // shows (a menu window at the end of its transition, the consent question, the menu itself).
    bool Said(const std::string& line, int count = 1, double seconds = 60) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(20ms)) {
            const std::string text = ReadFile(log_);
            int seen = 0;
            for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++seen;
            if (seen >= count) return true;
        }
        return false;
    }
    // The settings of the match once its first frame ran, or a null object.
    nlohmann::json MatchSettings(double seconds) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
            const std::string text = ReadFile(log_);
            auto at = text.find(MatchStart);
            if (at == std::string::npos) continue;
            auto eol = text.find('\n', at);
            if (eol == std::string::npos) continue;
            auto j = nlohmann::json::parse(
                text.substr(at + std::strlen(MatchStart), eol - at - std::strlen(MatchStart)), nullptr,
                false);
            if (!j.is_discarded()) return j;
        }
        return {};
    }
    std::string Log() const { return ReadFile(log_); }

  private:
    pid_t pid_ = -1;
    fs::path log_;
    std::string window_;
};

// Canvas points (1920x1080, y up from the bottom) in the 1280x720 window.
double X(double canvasX) {
    return canvasX * 720.0 / 1080.0;
}
double Y(double canvasY) {
    return 720.0 - canvasY * 720.0 / 1080.0;
}

// Where the menu's controls are, in canvas units (as the menu scene lays them out).
struct Point {
    double x, y;
};
constexpr Point ModeButton(int mode) {
    return {330, 540 + 200 - 140.0 * mode};
}
constexpr Point PlayButton{1920 - 238, 104};
constexpr Point RandomLevelButton{1920 - 338, 104};
constexpr Point FirstCampaignLevel{380, 540};
constexpr Point ConsentYes{960 - 250, 540 - 140};
constexpr Point ConsentContinue{960, 540 - 100};

const char* const Modes[] = {"Campaign", "OnePlayer", "TwoPlayers", "Online", "Survival"};

class MenuWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        if (std::system("command -v xdotool > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        if (!xvfb.Ensure(&reason)) GTEST_SKIP() << reason;
        root = fs::temp_directory_path() / ("sr_menu_window_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        if (!root.empty()) fs::remove_all(root);
    }
    // The game's content with the country lookup pointed at `server`.
    fs::path ContentFor(const LocalHttpServer& server, const std::string& name) {
        fs::path content = root / ("content_" + name);
        fs::copy(std::getenv("SR_CONTENT_DIR"), content, fs::copy_options::recursive);
        nlohmann::json consent = nlohmann::json::parse(ReadFile(content / "settings/consent.json"));
        consent["lookupUrl"] = server.Url("/json");
        std::ofstream(content / "settings/consent.json") << consent.dump(2);
        return content;
    }
    void ExpectSettings(const nlohmann::json& j, int mode, const std::string& path) {
        ASSERT_TRUE(j.is_object()) << path << " " << Modes[mode] << ": no match started";
        EXPECT_EQ(j["mode"], Modes[mode]) << path;
        switch (mode) {
            case 0:
                EXPECT_EQ(j["level"], 0) << path << ": the first campaign level";
                break;
            case 1:
            case 2:
                EXPECT_EQ(j["randomAILevel"], false) << path << ": the AI level panel's choice";
                EXPECT_EQ(j["twoPlayers"], mode == 2) << path;
                break;
            default:
                EXPECT_EQ(j["randomAILevel"], true) << path;
                EXPECT_GE(j["weapons"][0].get<int>(), 1) << path << ": a concrete weapon for player 1";
                break;
        }
    }

    sr::test::XvfbServer xvfb;
    fs::path root;
};

TEST_F(MenuWindow, ClicksAndKeysLeadFromAFreshStartIntoEveryMode) {
    LocalHttpServer listed(LocalHttpServer::Mode::Answer, LocalHttpServer::Reply(200, R"({"country":"DE"})"));
    LocalHttpServer unlisted(LocalHttpServer::Mode::Answer,
                             LocalHttpServer::Reply(200, R"({"country":"US"})"));
    const fs::path clicksContent = ContentFor(listed, "listed");
    const fs::path keysContent = ContentFor(unlisted, "unlisted");
    const fs::path clicksData = root / "data_clicks", keysData = root / "data_keys";

    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(Modes[mode]);
        {  // Mouse clicks; the first start answers the consent question.
            Game game(clicksData, clicksContent, root / ("clicks_" + std::to_string(mode) + ".log"));
            ASSERT_FALSE(game.Window().empty()) << "no window: " << game.Log();
            if (mode == 0) {
                ASSERT_TRUE(game.Said("consent: asking")) << game.Log();
                game.Click(X(ConsentYes.x), Y(ConsentYes.y));
                ASSERT_TRUE(game.Said("consent: answered")) << game.Log();
                game.Click(X(ConsentContinue.x), Y(ConsentContinue.y));
            }
            ASSERT_TRUE(game.Said("menu: ready")) << game.Log();
            game.Click(X(ModeButton(mode).x), Y(ModeButton(mode).y));
            ASSERT_TRUE(game.Said("menu: SelectPlayersPanel shown")) << game.Log();
            game.Click(X(PlayButton.x), Y(PlayButton.y));
            if (mode == 0) {
                ASSERT_TRUE(game.Said("menu: CampaignPanel shown")) << game.Log();
                game.Click(X(FirstCampaignLevel.x), Y(FirstCampaignLevel.y));
            }
            if (mode == 1 || mode == 2) {
                ASSERT_TRUE(game.Said("menu: SelectLevelPanel shown")) << game.Log();
                game.Click(X(RandomLevelButton.x), Y(RandomLevelButton.y));
            }
            ExpectSettings(game.MatchSettings(mode == 3 ? 10 : 5), mode, "clicks");
        }
        {  // Keys alone; the unlisted country is not asked for consent.
            Game game(keysData, keysContent, root / ("keys_" + std::to_string(mode) + ".log"));
            ASSERT_FALSE(game.Window().empty()) << "no window: " << game.Log();
            ASSERT_TRUE(game.Said("menu: ready")) << game.Log();
            std::string keys;
            for (int i = 0; i < mode; ++i) keys += "Down ";
            game.Key(keys + "Return");
            ASSERT_TRUE(game.Said("menu: SelectPlayersPanel shown")) << game.Log();
            game.Key("Return");  // play
            if (mode <= 2) {     // the first level
                ASSERT_TRUE(
                    game.Said(mode == 0 ? "menu: CampaignPanel shown" : "menu: SelectLevelPanel shown"))
                    << game.Log();
                game.Key("Return");
            }
            ExpectSettings(game.MatchSettings(mode == 3 ? 10 : 5), mode, "keys");
        }
    }
    EXPECT_NE(listed.Requests().size(), 0u) << "the listed country was looked up";
    EXPECT_NE(unlisted.Requests().size(), 0u);
}

}  // namespace
