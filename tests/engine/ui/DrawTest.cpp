/*
 * Checks what the UI sends to a render backend: triangle areas, batch order, text placement,
 * clipping and fading. Draw has the UI system draw its canvases into a RecordingBackend, and the
 * tests read the recorded triangles, texts and submissions. Expected numbers are in pixels, 2/3 of
 * the canvas units used for layout. The last test uses the fixture's own backend instead, to check
 * the drawing done by a normal frame.
 */
#include "RecordingBackend.h"
#include "UiFixture.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIText.h"

using namespace engine;
using ui_test::RecordingBackend;
using ui_test::UiFixture;

namespace {

class Drawing : public UiFixture {
  protected:
    RecordingBackend rec;
    Canvas* canvas = MakeCanvas();

    void Draw() {
        // A new frame is begun before every draw, as the tests draw repeatedly and judge each
        // result alone.
        rec.BeginFrame(Color::black());
        ui->DrawCanvases(rec);
    }
    float Area() const { return Shapes::TriangleArea(rec.triangles); }
};

TEST_F(Drawing, FillAmountShowsTheLeftPartOfEachShape) {
    UIImage* img = MakeImage("Bar", canvas->transform(), {0.5f, 0.5f}, {}, {300, 150});  // 200 x 100 px
    struct Case {
        UIShape shape;
        float fullArea;
    } cases[] = {
        {UIShape::Rect, 20000},
        {UIShape::RoundedRect, 20000 - (4 - Pi) * 16 * 16 * (4.0f / 9.0f)},  // 16-unit corners
        {UIShape::Circle, Pi * 100 * 50},
    };
    for (const Case& c : cases) {
        img->shape = c.shape;
        img->fillAmount = 1;
        Draw();
        // One percent of slack, because curved edges are made of straight pieces and cover
        // slightly less.
        EXPECT_NEAR(Area(), c.fullArea, c.fullArea * 0.01f) << static_cast<int>(c.shape);
        img->fillAmount = 0.5f;
        Draw();
        EXPECT_NEAR(Area(), c.fullArea / 2, c.fullArea * 0.01f) << static_cast<int>(c.shape);
        // The image is centred at x = 640, so half a fill must end there. The area alone would not
        // tell a cut shape from a shrunken one.
        for (const Vertex& v : rec.triangles.vertices) EXPECT_LE(v.position.x, 640 + 1e-3f);
        img->fillAmount = 0;
        Draw();
        // An empty bar sends nothing at all, not even triangles without area.
        EXPECT_TRUE(rec.triangles.empty());
    }
}

TEST_F(Drawing, CanvasesDrawInSortingOrderAndSkipHiddenParts) {
    Canvas* top = MakeCanvas("Top", 10);
    UIImage* high = MakeImage("High", top->transform(), {0.5f, 0.5f}, {}, {100, 100});
    high->color = Color::red();
    UIImage* low = MakeImage("Low", canvas->transform(), {0.5f, 0.5f}, {}, {100, 100});
    low->color = Color::blue();
    UIImage* off = MakeImage("Off", canvas->transform(), {0.5f, 0.5f}, {}, {100, 100});
    off->gameObject()->SetActive(false);
    Draw();
    ASSERT_EQ(rec.submissions.size(), 2u) << "one batch per canvas";
    // The canvas with order 10 comes second and so lands on top. Vertex colours have 8 bits a
    // channel, so the expected ones are converted the same way.
    EXPECT_EQ(rec.submissions[0].firstColor, Color32::From(Color::blue()));
    EXPECT_EQ(rec.submissions[1].firstColor, Color32::From(Color::red()));
}

TEST_F(Drawing, TextIsPlacedByAlignmentAndScaledWithTheCanvas) {
    RectTransform* box =
        MakeRect("Box", canvas->transform(), {0, 1}, {300, -150}, {600, 300});  // top-left area
    auto* text = box->gameObject()->AddComponent<UIText>();
    text->text = "KILLS: 3";
    text->fontSize = 60;
    text->alignment = TextAnchor::TopLeft;
    text->bold = true;
    Draw();
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_EQ(rec.texts[0].text, "KILLS: 3");
    // 60 units * 2/3 = 40 pixels.
    EXPECT_NEAR(rec.texts[0].style.fontSize, 40, 1e-3f);
    EXPECT_TRUE(rec.texts[0].style.bold);
    EXPECT_EQ(rec.texts[0].style.anchor, TextAnchor::TopLeft);
    EXPECT_NEAR(rec.texts[0].position.x, 0, 1e-3f);
    EXPECT_NEAR(rec.texts[0].position.y, 0, 1e-3f);
    text->alignment = TextAnchor::BottomRight;
    Draw();
    // The box is 600 x 300 units from the top left of the screen, so its bottom right corner is at
    // pixel (400, 200), with y counted downwards.
    EXPECT_NEAR(rec.texts[0].position.x, 400, 1e-3f);
    EXPECT_NEAR(rec.texts[0].position.y, 200, 1e-3f);
}

TEST_F(Drawing, ShapesBeforeATextAreSubmittedBeforeIt) {
    // The text must land over the button under it and under the badge drawn after it.
    MakeImage("Button", canvas->transform(), {0.5f, 0.5f}, {}, {300, 100});
    auto* label = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {}, {300, 100})
                      ->gameObject()
                      ->AddComponent<UIText>();
    label->text = "PLAY";
    MakeImage("Badge", canvas->transform(), {0.5f, 0.5f}, {}, {50, 50});
    Draw();
    // Shapes, text, shapes. Joining the badge to the button's batch would save a submission but
    // put the badge under the text.
    EXPECT_EQ(rec.order, "sts");
}

TEST_F(Drawing, GroupAlphaFadesTheSubtreeAndMasksClip) {
    UIImage* panel = MakeImage("Panel", canvas->transform(), {0.5f, 0.5f}, {}, {600, 300});
    panel->gameObject()->AddComponent<UICanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<UIRectMask>();
    MakeImage("Inside", panel->transform(), {0.5f, 0.5f}, {}, {100, 100});
    Draw();
    // 600 x 300 units are 400 x 200 pixels, centred on (640, 360), so the clip starts at (440,
    // 260). It is cleared once the subtree is drawn.
    EXPECT_EQ(rec.clipLog, (std::vector<std::string>{"clip 440,260,400,200", "clear"}));
    // Half of 255 is 127.5, rounded to 128, for the panel and for its child alike.
    for (const Vertex& v : rec.triangles.vertices) EXPECT_EQ(v.color.a, 128);
    panel->gameObject()->GetComponent<UICanvasGroup>()->alpha = 0;
    Draw();
    EXPECT_TRUE(rec.triangles.empty());
}

TEST_F(Drawing, TheUISystemDrawsThroughItsBackendEachFrame) {
    MakeImage("Box", canvas->transform(), {0.5f, 0.5f}, {}, {100, 100});
    Frame();
    // One plain rectangle is two triangles.
    EXPECT_EQ(backend.FrameStats().triangles, 2);
    ui->drawInDrawHook = false;
    // Begins a new backend frame by hand, so that the count read below does not come from the
    // earlier one.
    backend.BeginFrame(Color::black());
    Frame();
    EXPECT_EQ(backend.FrameStats().triangles, 0);
}

}  // namespace
