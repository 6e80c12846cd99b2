/*
 * Checks the render system from scene to backend: each test builds objects in the fixture's
 * engine, calls DrawFrame, then reads what the null backend captured and what the system recorded
 * about that frame. Draw order, submissions, frame statistics and captured vertices describe the
 * latest DrawFrame, so they are read before the next one. Expected pixels follow from the
 * fixture's camera, where world (0,0) lands on (640,360), one unit is 72 pixels and screen y grows
 * downwards. Tests that expect log messages install a sink on a local vector and clear it before
 * that vector goes away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using render_test::RenderScene;

namespace {

// The measured rectangle comes first and the expected one second. The default half pixel absorbs
// float rounding; curved shapes pass a wider tolerance.
void ExpectRect(Rect r, Rect e, float eps = 0.5f) {
    EXPECT_NEAR(r.x, e.x, eps);
    EXPECT_NEAR(r.y, e.y, eps);
    EXPECT_NEAR(r.width, e.width, eps);
    EXPECT_NEAR(r.height, e.height, eps);
}

// Keeps the backend's draw call count as it stood when the overlay ran, which shows whether the
// world was drawn before it. The start value -1 tells "never ran" apart from "ran before any draw
// call".
struct CountingOverlay : RenderOverlay {
    int calls = 0;
    int drawCallsBefore = -1;
    void DrawOverlay(RenderBackend& b) override {
        ++calls;
        drawCallsBefore = b.FrameStats().drawCalls;
    }
};

}  // namespace

// The expected order is back (-3), then the three at order 0, then a (1). Among those three, far
// goes first because z = 5 is further from the camera, although b was created earlier; b and d tie
// on depth and fall back to creation order. An inactive object and a disabled component both drop
// out of the list.
TEST_F(RenderScene, SortsBySortingOrderThenFarToNearThenCreation) {
    auto* a = Make<ShapeRenderer>("a");
    a->sortingOrder = 1;
    auto* b = Make<ShapeRenderer>("b");
    auto* far = Make<ShapeRenderer>("far", {0, 0, 5});
    auto* d = Make<ShapeRenderer>("d");
    auto* back = Make<ShapeRenderer>("back");
    back->sortingOrder = -3;
    auto* hidden = Make<ShapeRenderer>("hidden");
    hidden->gameObject()->SetActive(false);
    auto* disabled = Make<ShapeRenderer>("disabled");
    disabled->setEnabled(false);

    system->DrawFrame();
    EXPECT_EQ(system->lastDrawOrder(), (std::vector<Renderer*>{back, far, b, d, a}));

    // Changing the order at run time takes effect on the next frame.
    a->sortingOrder = -10;
    system->DrawFrame();
    EXPECT_EQ(system->lastDrawOrder().front(), a);
}

TEST_F(RenderScene, ProjectsThroughTheMainCamera) {
    auto* box = Make<ShapeRenderer>("box", {1, 1, 0});
    box->size = {2, 1};
    system->DrawFrame();
    EXPECT_EQ(backend.lastClearColor(), camera->backgroundColor);
    // World (0..2, 0.5..1.5) at 72 px per unit around the view centre, y flipped.
    ExpectRect(DrawnBounds(), {640, 360 - 1.5f * 72, 144, 72});

    camera->transform()->setPosition({1, 1, -10});
    // Half the orthographic size doubles the scale: 360 / 2.5 = 144 pixels per unit. The camera
    // now sits on the box's centre, so the 2 by 1 box covers 288 by 144 pixels around the middle
    // of the screen.
    camera->orthographicSize = 2.5f;
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640 - 144, 360 - 72, 288, 144});
    EXPECT_EQ(camera->WorldToScreenPoint({1, 1}), (Vector2{640, 360}));
    // Screen y = 0 is the top edge, which is one orthographic size above the camera: 1 + 2.5 =
    // 3.5.
    Vector2 w = camera->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(w.y, 1 + 2.5f, 1e-4f);
}

TEST_F(RenderScene, ShapeKindsFlipsAndTransforms) {
    auto* s = Make<ShapeRenderer>("s", {0, 0, 0});
    s->shape = ShapeKind::Polygon;
    s->setPoints({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});  // concave
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640, 360 - 144, 144, 144});
    EXPECT_GT(backend.FrameStats().triangles, 0);

    // The flip mirrors about the object's own origin, not the middle of the outline, so local x
    // 0..2 becomes -2..0 and the shape moves to the left of pixel 640.
    s->flipX = true;
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640 - 144, 360 - 144, 144, 144});

    s->shape = ShapeKind::Capsule;
    s->size = {1, 3};
    s->flipX = false;
    // The capsule is 72 by 216 pixels upright, so a quarter turn must swap its sides to 216 by 72.
    // Its round ends are made of triangles and may fall slightly short of the true curve, hence
    // the wider tolerance.
    s->transform()->setRotation(90);  // lies along x now
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640 - 108, 360 - 36, 216, 72}, 1.5f);

    // A fully transparent shape yields no geometry at all, rather than invisible triangles.
    s->setAlpha(0);
    system->DrawFrame();
    EXPECT_EQ(backend.FrameStats().triangles, 0);
}

TEST_F(RenderScene, BatchesUntilTheTextureOrTextChanges) {
    for (int i = 0; i < 50; ++i)
        Make<ShapeRenderer>(std::string("s").append(std::to_string(i)), {i * 0.1f, 0, 0});
    system->DrawFrame();
    EXPECT_EQ(system->lastBatchSubmissions(), 1);
    EXPECT_EQ(backend.FrameStats().drawCalls, 1);
    // Fifty boxes at two triangles each, all in the one draw call.
    EXPECT_EQ(backend.FrameStats().triangles, 100);

    auto* label = Make<TextMesh>("label");
    label->text = "KO!";
    // The label sorts between the boxes and the last shape. Text does not go into the shape batch,
    // so what is pending must be submitted before it to keep the order: one submission for the
    // fifty boxes, the text, then a second for `after`.
    label->sortingOrder = 1;
    auto* after = Make<ShapeRenderer>("after");
    after->sortingOrder = 2;
    system->DrawFrame();
    EXPECT_EQ(system->lastBatchSubmissions(), 2);
    EXPECT_EQ(backend.FrameStats().textDraws, 1);
    // 0.5 world units at 72 px per unit.
    EXPECT_FLOAT_EQ(label->lastDrawnSize().y, backend.MeasureText("KO!", 36).y);
}

TEST_F(RenderScene, LineRendererInWorldOrLocalSpace) {
    auto* line = Make<LineRenderer>("line", {2, 0, 0});
    // World space is the default, so the object's x = 2 is ignored and the line runs from pixel
    // 640 to 712. A width of 0.5 gives 36 pixels, 18 on each side of the centre line.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->width = 0.5f;
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640, 360 - 18, 72, 36});

    line->useWorldSpace = false;  // points now follow the object
    system->DrawFrame();
    ExpectRect(DrawnBounds(), {640 + 144, 360 - 18, 72, 36});

    // Cutting the list to one point leaves no segment to draw.
    line->setPositionCount(1);
    system->DrawFrame();
    EXPECT_EQ(backend.FrameStats().triangles, 0);
}

TEST_F(RenderScene, TiledMeshIsCachedAndSharesItsPatternTexture) {
    const std::vector<Vector2> ground = {{-3, -1}, {3, -1}, {3, 0}, {0, 0.5f}, {-3, 0}};
    // Each call makes a separate Mesh and renderer with equal pattern settings, so a shared
    // texture can only come from matching the settings, not from sharing an object.
    auto make = [&](const char* name, Vector3 pos) {
        auto* f = Make<MeshFilter>(name, pos);
        f->mesh = std::make_shared<Mesh>();
        EXPECT_TRUE(f->mesh->SetPolygon(ground));
        auto* r = f->gameObject()->AddComponent<MeshRenderer>();
        r->fill = MeshFill::TiledPattern;
        r->tileSize = 0.5f;
        return r;
    };
    MeshRenderer* a = make("a", {0, 0, 0});
    MeshRenderer* b = make("b", {0, -2, 0});
    for (int i = 0; i < 5; ++i) system->DrawFrame();
    // Five frames with nothing changed must build the geometry once; after that it is reused.
    EXPECT_EQ(a->rebuildCount(), 1);
    EXPECT_EQ(backend.liveTextures(), 1);
    EXPECT_EQ(system->lastBatchSubmissions(), 1);  // same texture: one submission for both
    for (TextureId t : backend.capturedTextures()) EXPECT_NE(t, NoTexture);
    // The ground is 6 units wide with 0.5 unit tiles, so an uncut u would run across twelve
    // repeats. Staying within 0..1 shows that the triangles were split at the tile borders.
    for (const Vertex& v : backend.capturedVertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }

    // Moving an object makes its cached geometry stale. Only b is rebuilt; a keeps its count of 1.
    b->transform()->setPosition({1, -2, 0});
    system->DrawFrame();
    EXPECT_EQ(b->rebuildCount(), 2);
    EXPECT_EQ(a->rebuildCount(), 1);

    // A broken mesh is reported, not drawn.
    auto* bad = Make<MeshFilter>("bad");
    bad->mesh = std::make_shared<Mesh>();
    bad->mesh->SetVertices({{0, 0}, {1, 0}});
    // Index 2 is out of range, since two vertices allow only 0 and 1. Two frames are drawn below
    // to show that the report is not repeated.
    bad->mesh->SetTriangles({0, 1, 2});
    bad->gameObject()->AddComponent<MeshRenderer>();
    std::vector<std::string> log;
    Log::SetSink([&](LogLevel, std::string_view m) { log.emplace_back(m); });
    system->DrawFrame();
    system->DrawFrame();
    Log::SetSink({});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'bad'"), std::string::npos);
}

TEST_F(RenderScene, MeshFilterBuildsItsOutlineFromData) {
    GameObject* o = GameObject::Create("terrain");
    auto filter = std::make_unique<MeshFilter>();
    // The outline is set before AddComponent because the mesh is expected to exist as soon as that
    // call returns. Three corners make one triangle, hence three indices.
    filter->outline = {{0, 0}, {2, 0}, {1, 1}};
    auto* f = static_cast<MeshFilter*>(o->AddComponent(std::move(filter)));
    ASSERT_TRUE(f->mesh);
    EXPECT_EQ(f->mesh->triangles().size(), 3u);
}

TEST_F(RenderScene, MainCameraChoiceAndOverlays) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);  // tagged wins over untagged

    GameObject* higher = GameObject::Create("Higher");
    higher->setTag("MainCamera");
    auto* third = higher->AddComponent<Camera>();
    // Both tagged cameras are candidates now, and depth decides between them.
    third->depth = 5;
    EXPECT_EQ(Camera::main(), third);

    // An inactive object and a disabled component each take a camera out of the choice. With both
    // tagged ones gone the untagged camera is used, and with none left the result is null.
    camera->gameObject()->SetActive(false);
    third->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    CountingOverlay overlay;
    system->AddOverlay(&overlay);
    Make<ShapeRenderer>("shape");
    system->DrawFrame();  // no camera: black, no world, overlays still run
    EXPECT_EQ(backend.lastClearColor(), Color::black());
    EXPECT_EQ(overlay.calls, 1);
    EXPECT_EQ(overlay.drawCallsBefore, 0);

    camera->gameObject()->SetActive(true);
    system->DrawFrame();
    EXPECT_EQ(overlay.drawCallsBefore, 1);  // after the world
    // One more frame follows the removal, and the count must stay at 2.
    system->RemoveOverlay(&overlay);
    system->DrawFrame();
    EXPECT_EQ(overlay.calls, 2);
}

TEST_F(RenderScene, ParallaxLayersShrinkWithDepth) {
    auto* near = Make<ShapeRenderer>("near", {2, 0, 0});
    auto* far = Make<ShapeRenderer>("far", {2, 0, 10});
    far->parallax = true;
    near->sortingOrder = 1;
    system->DrawFrame();
    const auto& v = backend.capturedVertices();
    // The far box (drawn first) is half size at twice the eye distance, and half as far out.
    float farMaxX = 0;
    // The first six vertices are the two triangles of the far box; reading on would include the
    // near box, which reaches 820. The far box's right edge is at world x = 2.5, or 180 pixels
    // from the centre, and half of that gives 730.
    for (int i = 0; i < 6; ++i) farMaxX = std::max(farMaxX, v[static_cast<size_t>(i)].position.x);
    EXPECT_NEAR(farMaxX, 640 + (2.5f * 72) * 0.5f, 0.5f);
    EXPECT_EQ(system->lastDrawOrder().front(), far);
}

TEST_F(RenderScene, ScreenshotRequestGoesThroughTheBackend) {
    std::vector<std::string> log;
    Log::SetSink([&](LogLevel, std::string_view m) { log.emplace_back(m); });
    // The request is only noted here; the next DrawFrame carries it out, so the sink must stay in
    // place until that frame is done. The failure is logged once.
    system->RequestScreenshot("/tmp/null-backend-shot.png");
    system->DrawFrame();
    Log::SetSink({});
    EXPECT_FALSE(system->lastScreenshotSucceeded());  // the null backend has no pixels
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RenderScene, DrawingOffKeepsTheViewSizeAndStillTakesScreenshots) {
    Make<ShapeRenderer>("shape");
    CountingOverlay overlay;
    system->AddOverlay(&overlay);
    system->DrawFrame();
    ASSERT_EQ(system->lastDrawOrder().size(), 1u);
    const int begun = backend.framesBegun();

    // The view size changes while drawing is off, to show that the camera still picks it up
    // although no frame begins. The draw order and submission count are emptied rather than left
    // over from the last drawn frame.
    system->SetDrawing(false);
    backend.SetViewSize({640, 480});
    system->DrawFrame();
    EXPECT_EQ(backend.framesBegun(), begun);  // nothing reaches the backend
    EXPECT_EQ(overlay.calls, 1);
    EXPECT_TRUE(system->lastDrawOrder().empty());
    EXPECT_EQ(system->lastBatchSubmissions(), 0);
    EXPECT_EQ(camera->viewSize(), (engine::Vector2{640, 480}));  // camera framing still follows the view

    // Swallows the message about the failed screenshot.
    Log::SetSink([](LogLevel, std::string_view) {});
    system->RequestScreenshot("/tmp/null-backend-shot-off.png");
    system->DrawFrame();  // a screenshot draws its frame
    Log::SetSink({});
    EXPECT_EQ(backend.framesBegun(), begun + 1);
    EXPECT_EQ(system->lastDrawOrder().size(), 1u);
    // The request was used up by the frame before, so drawing is off again and the count of begun
    // frames stays put.
    system->DrawFrame();
    EXPECT_EQ(backend.framesBegun(), begun + 1);
}

TEST_F(RenderScene, ShapesOutsideTheViewAreSkipped) {
    // The view spans x in [-8.9, 8.9] and y in [-5, 5].
    auto* inside = Make<ShapeRenderer>("inside", {0, 0, 0});
    auto* edge = Make<ShapeRenderer>("edge", {9.2f, 0, 0});  // its left half pokes in
    edge->size = {1, 1};
    auto* away = Make<ShapeRenderer>("away", {40, 0, 0});
    auto* longOne = Make<ShapeRenderer>("long", {0, 12, 0});
    longOne->size = {1, 20};  // centre far above, body reaching down into the view
    system->DrawFrame();
    // Three boxes at two triangles each: inside, edge (x from 8.7 to 9.7) and long (y from 2 to
    // 22). A test on centres alone would wrongly drop the last two.
    EXPECT_EQ(backend.FrameStats().triangles, 6);
    (void)inside;
    (void)away;

    // The view now spans x from about 31.1 to 48.9, so skipping has to follow the camera.
    camera->transform()->setPosition({40, 0, -10});
    system->DrawFrame();
    EXPECT_EQ(backend.FrameStats().triangles, 2);  // only `away`
}

TEST_F(RenderScene, CopiesAreDrawnAndDestroyedRenderersAreNot) {
    auto* original = Make<ShapeRenderer>("crate");
    GameObject* copy = Instantiate(original->gameObject(), Vector3{1, 0, 0}, 0);
    ASSERT_NE(copy, nullptr);
    system->DrawFrame();
    ASSERT_EQ(system->lastDrawOrder().size(), 2u);
    EXPECT_EQ(system->lastDrawOrder()[0], original);  // creation order
    EXPECT_EQ(system->lastDrawOrder()[1], copy->GetComponent<ShapeRenderer>());

    // Destroy only marks the object, so a Tick must pass before the renderer is gone and the copy
    // is left alone.
    Destroy(original->gameObject());
    engine.Tick(1.0f / 60.0f);  // the destroy happens at the end of this frame
    system->DrawFrame();
    EXPECT_EQ(system->lastDrawOrder().size(), 1u);

    // A second engine (as a nested test would make) draws only its own renderers.
    {
        // The backend is declared before the engine so that it is destroyed after it. While
        // `inner` lives, new objects belong to it; when the block ends, the outer engine is
        // current again and Camera::main() finds its camera.
        NullRenderBackend other;
        Engine inner;
        auto* innerSystem = inner.AddSystem(std::make_unique<RenderSystem>(other));
        GameObject* cam = GameObject::Create("cam");
        cam->AddComponent<Camera>();
        GameObject::Create("inner shape")->AddComponent<ShapeRenderer>();
        innerSystem->DrawFrame();
        EXPECT_EQ(innerSystem->lastDrawOrder().size(), 1u);
    }
    system->DrawFrame();
    EXPECT_EQ(system->lastDrawOrder().size(), 1u);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderScene, TiledLineTextureIsCutAtEachRepeat) {
    Image stripes(8, 8, {255, 255, 255, 255});
    TextureId tex = backend.CreateTexture(stripes);
    auto* line = Make<LineRenderer>("rope");
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->width = 0.2f;
    line->texture = tex;
    line->textureMode = LineTextureMode::Tile;
    // The line is 6 units long, so it takes twelve repeats of two triangles, at least 24. Without
    // the cuts u would run up to 12 instead of staying within 0..1.
    line->tileLength = 0.5f;  // twelve repeats
    system->DrawFrame();
    EXPECT_EQ(backend.texturedDrawCalls(), 1);
    EXPECT_GE(backend.FrameStats().triangles, 24);
    for (const Vertex& v : backend.capturedVertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    // Stretch mode spans the texture once: no cutting needed.
    line->textureMode = LineTextureMode::Stretch;
    system->DrawFrame();
    EXPECT_EQ(backend.FrameStats().triangles, 2);
}
