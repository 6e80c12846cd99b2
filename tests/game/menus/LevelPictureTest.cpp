// The pictures of the level windows are drawn from the levels themselves: each shows its ground,
// its sky and scatter, and the hazards and fighters that stand on it, and no two levels of the
// catalogue look alike (sky and ground in the same colours); the ground wears its pattern, as in
// play.
#include <set>
#include <string>
#include <tuple>

#include "MenuFixture.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Vertex.h"
#include "engine/ui/UIDrawContext.h"
#include "game/core/GameDataManager.h"
#include "game/menus/LevelPicture.h"

namespace {

using MyGame::UI::LevelPicture;

// Adds nothing to the menu fixture, so these tests run headless, with the whole game started and
// its level catalogue loaded.
class LevelPictures : public menu_test::MenuTest {};

TEST_F(LevelPictures, EachShowsItsGroundSkyAndHazardsInColoursOfItsOwn) {
    auto* data = MyGame::Managers::GameDataManager::Instance();
    // The loops take the levels by reference, so these pointers lead into the catalogue itself; a
    // copied element would leave them dangling.
    std::vector<const MyGame::LevelData*> levels;
    for (const auto& l : data->CampaignLevelsData.Levels) levels.push_back(&l);
    for (const auto& l : data->LevelsData.Levels) levels.push_back(&l);
    ASSERT_GE(levels.size(), 20u);
    // Holds one pair of sky and ground per distinct look. The set drops repeats, so its size
    // matches the number of levels at the end just when no pair comes twice; two levels may share
    // a sky if their grounds differ.
    std::set<std::tuple<uint32_t, uint32_t>> looks;
    for (const MyGame::LevelData* level : levels) {
        SCOPED_TRACE(level->name);
        engine::GameObject* picture = level->PictureTemplate();
        ASSERT_NE(picture, nullptr);
        auto* view = picture->GetComponentInChildren<LevelPicture>(true);
        ASSERT_NE(view, nullptr) << "the picture is drawn from the level";
        EXPECT_EQ(view->source, level->scenePrefab);
        EXPECT_GE(view->terrainCount(), 1) << "its ground";
        EXPECT_GE(view->shapeCount(), 3) << "hazards, fighters, the finish";
        EXPECT_GT(view->scatterCount(), 0) << "the sky's clouds or stars";
        const engine::Color sky = view->skyColor();
        engine::GameObject* tpl = engine::Templates::Find(level->scenePrefab);
        ASSERT_NE(tpl, nullptr);
        // Every piece of a level's ground shares one palette: the first tells it.
        std::vector<engine::MeshRenderer*> fills;
        tpl->GetComponentsInChildren(fills, true);
        ASSERT_FALSE(fills.empty());
        for (auto* f : fills) EXPECT_EQ(f->pattern.base, fills[0]->pattern.base) << "one palette per level";
        // Rounded to bytes before comparing, so differences too small for a colour channel do not
        // count as a different look. Red 16, green 32, blue 48 pack into 0x102030.
        const engine::Color32 g = engine::Color32::From(fills[0]->pattern.base);
        const uint32_t ground = static_cast<uint32_t>(g.r << 16 | g.g << 8 | g.b);
        const engine::Color32 s = engine::Color32::From(sky);
        looks.insert({static_cast<uint32_t>(s.r << 16 | s.g << 8 | s.b), ground});
    }
    EXPECT_EQ(looks.size(), levels.size()) << "two levels share their sky and ground colours";
}

}  // namespace

namespace {

TEST_F(LevelPictures, TheGroundIsDrawnWithItsPatternTexture) {
    // The test reads back what was drawn, which needs the null backend of a headless run; with
    // another one the cast gives null and the test stops here.
    auto* backend = dynamic_cast<engine::NullRenderBackend*>(&engine::RenderSystem::Current()->backend());
    ASSERT_NE(backend, nullptr);
    backend->setCaptureVertices(true);
    engine::VertexBuffer batch;
    std::vector<engine::Vector2> outline, clipped;
    engine::UIDrawContext ctx{*backend, batch, outline, clipped, 1.0f};
    auto* data = MyGame::Managers::GameDataManager::Instance();
    std::vector<const MyGame::LevelData*> levels;
    for (const auto& l : data->CampaignLevelsData.Levels) levels.push_back(&l);
    for (const auto& l : data->LevelsData.Levels) levels.push_back(&l);
    for (const MyGame::LevelData* level : levels) {
        SCOPED_TRACE(level->name);
        auto* view = level->PictureTemplate()->GetComponentInChildren<LevelPicture>(true);
        ASSERT_NE(view, nullptr);
        // With no patterned triangles the count at the end would agree as 0 and 0, proving
        // nothing.
        ASSERT_GT(view->patternedTriangleCount(), 0) << "every level's ground is patterned";
        // The textured vertices are counted per level, so each picture is drawn in a frame of its
        // own.
        backend->BeginFrame(engine::Color::black());
        view->Draw(ctx, engine::Affine2D{}, {100, 100, 400, 225});
        int textured = 0;
        // Textures and vertices are captured side by side: entry i of one list belongs to entry i
        // of the other.
        for (size_t i = 0; i < backend->capturedTextures().size(); ++i) {
            if (backend->capturedTextures()[i] == engine::NoTexture) continue;
            ++textured;
            const engine::Vertex& v = backend->capturedVertices()[i];
            // The picture starts at 100, 100 and is 400 by 225, so it ends at 500, 325; one unit
            // of slack allows for rounding at the edges.
            EXPECT_TRUE(v.position.x >= 100 - 1 && v.position.x <= 500 + 1 && v.position.y >= 100 - 1 &&
                        v.position.y <= 325 + 1)
                << "inside the picture: " << v.position.x << ", " << v.position.y;
        }
        // Three vertices to a triangle: 40 patterned triangles must give 120 textured vertices, so
        // one dropped or drawn plain shows up.
        EXPECT_EQ(textured, 3 * view->patternedTriangleCount()) << "every tile of the ground, textured";
    }
}

}  // namespace
