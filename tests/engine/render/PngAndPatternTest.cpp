/*
 * Checks the image side of rendering: saving and loading PNG files, generated tile patterns,
 * fitting a 16:9 picture into a window, and placing a text box by its anchor. The PNG tests write
 * to the temporary directory and remove what they created, and one of them redirects the global
 * log to inspect messages. The others are pure calculations on values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TilePattern.h"

using namespace engine;

namespace {
std::string TempPath(const std::string& name) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // files.
    return (std::filesystem::temp_directory_path() / ("sr_render_" + std::to_string(::getpid()) + "_" + name))
        .string();
}
}  // namespace

TEST(PngCodec, RoundTripsPixelsExactly) {
    // Unequal sides expose a swap of width and height. Each pixel gets its own mix of red, green
    // and alpha; the largest values, 6 * 30 = 180 and 4 * 50 = 200, still fit a byte.
    Image img(7, 5, {0, 0, 0, 0});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 200,
                     static_cast<uint8_t>(255 - x)});
    std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(PngCodec::Save(path, img));
    Image back;
    ASSERT_TRUE(PngCodec::Load(path, back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, img.pixels);
    std::filesystem::remove(path);
}

TEST(PngCodec, BadFilesAreReportedWithTheirPath) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    std::string garbage = TempPath("garbage.png");
    { std::ofstream(garbage) << "this is not a png"; }
    // The image starts with pixels so that the check below proves a failed load empties it rather
    // than leaving old content.
    Image out(2, 2);
    EXPECT_FALSE(PngCodec::Load(garbage, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(PngCodec::Load(TempPath("missing.png"), out));
    // An image without pixels is refused before the path matters, whereas the next call fails
    // because its directory does not exist.
    EXPECT_FALSE(PngCodec::Save(TempPath("empty.png"), Image{}));
    EXPECT_FALSE(PngCodec::Save("/nonexistent-dir/x.png", Image(2, 2)));
    // Detach the sink while lines still exists; a failing ASSERT returns from the test at once.
    Log::SetSink({});
    // Each of the four failures logs exactly one line, in call order, so index 0 belongs to the
    // garbage file and index 3 to the missing directory.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(garbage), std::string::npos);
    EXPECT_NE(lines[3].find("/nonexistent-dir/x.png"), std::string::npos);
    std::filesystem::remove(garbage);
}

TEST(TilePattern, EveryKindShowsBaseAndDetail) {
    for (auto kind : {TilePatternKind::Checker, TilePatternKind::Bricks, TilePatternKind::Stripes,
                      TilePatternKind::Grain}) {
        TilePatternSpec pattern;
        pattern.kind = kind;
        pattern.size = 32;
        pattern.base = Color::white();
        pattern.detail = Color::black();
        Image img = TilePattern::Make(pattern);
        ASSERT_EQ(img.width, 32);
        // With white on black the red channel alone tells the colours apart. Exactly two values
        // means that both colours appear and no blended shade does.
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) colours.insert(img.At(x, y).r);
        EXPECT_EQ(colours.size(), 2u) << static_cast<int>(kind);
    }
}

TEST(Letterbox, FitsSixteenByNineWithBarsOutside) {
    struct Case {
        Vector2 output;
        Rect expected;
    };
    // The picture takes the largest 16:9 size that fits, and the spare space is split evenly. For
    // 1280x1024 it is 720 high, leaving (1024 - 720) / 2 = 152 above; for 2560x1080 it is 1080 *
    // 16 / 9 = 1920 wide, leaving 320 at the left. A zero side gives an empty rectangle.
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{1280, 1024}, {0, 152, 1280, 720}},   // taller: bars top and bottom
        {{2560, 1080}, {320, 0, 1920, 1080}},  // wider: bars left and right
        {{0, 720}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rect r = Letterbox::Fit(c.output);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(TextAnchor, OffsetsPlaceTheBoxAroundThePoint) {
    const Vector2 size{100, 40};
    // The offset is added to the anchor point to get the box's top left corner, with y growing
    // downwards. Centring a 100x40 box therefore moves it by (-50, -20).
    EXPECT_EQ(TextAnchorOffset(TextAnchor::TopLeft, size), (Vector2{0, 0}));
    EXPECT_EQ(TextAnchorOffset(TextAnchor::MiddleCenter, size), (Vector2{-50, -20}));
    EXPECT_EQ(TextAnchorOffset(TextAnchor::BottomRight, size), (Vector2{-100, -40}));
    EXPECT_EQ(TextAnchorOffset(TextAnchor::TopCenter, size), (Vector2{-50, 0}));
}
