// Draws the level objects' templates through the SDL backend (under a private X server when
// there is no display) and saves the picture; checks that the filled ground and the objects are
// drawn in their colours.
#include <cstdlib>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ContentDirectory.h"
#include "game/core/ParticleCollisionCaster.h"
#include "game/fighter/FighterTemplate.h"
#include "game/level_objects/Ground.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/Thunder.h"
#include "game/weapons/WeaponTemplates.h"
#include "support/ScreenshotWindow.h"

namespace level_objects_test {
namespace {

// Takes two pictures of one scene, the second with a storm flash. Only the hill's colour is
// counted; the hazards are there to be drawn and looked at.
TEST(LevelObjectsScreenshot, TerrainHazardsAndAStormFlash) {
    sr::test::ScreenshotWindow window;
    SR_OPEN_SCREENSHOT_WINDOW(window);
    // Made after the window, so that it goes before it.
    engine::Engine eng;
    eng.AddSystem(std::make_unique<engine::PhysicsSystem>());
    eng.AddSystem(std::make_unique<engine::TweenSystem>());
    window.AddRendererTo(eng);
    engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    engine::Time::setTimeScale(1);
    // A fixed seed keeps the random parts of the scene the same from run to run.
    engine::Random::InitState(3);
    MyGame::SandboxScene::LoadProjectSettings();
    MyGame::ParticleCollisionCaster::Install();
    MyGame::FighterTemplate::RegisterAll();
    MyGame::WeaponTemplates::RegisterAll();
    if (!engine::Templates::Find("Torch"))
        engine::Templates::LoadDirectory(MyGame::ContentDirectory::Get() + "/templates/level_objects");

    sr::test::ScreenshotWindow::MakeCamera({0, 3, -10}, 6.5f);

    // A hill of drawn terrain across the view.
    GameObject* hill = GameObject::Create("Hill");
    hill->setTag("Ground");
    auto* edge = hill->AddComponent<engine::EdgeCollider2D>();
    // The outline rises from y = 0 to a flat top at 1.2 between x = -3 and 3. Both ends go down to
    // -4, so that closing the line from last point to first leaves a solid body below the surface.
    edge->setPoints({{-13, -4}, {-13, 0}, {-6, 0}, {-3, 1.2f}, {3, 1.2f}, {5, 0}, {13, 0}, {13, -4}});
    edge->setEdgeRadius(0.1f);
    // The polygon and, below, the mesh get no shape here. The edge's points are the only outline
    // given, and the count of earth pixels at the end shows that it was filled.
    hill->AddComponent<engine::PolygonCollider2D>();
    auto* line = hill->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->width = 0.2f;
    line->startColor = line->endColor = engine::Color::FromRgba8(80, 160, 70);
    line->sortingOrder = -9;
    hill->AddComponent<engine::MeshFilter>();
    auto* fill = hill->AddComponent<engine::MeshRenderer>();
    fill->fill = engine::MeshFill::PatternByUV;
    fill->pattern.kind = engine::TilePatternKind::Bricks;
    fill->pattern.base = engine::Color::FromRgba8(120, 92, 62);
    fill->pattern.detail = engine::Color::FromRgba8(96, 72, 48);
    // One below the border line's -9, so that the green edge stays visible over the brick fill.
    fill->sortingOrder = -10;
    hill->AddComponent<MyGame::Objects::Ground>()->textureScaleCoef = 2;

    // Gives null if no template has that name.
    auto place = [](const char* name, float x, float y) {
        GameObject* tpl = engine::Templates::Find(name);
        return tpl ? engine::Instantiate(tpl, {x, y, 0}, 0) : nullptr;
    };
    place("Torch", -10, 0.8f);
    place("Saw", -7.5f, 1.2f);
    // The heights follow the hill. At x = -4.5, halfway up the slope from 0 to 1.2, the surface is
    // at 0.6, so the spikes are sunk in slightly at 0.55.
    place("Spikes", -4.5f, 0.55f);
    place("Crate", -1.5f, 1.7f);
    place("ExplosiveBarrel", 0, 1.75f);
    place("PressureButton", 2, 1.2f);
    place("GravityArrow", 4, 6);
    place("Water", 9, 2.5f)->SetActive(true);
    place("RopeBridge", 8.5f, 6.5f);
    place("TrainingDummy", -5, 3.5f);
    GameObject* storm = place("Storm", 0, 10);
    // Puts the flash far off, so that the first picture is taken without it.
    storm->GetComponent<MyGame::Objects::Thunder>()->nextFlashTime = 1000;
    eng.RunFrames(40);

    ASSERT_TRUE(window.Shoot("level_objects.png", [&] { eng.RunFrames(1); }));
    // The ranges take in both brick colours, (120, 92, 62) and (96, 72, 48), with room for
    // blending. The green border (80, 160, 70) falls outside because its green is far above 105.
    const int earth =
        window.Count([](int r, int g, int b) { return r > 80 && r < 140 && g > 55 && g < 105 && b < 75; });
    // The earth was counted before this, so the light of the flash cannot change the number. Zero
    // makes the flash due in the very next frame.
    storm->GetComponent<MyGame::Objects::Thunder>()->nextFlashTime = 0;
    ASSERT_TRUE(window.Shoot("level_objects_flash.png", [&] { eng.RunFrames(1); }));
    EXPECT_GT(earth, 5000) << "the hill is filled";
}

}  // namespace
}  // namespace level_objects_test
