// Drawing components as data files describe them: by type name, fields from JSON, and bad
// values caught before they can hurt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderSceneFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderScene;

namespace {
// The sink writes into the local `lines` by reference, so it is replaced with an empty one before
// the function returns. An ASSERT that fails inside `f` leaves only `f`, and the sink is still
// reset.
std::vector<std::string> CaptureLog(const std::function<void()>& f) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    f();
    Log::SetSink({});
    return lines;
}
}  // namespace

TEST_F(RenderScene, ComponentsComeFromDataByName) {
    for (const char* name : {"Camera", "ShapeRenderer", "LineRenderer", "MeshFilter", "MeshRenderer",
                             "ParticleSystem", "TrailRenderer", "TextMesh"})
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;

    auto component = ComponentRegistry::Create("ShapeRenderer");
    auto* shape = dynamic_cast<ShapeRenderer*>(component.get());
    ASSERT_NE(shape, nullptr);
    // Shape number 3 reads as Polygon, and the colour is RRGGBBAA: the last pair, 0x80, becomes
    // alpha 128.
    const auto json = nlohmann::json::parse(R"({"shape": 3, "points": [[0, 0], [2, 0], [0, 2]],
                                                "color": "#ff000080", "sortingOrder": 4, "flipX": true})");
    JsonFieldReader reader(json, "arena.json");
    shape->Fields(reader);
    EXPECT_EQ(reader.errors(), 0);
    EXPECT_EQ(shape->shape, ShapeKind::Polygon);
    EXPECT_EQ(shape->points().size(), 3u);
    EXPECT_EQ(shape->sortingOrder, 4);

    GameObject* o = GameObject::Create("from data");
    o->AddComponent(std::move(component));
    system->DrawFrame();
    // Three outline points give exactly one triangle, so its first vertex is enough to check the
    // colour.
    EXPECT_EQ(backend.FrameStats().triangles, 1);
    EXPECT_EQ(backend.capturedVertices()[0].color, (Color32{255, 0, 0, 128}));
}

TEST_F(RenderScene, OutOfRangeCapacitiesAreClampedAndReported) {
    auto lines = CaptureLog([&] {
        GameObject* o = GameObject::Create("fx");
        auto ps = std::make_unique<ParticleSystem>();
        // The bad value goes in before AddComponent, as a data file would set it. Here 1000000000
        // comes down to 100000, and the trail's -5 below goes up to 2.
        ps->maxParticles = 1000000000;
        auto* p = static_cast<ParticleSystem*>(o->AddComponent(std::move(ps)));
        p->Emit(10);
        EXPECT_EQ(p->particleCount(), 10);
        EXPECT_EQ(p->maxParticles, 100000);

        auto tr = std::make_unique<TrailRenderer>();
        tr->maxPoints = -5;
        auto* t = static_cast<TrailRenderer*>(o->AddComponent(std::move(tr)));
        EXPECT_EQ(t->maxPoints, 2);
    });
    // One line for each clamped field, in the order the components were added; repeated reports
    // would raise the count.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("maxParticles"), std::string::npos);
    EXPECT_NE(lines[0].find("'fx'"), std::string::npos);
    EXPECT_NE(lines[1].find("maxPoints"), std::string::npos);
}

TEST_F(RenderScene, BadPolygonOutlineIsReportedOnce) {
    auto* s = Make<ShapeRenderer>("bow tie");
    s->shape = ShapeKind::Polygon;
    // In this order the edge (0,0)-(2,2) crosses the edge (2,0)-(0,2) at (1,1), so the outline
    // cuts itself and cannot be filled.
    s->setPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    auto lines = CaptureLog([&] {
        system->DrawFrame();
        // The second frame meets the same bad outline, so a report per frame would leave two
        // lines.
        system->DrawFrame();
    });
    EXPECT_EQ(backend.FrameStats().triangles, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'bow tie'"), std::string::npos);
}
