/*
 * Exercises a horizontal scroll view and its scroll bar as a linked pair: moving either one must
 * move the other. The fixture builds the viewport, content, bar and handle, and the tests then
 * drive them through code, a drag on the content or a press on the bar. A first Frame() comes
 * before the measurements, so the layout and the link are in place. Pointer positions are in
 * screen pixels while rectangles are in canvas units, 1.5 units to a pixel.
 */
#include "UiFixture.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIScrollbar.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A 600-unit viewport (screen 440..840 px) over 1800 units of content, with a scroll bar
// below it.
class Scrolling : public UiFixture {
  protected:
    // These members are initialised in declaration order and each uses ones above it, so their
    // order matters: parents before children, content and bar before the view that refers to them.
    Canvas* canvas = MakeCanvas();
    UIImage* viewImage = MakeImage("View", canvas->transform(), {0.5f, 0.5f}, {}, {600, 300});
    RectTransform* content = [this] {
        RectTransform* c = MakeRect("Content", viewImage->transform(), {0, 0}, {}, {1800, 0});
        // Replaces the single-point anchor set by MakeRect. Anchors from (0, 0) to (0, 1) with a
        // height of 0 make the content as tall as the viewport, and the pivot on the left edge
        // makes x = 0 line up both left edges.
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        return c;
    }();
    UIImage* barImage = MakeImage("Bar", canvas->transform(), {0.5f, 0.5f}, {0, -300}, {600, 30});
    RectTransform* handle = MakeRect("Handle", barImage->transform(), {0, 0}, {}, {});
    UIScrollbar* bar = [this] {
        auto* b = barImage->gameObject()->AddComponent<UIScrollbar>();
        b->handle = handle;
        return b;
    }();
    UIScrollView* view = [this] {
        viewImage->gameObject()->AddComponent<UIRectMask>();
        auto* v = viewImage->gameObject()->AddComponent<UIScrollView>();
        v->content = content;
        v->horizontalScrollbar = bar;
        return v;
    }();

    float ContentLeft() const { return content->canvasRect().x; }
    // The canvas is 1920 units wide, so the centred 600-unit viewport starts at 660, which is 440
    // pixels on screen.
    static constexpr float kViewLeft = 960 - 300;
};

TEST_F(Scrolling, NormalisedPositionMapsToTheContentEnds) {
    Frame();
    EXPECT_NEAR(view->overflow(), 1200, 1e-3f);
    EXPECT_NEAR(ContentLeft(), kViewLeft, 1e-3f);
    // The handle's share of the bar is viewport over content, 600 / 1800. That makes it 200 units
    // wide with 400 left to travel, hence the offset checked below.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-5f);
    view->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentLeft(), kViewLeft - 1200, 1e-3f);
    EXPECT_NEAR(bar->value(), 1, 1e-6f);
    EXPECT_NEAR(handle->canvasRect().x, kViewLeft + 400, 1e-3f) << "handle at the right end";
    view->SetHorizontalNormalizedPosition(7);  // clamped
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-6f);
}

TEST_F(Scrolling, DraggingMovesTheContentWithThePointerAndTheBarFollows) {
    Frame();
    MouseDown({800, 360});
    MouseMove({700, 360});  // 100 px left = 150 canvas units
    EXPECT_NEAR(ContentLeft(), kViewLeft - 150, 1e-2f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 150.0f / 1200.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), 150.0f / 1200.0f, 1e-4f);
    MouseMove({0, 360});  // far past the end: clamped
    EXPECT_NEAR(ContentLeft(), kViewLeft - 1200, 1e-2f);
    MouseUp({0, 360});
    Frame();
    EXPECT_NEAR(ContentLeft(), kViewLeft - 1200, 1e-2f) << "it stays where it was left";
}

TEST_F(Scrolling, TheBarDrivesTheView) {
    Frame();
    std::vector<float> values;
    bar->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // Press the bar's right end: the handle centre jumps there (value 1).
    MouseDown({839, 560});
    EXPECT_NEAR(bar->value(), 1, 1e-6f);
    EXPECT_NEAR(ContentLeft(), kViewLeft - 1200, 1e-2f);
    // Drag the handle back to the middle of the bar.
    MouseMove({640, 560});
    // The handle's centre follows the pointer: 640 is the middle of the bar's 440..840 pixels, so
    // the value is 0.5 even though the press landed off the handle's centre.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    MouseUp({640, 560});
    // One notification for the press and one for the drag. The view moving in response must not
    // raise another, nor may the release.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(Scrolling, ContentThatFitsDoesNotScroll) {
    // 400 units in a 600-unit viewport leave nothing to scroll, so position 1 must keep the left
    // edges together and the handle fills the bar.
    content->sizeDelta.x = 400;
    Frame();
    view->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentLeft(), kViewLeft, 1e-3f);
    EXPECT_FLOAT_EQ(bar->size(), 1);
}

}  // namespace
