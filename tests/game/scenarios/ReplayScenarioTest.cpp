// Replays on the real loop: a match with scripted human inputs, recorded as every match is, and
// played back headless and in a window of another size, must step through the very same states
// (the physics hash of every step) and give the same report; a replay this build cannot play is
// refused with its reason and the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsStateHash.h"
#include "engine/ui/Joystick.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/core/GameScenes.h"
#include "game/match/MatchReplay.h"
#include "game/match/ReplayFile.h"
#include "game/match/ReplayIdentity.h"
#include "tests/support/Probe.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sr-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// What a thumb does over a match: sweeps, jumps, and lets go now and then (a super hit).
engine::Vector2 Script(int frame, float phase) {
    if (frame % 97 > 90) return {};
    return {std::sin(frame * 0.043f + phase), std::cos(frame * 0.029f) > 0.55f ? 0.9f : 0.1f};
}

// One game with a probe that outlives scene loads: it hashes the match scene before every
// physics step and, when scripted, steers every joystick of the match.
struct Game {
    explicit Game(const fs::path& dir, uint32_t seed, bool window = false, int width = 0, int height = 0) {
        MyGame::GameOptions options;
        options.headless = !window;
        options.hiddenWindow = window;
        options.windowWidth = width;
        options.windowHeight = height;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = seed;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        ready = app->Init(error);
        EXPECT_TRUE(ready) << error;
        if (!ready) return;
        auto* o = engine::GameObject::Create("StepProbe");
        engine::DontDestroyOnLoad(o);
        auto* probe = o->AddComponent<testing_support::Probe>();
        probe->onFixedUpdate = [this](testing_support::Probe&) {
            if (engine::SceneManager::GetActiveScene().name() != MyGame::GameScenes::MainMenu)
                hashes.push_back(engine::PhysicsStateHash(engine::Engine::Current().activeScene()));
        };
        probe->onUpdate = [this](testing_support::Probe&) {
            if (scriptPhase < 0) return;
            ++scriptFrame;
            for (engine::Joystick* j : engine::FindObjectsOfType<engine::Joystick>())
                j->SetScriptedDirection(Script(scriptFrame, scriptPhase));
        };
    }
    ~Game() {
        if (app && ready) app->Quit();
        app.reset();
    }
    std::unique_ptr<MyGame::GameApp> app;
    bool ready = false;
    std::vector<uint64_t> hashes;
    float scriptPhase = -1;  // < 0: no script
    int scriptFrame = 0;
};

MyGame::MatchRequest Duel() {
    MyGame::MatchRequest rq;
    rq.mode = "OnePlayer";
    rq.level = 0;
    rq.skins = "0,1";
    rq.weapons = "Sword,Sword";
    rq.aiLevel = 4;
    rq.maxSeconds = 25;
    return rq;
}

std::vector<fs::path> Replays(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir / "replays"))
        for (const auto& f : fs::directory_iterator(dir / "replays"))
            if (f.path().extension() == ".replay") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    return files;
}

json WithoutWallClock(json report) {
    report.erase("wall_seconds");
    return report;
}

// The first step where two runs part, or -1.
long FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

class ReplayScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        recorded = TempDir();
        other = TempDir();
        // The recording: a match against the AI with a scripted thumb on the player's joystick.
        Game game(recorded, 11);
        ASSERT_TRUE(game.ready);
        game.scriptPhase = 0.3f;
        std::string error;
        ASSERT_TRUE(MyGame::MatchRunner::Play(*game.app, Duel(), report, error)) << error;
        hashes = game.hashes;
    }
    void TearDown() override {
        engine::Log::SetSink({});
        fs::remove_all(recorded);
        fs::remove_all(other);
    }
    fs::path Stored() {
        auto files = Replays(recorded);
        return files.empty() ? fs::path() : files.back();
    }
    fs::path recorded, other;
    json report;
    std::vector<uint64_t> hashes;
};

TEST_F(ReplayScenario, PlayedBackHeadlessItStepsThroughTheSameStatesAndReportsTheSame) {
    ASSERT_GT(hashes.size(), 300u);
    ASSERT_EQ(Replays(recorded).size(), 1u) << "the match was stored as it ended";
    // Another data directory, another launch seed and another thumb on the joystick: none of
    // it may reach the match played back.
    Game game(other, 999);
    ASSERT_TRUE(game.ready);
    game.scriptPhase = 2.0f;
    json again;
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::PlayReplay(*game.app, Stored().string(), again, error)) << error;
    EXPECT_EQ(FirstDifference(hashes, game.hashes), -1) << "the replay parts from the match at this step";
    EXPECT_EQ(WithoutWallClock(again), WithoutWallClock(report));
    EXPECT_TRUE(Replays(other).empty()) << "a match played back is not stored again";
}

TEST_F(ReplayScenario, PlayedBackInAWindowOfAnotherSizeItStepsThroughTheSameStates) {
    sr::test::XvfbServer xvfb;
    std::string why;
    if (!xvfb.Ensure(&why)) GTEST_SKIP() << "SKIPPED: " << why;
    Game game(other, 5, true, 800, 600);
    ASSERT_TRUE(game.ready);
    MyGame::Replays::Replay replay;
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::LoadReplay(Stored().string(), replay, error)) << error;
    const int frames = static_cast<int>(replay.header.frames);
    ASSERT_TRUE(MyGame::MatchRunner::StartReplay(*game.app, Stored().string(), error)) << error;
    // The window's own frames: its events, the game frame, the drawing.
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.app->Frame(1.0f / 60.0f));
    EXPECT_EQ(FirstDifference(hashes, game.hashes), -1) << "the replay parts from the match at this step";
    auto* replaying = MyGame::MatchReplay::Current();
    ASSERT_NE(replaying, nullptr);
    EXPECT_TRUE(replaying->ended()) << "the replay stops where the match was stored";
}

TEST_F(ReplayScenario, AReplayThisBuildCannotPlayIsRefusedAndTheGameGoesOn) {
    std::string bytes;
    {
        std::ifstream in(Stored(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 40u);
    std::string why;
    auto decoded = MyGame::Replays::Decode(bytes, why);
    ASSERT_TRUE(decoded) << why;
    MyGame::Replays::Replay foreign = *decoded;
    foreign.header.build = "0.0.1+somewhere-else";
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 7), "cut short"},
        {"a byte flipped", flipped, "damaged"},
        {"another build", MyGame::Replays::Encode(foreign), "another build"},
        {"not a replay", "{\"seed\": 1}", "not a replay"},
    };
    Game game(other, 3);
    ASSERT_TRUE(game.ready);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = other / "bad.replay";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        json out;
        EXPECT_FALSE(MyGame::MatchRunner::PlayReplay(*game.app, path.string(), out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(MyGame::MatchReplay::Armed());
    }
    // The game goes on: a match plays as if nothing had been offered.
    json played;
    std::string error;
    MyGame::MatchRequest rq = Duel();
    rq.bots = true;
    rq.maxSeconds = 5;
    EXPECT_TRUE(MyGame::MatchRunner::Play(*game.app, rq, played, error)) << error;
    EXPECT_EQ(played["frames"], 300);
}

}  // namespace
