// The component layer end to end on a real window: a small arena drawn through the render
// system and the main camera, saved as a screenshot and checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "support/XvfbServer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// Joins a and b, both in the parent's local space, with one capsule: the object goes to the
// midpoint and turns so its local y axis runs along b - a. The body limb, (0, 0) to (0, 1.1) with
// w 0.22, gets its centre at (0, 0.55).
ShapeRenderer* Limb(Transform* parent, const char* name, Vector2 a, Vector2 b, float w, Color c, int order) {
    GameObject* o = GameObject::Create(name, parent);
    Vector2 mid = (a + b) * 0.5f, d = b - a;
    o->transform()->setLocalPosition({mid.x, mid.y, 0});
    o->transform()->setLocalRotation(Vector2::SignedAngle({0, 1}, d));
    auto* s = o->AddComponent<ShapeRenderer>();
    s->shape = ShapeKind::Capsule;
    // The extra w leaves half a width past a and b for the round ends, so neighbouring limbs
    // overlap at a shared joint. The body comes out 0.22 wide and 1.1 + 0.22 = 1.32 tall.
    s->size = {w, d.magnitude() + w};
    s->color = c;
    s->sortingOrder = order;
    return s;
}

// Hangs the limbs and head off one root, so their coordinates are relative to the hips at `at`.
// The feet reach y = -1.0, which puts a fighter placed at -2.3 on the flat middle of the ground,
// at -3.5 + 0.2 = -3.3.
void StickFigure(Vector3 at, Color c, bool facingLeft) {
    GameObject* root = GameObject::Create("fighter");
    root->transform()->setPosition(at);
    Transform* t = root->transform();
    // Mirrors the pose by negating the x offsets: the raised arm ends at x = 0.7 facing right and
    // -0.7 facing left. The body and head sit on x = 0 and need no flip.
    float f = facingLeft ? -1.0f : 1.0f;
    Limb(t, "body", {0, 0}, {0, 1.1f}, 0.22f, c, 5);
    Limb(t, "legL", {0, 0}, {-0.35f * f, -1.0f}, 0.2f, c, 5);
    Limb(t, "legR", {0, 0}, {0.4f * f, -0.95f}, 0.2f, c, 5);
    Limb(t, "armL", {0, 0.9f}, {0.7f * f, 1.3f}, 0.18f, c, 5);
    Limb(t, "armR", {0, 0.9f}, {-0.5f * f, 0.4f}, 0.18f, c, 5);
    GameObject* head = GameObject::Create("head", t);
    head->transform()->setLocalPosition({0, 1.55f, 0});
    auto* h = head->AddComponent<ShapeRenderer>();
    h->shape = ShapeKind::Circle;
    h->size = {0.62f, 0.62f};
    h->color = c;
    h->sortingOrder = 5;
}

}  // namespace

// Builds the scene, runs 20 frames, saves the last one and then counts pixels by colour. The
// checks use the same colour values as the scene setup, so the two must change together.
TEST(SdlScene, DrawsAnArenaThroughTheRenderSystem) {
#if defined(__SANITIZE_ADDRESS__)
    // Stays in scope until the test returns, so LeakSanitizer ignores what this thread allocates
    // from here on.
    __lsan::ScopedDisabler noLeakTracking;  // see SdlRenderBackendTest
#endif
    // Declared before the backend so that it is destroyed after it; the display must outlive the
    // window drawn on it.
    sr::test::XvfbServer xvfb;
    std::string reason;
    // A machine without a display skips rather than fails. GTEST_SKIP returns from the test, so
    // nothing below runs without a display.
    if (!xvfb.Ensure(&reason)) {
        std::printf("SDL scene test skipped: %s\n", reason.c_str());
        GTEST_SKIP() << reason;
    }
    auto created = SdlRenderBackend::Create();
    if (!created.backend) {
        std::printf("SDL scene test skipped: %s\n", created.error.c_str());
        GTEST_SKIP() << created.error;
    }
    // Only a reference: `created` still holds the backend and must stay alive while the render
    // system uses it.
    SdlRenderBackend& backend = *created.backend;
    const std::string shot = (std::filesystem::temp_directory_path() / "render_arena.png").string();
    {
        // The inner block destroys the engine, and with it the render system that refers to the
        // backend, before the screenshot is read and before the backend goes away.
        Engine engine;
        // The 20 frames add up to a third of a second, less than one fixed step of this length.
        Time::setFixedDeltaTime(1.0f);
        auto* system = engine.AddSystem(std::make_unique<RenderSystem>(backend));

        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        // The sky check at the end looks for this same colour.
        camera->backgroundColor = Color(0.93f, 0.9f, 0.82f);

        // Far hills (parallax layer) and the ground with a tiled brick fill.
        GameObject* hills = GameObject::Create("hills");
        hills->transform()->setPosition({0, -1, 8});
        auto* hf = hills->AddComponent<MeshFilter>();
        hf->mesh = std::make_shared<Mesh>();
        hf->mesh->SetPolygon(std::vector<Vector2>{
            {-20, -6}, {20, -6}, {20, 1}, {12, 3}, {5, 0.5f}, {-2, 4}, {-9, 1}, {-20, 2.5f}});
        auto* hr = hills->AddComponent<MeshRenderer>();
        hr->color = Color(0.72f, 0.78f, 0.7f);
        hr->parallax = true;
        hr->sortingOrder = -10;

        GameObject* ground = GameObject::Create("ground");
        ground->transform()->setPosition({0, -3.5f, 0});
        auto* gf = ground->AddComponent<MeshFilter>();
        gf->mesh = std::make_shared<Mesh>();
        gf->mesh->SetPolygon(std::vector<Vector2>{
            {-10, -2}, {10, -2}, {10, 1}, {6, 1}, {4, 0.2f}, {-4, 0.2f}, {-6, 1}, {-10, 1}});
        auto* gr = ground->AddComponent<MeshRenderer>();
        gr->fill = MeshFill::TiledPattern;
        gr->pattern.kind = TilePatternKind::Bricks;
        // Only this base colour is counted at the end. The detail colour differs by about 43
        // levels in red, far outside the tolerance of 6, so mortar pixels do not help the check
        // pass.
        gr->pattern.base = Color(0.62f, 0.45f, 0.32f);
        gr->pattern.detail = Color(0.45f, 0.32f, 0.22f);
        gr->tileSize = 1;

        StickFigure({-3, -2.3f, 0}, Color(0.15f, 0.35f, 0.85f), false);
        StickFigure({3, -2.3f, 0}, Color(0.85f, 0.2f, 0.2f), true);

        // A rope line, a spark burst, a blade trail and a floating label.
        GameObject* rope = GameObject::Create("rope");
        auto* line = rope->AddComponent<LineRenderer>();
        line->SetPositions({{-7, 4, 0}, {-5, 2.5f, 0}, {-3, 3.2f, 0}});
        line->width = 0.12f;
        line->join = LineJoin::Round;
        line->cap = LineCap::Round;
        line->startColor = Color(0.4f, 0.25f, 0.1f);
        line->endColor = Color(0.7f, 0.5f, 0.2f);

        GameObject* fx = GameObject::Create("sparks");
        fx->transform()->setPosition({0, 0.2f, -1});
        auto* ps = fx->AddComponent<ParticleSystem>();
        // With no steady emission the burst is the only source, which makes the count of 60 below
        // exact.
        ps->rateOverTime = 0;
        ps->bursts = {{0, 60}};
        ps->spreadAngle = 360;
        ps->startSpeed = {1, 4};
        ps->startSize = {0.08f, 0.16f};
        // Equal bounds fix the lifetime at 2 s, longer than the third of a second simulated, so no
        // spark dies before it is counted.
        ps->startLifetime = {2, 2};
        ps->startColor = Color(1, 0.75f, 0.1f);
        ps->particleShape = ParticleShape::Circle;
        ps->sortingOrder = 8;

        GameObject* blade = GameObject::Create("blade");
        auto* trail = blade->AddComponent<TrailRenderer>();
        // Longer than the run, so no trail point expires before the count.
        trail->time = 10;
        trail->startWidth = 0.3f;
        trail->startColor = Color(0.3f, 0.8f, 1, 0.9f);
        trail->endColor = Color(0.3f, 0.8f, 1, 0);
        trail->sortingOrder = 7;

        GameObject* label = GameObject::Create("label");
        label->transform()->setPosition({0, 3.8f, 0});
        auto* text = label->AddComponent<TextMesh>();
        // Cyrillic letters and a long dash take the text path beyond plain ASCII.
        text->text = "Раунд 1 — FIGHT!";
        text->size = 0.7f;
        text->bold = true;
        text->color = Color(0.2f, 0.2f, 0.25f);
        text->sortingOrder = 20;

        // Sweeps the blade along half an ellipse around (2, 1.8), 9 degrees a frame: i = 0 gives
        // (3.5, 1.8), i = 10 gives (2, 3), and i = 19 stops at 171 degrees.
        for (int i = 0; i < 20; ++i) {
            float a = static_cast<float>(i) * 9.0f * Deg2Rad;
            blade->transform()->setPosition({2 + std::cos(a) * 1.5f, 1.8f + std::sin(a) * 1.2f, 0});
            // The request has to precede the tick that draws the wanted frame; after the last tick
            // no frame would be left to serve it.
            if (i == 19) system->RequestScreenshot(shot);
            engine.Tick(1.0f / 60.0f);
        }
        EXPECT_TRUE(system->lastScreenshotSucceeded());
        EXPECT_GT(trail->pointCount(), 10);
        EXPECT_EQ(ps->particleCount(), 60);
    }
    Image img;
    ASSERT_TRUE(PngCodec::Load(shot, img));
    // Background, ground bricks, both fighters and the sparks all show up.
    auto count = [&](Color32 want, int tol) {
        int n = 0;
        // Steps by two both ways and so looks at about a quarter of the pixels: 200 hits stand for
        // roughly 800 on screen.
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) {
                Color32 c = img.At(x, y);
                // Each channel must be within tol by itself, which absorbs rounding without
                // letting one channel make up for another.
                if (std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
                    std::abs(c.b - want.b) <= tol)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(count(Color32::From(Color(0.15f, 0.35f, 0.85f)), 4), 200) << "blue fighter";
    EXPECT_GT(count(Color32::From(Color(0.85f, 0.2f, 0.2f)), 4), 200) << "red fighter";
    EXPECT_GT(count(Color32::From(Color(0.62f, 0.45f, 0.32f)), 6), 2000) << "brick ground";
    EXPECT_GT(count(Color32::From(Color(0.93f, 0.9f, 0.82f)), 2), 10000) << "sky";
}
