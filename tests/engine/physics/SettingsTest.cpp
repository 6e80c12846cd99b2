/*
 * Checks that physics settings in JSON reach the layer collision matrix and gravity of Physics2D.
 * The fixture names three layers and catches log lines; the tests load JSON as a value or from a
 * file, then read the state back and look for messages. Layers must be named before a load,
 * because entries refer to them by name. Return value, log and applied state are checked
 * separately, since a load can fail and still apply its good entries.
 */
#include "PhysicsFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;
using namespace physics_test;

namespace {

// Layer names and the log sink are global and outlive a test, so the destructor puts both back.
// The sink captures this, so it has to be gone before lines is destroyed.
class Settings : public PhysicsTest {
  protected:
    std::vector<std::string> lines;
    Settings() {
        LayerMask::SetLayerName(8, "Player");
        LayerMask::SetLayerName(9, "PlayerWeapon");
        LayerMask::SetLayerName(10, "Ghost");
        Log::SetSink([this](LogLevel, std::string_view s) { lines.emplace_back(s); });
    }
    ~Settings() override {
        Log::SetSink({});
        LayerMask::ResetToDefaults();
    }
    bool Logged(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Settings, IgnorePairsCollidesListsAndGravityApply) {
    auto j = nlohmann::json::parse(R"({
        "gravity": [0, -20],
        "ignore": [["Player", "PlayerWeapon"]],
        "only": { "Ghost": ["Default", "Ghost"] }
    })");
    EXPECT_TRUE(LoadPhysicsSettings(j, "physics.json"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    // Naming Ghost under "only" cuts it off from layers not in its list: it keeps Default (0) and
    // loses Player (8).
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(10, 0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -20));
    EXPECT_TRUE(lines.empty());

    // Loading again starts from "everything collides".
    EXPECT_TRUE(LoadPhysicsSettings(nlohmann::json::object(), "physics.json"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(Settings, BadEntriesAreLoggedWithFileAndEntryAndSkipped) {
    auto j = nlohmann::json::parse(R"({
        "ignore": [["Player", "Nobody"], ["Player"], 5, ["Player", "PlayerWeapon"]],
        "collides": { "Unknown": [] , "Ghost": "Default"},
        "gravity": "down"
    })");
    // False means that something was skipped, not that nothing was applied. Messages count entries
    // from zero, so the good pair is ignore[3].
    EXPECT_FALSE(LoadPhysicsSettings(j, "settings/physics.json"));
    EXPECT_TRUE(Logged("settings/physics.json: ignore[0][1]: unknown layer \"Nobody\""));
    EXPECT_TRUE(Logged("settings/physics.json: ignore[1]: expected [layer, layer]"));
    EXPECT_TRUE(Logged("settings/physics.json: ignore[2]"));
    EXPECT_TRUE(Logged("collides.Unknown: unknown layer"));
    EXPECT_TRUE(Logged("collides.Ghost: expected a list"));
    EXPECT_TRUE(Logged("gravity: expected [x, y]"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));  // the good entry still applies
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
}

TEST_F(Settings, FileErrorsLeaveEverythingColliding) {
    EXPECT_FALSE(LoadPhysicsSettingsFile("/nonexistent/physics.json"));
    EXPECT_TRUE(Logged("/nonexistent/physics.json"));
    std::string path = ::testing::TempDir() + "physics_bad.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the loader opens it.
    std::ofstream(path) << "{ \"ignore\": [ ";
    // Set beforehand so that the failed load has something to clear: broken JSON puts the pair
    // back to colliding.
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_FALSE(LoadPhysicsSettingsFile(path));
    EXPECT_TRUE(Logged(path + ": not valid JSON"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    std::ofstream(path) << R"({ "ignore": [["Player", "Ghost"]] })";
    EXPECT_TRUE(LoadPhysicsSettingsFile(path));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 10));
    std::remove(path.c_str());
}

TEST_F(Settings, ProjectSettingsLoadCleanly) {
    const char* dir = std::getenv("SR_CONTENT_DIR");
    if (!dir) GTEST_SKIP() << "SR_CONTENT_DIR not set (run through ctest)";
    std::ifstream in(std::string(dir) + "/settings/project.json");
    ASSERT_TRUE(in);
    auto project = nlohmann::json::parse(in);
    // JSON keys are strings, so the layer index is parsed from the key.
    for (auto& [index, name] : project["layers"].items()) LayerMask::SetLayerName(std::stoi(index), name);
    EXPECT_TRUE(LoadPhysicsSettings(project["physics"], "project.json: physics"));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    int player = LayerMask::NameToLayer("Player"), weapon = LayerMask::NameToLayer("PlayerWeapon");
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player, weapon));
    int dead = LayerMask::NameToLayer("DeadStickman");
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(dead, 0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(dead, player));
}

}  // namespace
