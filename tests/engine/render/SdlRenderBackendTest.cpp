// Opens a real window (under a private Xvfb when there is no display), draws the kinds of
// things the game draws and checks the picture that comes back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Shapes.h"
#include "engine/render/TilePattern.h"
#include "support/XvfbServer.h"

using namespace engine;

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// System libraries keep a few allocations until exit (the session bus connection SDL opens,
// X extension libraries that SDL loads and unloads again, so their frames have no names).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#define SR_LSAN_DISABLE() __lsan_disable()
#define SR_LSAN_ENABLE() __lsan_enable()
#else
#define SR_LSAN_DISABLE()
#define SR_LSAN_ENABLE()
#endif

namespace {

class SdlRenderBackendTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver's JIT keeps memory the leak checker cannot attribute; draw in software.
        setenv("SDL_RENDER_DRIVER", "software", 0);
#endif
        xvfb_ = new sr::test::XvfbServer();
        available_ = xvfb_->Ensure(&reason_);
    }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    std::unique_ptr<SdlRenderBackend> Open(SdlWindowOptions options = {}) {
        auto result = SdlRenderBackend::Create(options);
        if (!result.backend) std::printf("SDL window test skipped: %s\n", result.error.c_str());
        return std::move(result.backend);
    }
    // Under the leak checker, allocations of these tests are not tracked: the X and GL client
    // libraries hold memory past the window's life from code the checker cannot name.
    void SetUp() override {
        SR_LSAN_DISABLE();
        if (!available_) {
            std::printf("SDL window test skipped: %s\n", reason_.c_str());
            GTEST_SKIP() << "no X server: " << reason_;
        }
    }

    void TearDown() override {
        SR_LSAN_ENABLE();
    }

    static inline sr::test::XvfbServer* xvfb_ = nullptr;
    static inline bool available_ = false;
    static inline std::string reason_;
};

std::string ScreenshotPath(const char* name) {
    const char* build = std::getenv("SR_BUILD_DIR");
    std::filesystem::path dir =
        build ? std::filesystem::path(build) / "screenshots" : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

void DrawScene(SdlRenderBackend& r, TextureId bricks, VertexBuffer& b) {
    ShapeParams p;
    // Terrain: a concave hill with a tiled brick fill, one tile per 80 px.
    const std::vector<Vector2> hill = {{0, 720},   {0, 520},   {200, 480},  {380, 600}, {560, 430},
                                       {760, 560}, {980, 500}, {1280, 540}, {1280, 720}};
    b.Clear();
    ShapeParams terrain;
    terrain.color = Color(0.75f, 0.55f, 0.35f);
    terrain.uv = Affine2D::TRS({0, 0}, 0, {1 / 80.0f, 1 / 80.0f});
    Shapes::Polygon(b, hill, terrain);
    Shapes::SplitForTiling(b, 0, 0);
    r.Submit(b, bricks);

    // A stick figure from capsules and a circle.
    b.Clear();
    p.color = Color(0.1f, 0.1f, 0.15f);
    const float lw = 9;
    Shapes::Capsule(b, {300, 300}, {300, 400}, lw, p);  // body
    Shapes::Capsule(b, {300, 400}, {270, 470}, lw, p);  // legs
    Shapes::Capsule(b, {300, 400}, {335, 465}, lw, p);
    Shapes::Capsule(b, {300, 320}, {250, 360}, lw, p);  // arms
    Shapes::Capsule(b, {300, 320}, {355, 290}, lw, p);
    Shapes::Circle(b, {300, 270}, 26, p);
    // A solid green disc and a rounded panel at known places.
    p.color = Color(0, 0.8f, 0);
    Shapes::Circle(b, {1000, 200}, 60, p);
    p.color = Color(0.2f, 0.2f, 0.6f, 0.85f);
    Shapes::RoundedBox(b, {640, 120}, {300, 120}, 24, p);
    r.Submit(b);

    // A thick line with a colour gradient.
    b.Clear();
    const std::vector<Vector2> wave = {{520, 300}, {600, 250}, {680, 320}, {760, 260}, {840, 330}};
    LineStyle ls;
    ls.width = 14;
    ls.join = LineJoin::Round;
    ls.cap = LineCap::Round;
    ls.startColor = Color(1, 0.2f, 0.1f);
    ls.endColor = Color(1, 0.85f, 0.1f);
    Shapes::Polyline(b, wave, ls, ShapeParams{});
    r.Submit(b);

    TextStyle title;
    title.fontSize = 44;
    title.bold = true;
    title.anchor = TextAnchor::MiddleCenter;
    r.DrawText("Stick Rumble", title, {640, 105});
    TextStyle sub;
    sub.fontSize = 26;
    sub.color = Color(1, 0.9f, 0.3f);
    sub.anchor = TextAnchor::MiddleCenter;
    r.DrawText("Победа! Раунд 2", sub, {640, 150});
}

}  // namespace

TEST_F(SdlRenderBackendTest, DrawsShapesAndTextIntoAScreenshot) {
    auto r = Open();
    if (!r) GTEST_SKIP() << "window could not be opened";
    EXPECT_EQ(r->OutputSize(), (Vector2{1280, 720}));
    EXPECT_TRUE(r->hasFont()) << "fonts-dejavu-core should be installed";

    TilePatternSpec pattern;
    pattern.kind = TilePatternKind::Bricks;
    pattern.detail = Color(0.55f, 0.5f, 0.45f);
    TextureId bricks = r->CreateTexture(TilePattern::Make(pattern));
    ASSERT_NE(bricks, NoTexture);

    VertexBuffer b;
    const Color sky(0.55f, 0.75f, 0.95f);
    Image pixels;
    for (int frame = 0; frame < 3; ++frame) {  // a few frames: the text cache must serve repeats
        r->BeginFrame(sky);
        DrawScene(*r, bricks, b);
        if (frame == 2) {
            ASSERT_TRUE(r->ReadPixels(pixels));
            ASSERT_TRUE(r->SaveScreenshot(ScreenshotPath("render_scene.png")));
        }
        r->EndFrame();
    }
    EXPECT_EQ(r->FrameStats().textDraws, 2);
    EXPECT_GT(r->FrameStats().triangles, 100);

    ASSERT_EQ(pixels.width, 1280);
    EXPECT_TRUE(Near(pixels.At(1000, 200), {0, 204, 0, 255})) << "green disc";
    EXPECT_TRUE(Near(pixels.At(1200, 40), Color32::From(sky))) << "sky";
    EXPECT_TRUE(Near(pixels.At(300, 350), {26, 26, 38, 255})) << "stick figure body";
    EXPECT_FALSE(Near(pixels.At(300, 350), Color32::From(sky)));
    // Title text: some near-white pixels inside its box, none outside the panel there.
    int white = 0;
    for (int y = 80; y < 130; ++y)
        for (int x = 500; x < 780; ++x)
            if (Near(pixels.At(x, y), {255, 255, 255, 255}, 30)) ++white;
    EXPECT_GT(white, 200);
    // Terrain: two different brick colours somewhere in the fill.
    std::set<uint32_t> ground;
    for (int x = 0; x < 1280; x += 7) {
        Color32 c = pixels.At(x, 700);
        ground.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
    EXPECT_GE(ground.size(), 2u);

    Image saved;
    ASSERT_TRUE(PngCodec::Load(ScreenshotPath("render_scene.png"), saved));
    std::set<uint32_t> colours;
    for (int y = 0; y < saved.height; y += 3)
        for (int x = 0; x < saved.width; x += 3) {
            Color32 c = saved.At(x, y);
            colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(saved.pixels, pixels.pixels);
}

TEST_F(SdlRenderBackendTest, LetterboxesANonWideWindow) {
    SdlWindowOptions o;
    o.width = 1000;
    o.height = 720;
    auto r = Open(o);
    if (!r) GTEST_SKIP() << "window could not be opened";
    Rect vp = r->Viewport();
    EXPECT_EQ(vp.width, 1000);
    EXPECT_EQ(vp.height, 563);
    EXPECT_EQ(vp.y, 78);

    r->BeginFrame(Color(1, 0, 0));
    // View coordinates start at the view's corner: this square sits just inside it.
    VertexBuffer b;
    ShapeParams p;
    p.color = Color(0, 0, 1);
    Shapes::RoundedBox(b, {10, 10}, {20, 20}, 0, p);
    r->Submit(b);
    Image img;
    ASSERT_TRUE(r->ReadPixels(img));
    r->EndFrame();
    EXPECT_TRUE(Near(img.At(500, 10), {0, 0, 0, 255})) << "bar above";
    EXPECT_TRUE(Near(img.At(500, 710), {0, 0, 0, 255})) << "bar below";
    EXPECT_TRUE(Near(img.At(500, 360), {255, 0, 0, 255})) << "view";
    EXPECT_TRUE(Near(img.At(10, 78 + 10), {0, 0, 255, 255})) << "view-relative drawing";
    EXPECT_EQ(r->WindowToView({10, 88}), (Vector2{10, 10}));

    // Clipping is in view pixels too.
    r->BeginFrame(Color(1, 0, 0));
    r->SetClipRect({0, 0, 100, 100});
    b.Clear();
    Shapes::RoundedBox(b, {500, 280}, {1000, 563}, 0, p);
    r->Submit(b);
    r->ClearClipRect();
    ASSERT_TRUE(r->ReadPixels(img));
    r->EndFrame();
    EXPECT_TRUE(Near(img.At(50, 78 + 50), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(img.At(500, 360), {255, 0, 0, 255}));
}

// A finger that lands between frames in a window with bars reaches the view where it landed:
// SDL would otherwise report it relative to the last frame's letterbox and the view would
// subtract the bar a second time (a tap beside a small button missed it on a wide phone).
TEST_F(SdlRenderBackendTest, AFingerBetweenFramesKeepsItsPlaceInTheWindow) {
    SdlWindowOptions o;
    o.width = 1000;
    o.height = 400;
    auto r = Open(o);
    if (!r) GTEST_SKIP() << "window could not be opened";
    ASSERT_GT(r->Viewport().x, 100) << "bars left and right";
    for (int frame = 0; frame < 2; ++frame) {
        r->BeginFrame(Color(0, 0, 0));
        r->EndFrame();
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event in{};
    in.type = SDL_FINGERDOWN;
    in.tfinger.x = 0.25f;
    in.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&in), 1);
    SDL_Event out{};
    bool seen = false;
    while (SDL_PollEvent(&out))
        if (out.type == SDL_FINGERDOWN) {
            seen = true;
            break;
        }
    ASSERT_TRUE(seen);
    EXPECT_FLOAT_EQ(out.tfinger.x, 0.25f);
    EXPECT_FLOAT_EQ(out.tfinger.y, 0.5f);
    const Vector2 view = r->WindowToView({out.tfinger.x * 1000, out.tfinger.y * 400});
    EXPECT_NEAR(view.x, 250 - r->Viewport().x, 1);
}

TEST_F(SdlRenderBackendTest, TextCacheIsBoundedAndServesRepeatsWithoutAllocating) {
    SdlWindowOptions o;
    o.textCacheCapacity = 8;
    auto r = Open(o);
    if (!r) GTEST_SKIP() << "window could not be opened";
    if (!r->hasFont()) GTEST_SKIP() << "no font installed";
    TextStyle style;
    const std::string labels[] = {"Очки: 0", "Score 10", "x3 combo"};
    r->BeginFrame(Color::black());
    for (int i = 0; i < 20; ++i) r->DrawText("line " + std::to_string(i), style, {0, 0});
    r->EndFrame();
    EXPECT_EQ(r->cachedTextCount(), 8u);

    // An evicted string comes back, measured the same as a fresh render.
    Vector2 again = r->MeasureText("line 0", style.fontSize);
    EXPECT_GT(again.x, 0);
    EXPECT_EQ(again, r->MeasureText("line 0", style.fontSize));

    auto frame = [&] {
        r->BeginFrame(Color::black());
        for (const std::string& l : labels) r->DrawText(l, style, {10, 10});
        r->EndFrame();
    };
    frame();
    if (render_test::AllocationCountingAvailable()) {
        render_test::StartCountingAllocations();
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(render_test::StopCountingAllocations(), 0);
    }
    EXPECT_EQ(r->FrameStats().textDraws, 3);
    // Colour is applied at draw time: a new colour is not a new cache entry.
    size_t before = r->cachedTextCount();
    style.color = Color::red();
    r->BeginFrame(Color::black());
    r->DrawText(labels[0], style, {0, 0});
    r->EndFrame();
    EXPECT_EQ(r->cachedTextCount(), before);
}

TEST_F(SdlRenderBackendTest, MissingFontIsReportedAndTextIsSkipped) {
    std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("sr_no_fonts_" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    SdlWindowOptions o;
    o.fontDirectory = empty.string();
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto r = Open(o);
    Log::SetSink({});
    std::filesystem::remove_all(empty);
    if (!r) GTEST_SKIP() << "window could not be opened";
    EXPECT_FALSE(r->hasFont());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(lines[0].find(empty.string()), std::string::npos);
    r->BeginFrame(Color::black());
    EXPECT_EQ(r->DrawText("Победа", TextStyle{}, {0, 0}), (Vector2{0, 0}));
    EXPECT_EQ(r->MeasureText("Победа", 24), (Vector2{0, 0}));
    r->EndFrame();
    EXPECT_EQ(r->FrameStats().textDraws, 0);
}

TEST_F(SdlRenderBackendTest, F11TogglesFullscreen) {
    auto r = Open();
    if (!r) GTEST_SKIP() << "window could not be opened";
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    EXPECT_FALSE(r->IsFullscreen());
    EXPECT_TRUE(r->HandleEvent(e));
    EXPECT_TRUE(r->IsFullscreen());
    e.key.repeat = 1;  // a held key does not flip it back and forth
    EXPECT_FALSE(r->HandleEvent(e));
    EXPECT_TRUE(r->IsFullscreen());
    e.key.repeat = 0;
    EXPECT_TRUE(r->HandleEvent(e));
    EXPECT_FALSE(r->IsFullscreen());
    e.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(r->HandleEvent(e));
}

TEST(SdlRenderBackendNoDisplay, ReportsOneClearLineInsteadOfCrashing) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto result = SdlRenderBackend::Create();
    unsetenv("SDL_VIDEODRIVER");
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(result.backend, nullptr);
    EXPECT_EQ(result.error.rfind("No display available: run with --headless", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}
