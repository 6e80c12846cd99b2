// A level file with mistakes in it loads what it can, names the file and field of each mistake,
// and the game goes on.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "game/level_objects/Ground.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/Torch.h"

namespace level_objects_test {
namespace {

TEST_F(LevelObjectsTest, AMalformedLevelLoadsWithAMessageForEachMistakeAndTheGameGoesOn) {
    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("Level_Broken_" + std::to_string(::getpid()) + ".json"))
            .string();
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before LoadFile reads it. In the BowTie outline the side from (0, 0) to (4, 4) crosses the
    // side from (4, 0) to (0, 4) at (2, 2).
    std::ofstream(path) << R"({
 "name": "Level_Broken",
 "children": [
  {"name": "BowTie", "tag": "Ground", "components": [
    {"type": "EdgeCollider2D", "points": [[0, 0], [4, 4], [4, 0], [0, 4]]},
    {"type": "PolygonCollider2D"}, {"type": "MeshFilter"}, {"type": "Ground"}]},
  {"name": "Odd", "components": [{"type": "NoSuchComponent", "speed": 3}]},
  {"name": "Torch", "components": [{"type": "Torch", "activeTime": "long", "pauseTime": 1}]},
  {"name": "Spawner", "components": [{"type": "ObjectSpawner", "objectsToSpawn": ["@NoSuchTemplate"]}]},
  {"name": "Floor", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]}
 ]
})";
    GameObject* level = engine::Templates::LoadFile(path);
    ASSERT_NE(level, nullptr) << "the good parts still make a level";
    GameObject* made = engine::Instantiate(level, {0, 0, 0}, 0);
    ASSERT_NE(made, nullptr);
    // Two seconds of play give the components time to meet their bad data while running, and show
    // that the loop survives it.
    Frames(120);
    std::remove(path.c_str());

    struct Case {
        const char* what;
        std::string mark;
    } cases[] = {
        {"unknown component", "NoSuchComponent"},
        {"wrong field type", "activeTime"},
        {"missing template", "NoSuchTemplate"},
        {"self-crossing outline", "crosses itself"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Logged(c.mark)) << c.what;
    int named = 0;
    // The trailing underscore matters: the level's own name is "Level_Broken" without it, so only
    // lines that carry the file's name are counted.
    for (const auto& line : log) named += line.find("Level_Broken_") != std::string::npos;
    EXPECT_GE(named, 3) << "data mistakes name their file";

    auto* torch = made->transform()->Find("Torch")->gameObject()->GetComponent<MyGame::Objects::Torch>();
    ASSERT_TRUE(torch);
    // The file gives the text "long" where a number belongs.
    EXPECT_FLOAT_EQ(torch->activeTime, 2) << "a bad value keeps the default";
    EXPECT_FLOAT_EQ(torch->pauseTime, 1) << "the good ones beside it load";
    EXPECT_TRUE(made->transform()->Find("BowTie")->gameObject()->GetComponent<MyGame::Objects::Ground>());
}

}  // namespace
}  // namespace level_objects_test
