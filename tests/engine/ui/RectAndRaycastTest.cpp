/*
 * Checks the two halves of pointing at the interface: where a RectTransform ends up in canvas and
 * screen space, and which graphic a screen point hits there. The first tests cover the canvas
 * scale and how anchors, pivots and sizes combine into a rectangle. The UiHits tests then build
 * small trees on one canvas and query them by raycast, mostly without running a frame, so changes
 * to the tree must count immediately. Expected numbers rely on a 1920 x 1080 canvas shown on a
 * 1280 x 720 screen, or 2/3 px per unit.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIText.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

void ExpectRect(Rect r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.width, e.width, 1e-3f);
    EXPECT_NEAR(r.height, e.height, 1e-3f);
}

// Width and height each give a ratio to the reference size, and match blends their logarithms. For
// 3840 x 1080 the ratios are 2 and 1, so a match of 0.5 gives sqrt(2 * 1) = 1.414 where a plain
// average would give 1.5.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 1080}, 0.0f, 2.0f},         // match width
        {{3840, 1080}, 1.0f, 1.0f},         // match height
        {{3840, 1080}, 0.5f, 1.41421356f},  // geometric mean
        {{960, 1080}, 0.5f, 0.70710678f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// A canvas keeps its last scale: it must follow the screen and its own settings at once.
TEST_F(UiFixture, CanvasScaleFollowsTheScreenAndItsSettings) {
    Canvas* canvas = MakeCanvas();
    const Vector2 screen = Screen::size();
    EXPECT_EQ(canvas->scaleFactor(), Canvas::ScaleFor(screen, {1920, 1080}, 0.5f));
    // No frame runs between these changes and the checks, so a stale cached scale would show. With
    // match 0 only the width counts: 3840 / 1920 = 2, then 3840 / 960 = 4.
    Screen::SetSize({3840, 1080});
    EXPECT_EQ(canvas->scaleFactor(), Canvas::ScaleFor({3840, 1080}, {1920, 1080}, 0.5f));
    canvas->matchWidthOrHeight = 0;
    EXPECT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->referenceResolution = {960, 540};
    EXPECT_EQ(canvas->scaleFactor(), 4.0f);
    // Screen is global state, so the size read at the start is put back.
    Screen::SetSize(screen);
    EXPECT_EQ(canvas->scaleFactor(), Canvas::ScaleFor(screen, {960, 540}, 0));
}

TEST_F(UiFixture, NestedRectsThroughAnchorsPivotsAndCanvasScale) {
    Canvas* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->size().x, 1920, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 1080, 1e-3f);

    // Panel pinned to the top-right corner, pivot at its own top-right, 40 units in.
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {1, 1}, {-40, -40}, {600, 300});
    panel->pivot = {1, 1};
    ExpectRect(panel->canvasRect(), {1920 - 40 - 600, 1080 - 40 - 300, 600, 300});
    // Child stretched over the panel with a 10-unit margin.
    RectTransform* inner = MakeRect("Inner", panel->transform(), {0, 0}, {0, 0}, {-20, -20});
    // With the anchors spread over the whole panel, sizeDelta is added to the panel's size: 600 -
    // 20 = 580 and 300 - 20 = 280. The panel starts at (1280, 740), so the 10-unit margin puts the
    // child at (1290, 750).
    inner->anchorMax = {1, 1};
    ExpectRect(inner->canvasRect(), {1290, 750, 580, 280});
    // Screen pixels: 2/3 scale, y flipped (top of the screen is y = 0).
    ExpectRect(inner->screenRect(), {860, (1080 - 1030) * 2.0f / 3.0f, 580 * 2.0f / 3.0f, 280 * 2.0f / 3.0f});

    // Scaling the panel about its pivot shrinks the child towards the top-right corner.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    // The panel's pivot sits at canvas (1880, 1040). The child's left edge was 590 units from it
    // and its bottom edge 290; at half scale these become 295 and 145, and the size halves to 290
    // x 140.
    ExpectRect(inner->canvasRect(), {1880 - 295, 1040 - 145, 290, 140});

    // A point round trip through the child's space.
    Vector2 local = inner->ScreenToLocal({1000, 100});
    Vector2 back = inner->LocalToScreen(local);
    EXPECT_NEAR(back.x, 1000, 1e-3f);
    EXPECT_NEAR(back.y, 100, 1e-3f);
}

// The anchors span half the canvas width, 960 units, and stay where they are. SetSize reaches 300
// by storing the difference in sizeDelta, here -660.
TEST_F(UiFixture, SetSizeKeepsAnchorsAndHitsTheSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("Bar", canvas->transform(), {0, 0}, {}, {});
    r->anchorMax = {0.5f, 0};
    r->SetSize({300, 40});
    EXPECT_NEAR(r->size().x, 300, 1e-3f);
    EXPECT_NEAR(r->size().y, 40, 1e-3f);
    EXPECT_NEAR(r->sizeDelta.x, 300 - 960, 1e-3f);
}

class UiHits : public UiFixture {
  protected:
    Canvas* canvas = MakeCanvas();
    // Centre of the screen in pixels; one canvas unit is 2/3 px on this screen.
    Vector2 centre{640, 360};
};

// The front image is centred 66.7 px right of the middle and reaches 50 px to each side, so the
// probe at +66 px lies in all three images. Hits come back in reverse draw order, topmost first.
TEST_F(UiHits, TopmostElementComesFirst) {
    UIImage* back = MakeImage("Back", canvas->transform(), {0.5f, 0.5f}, {}, {600, 600});
    UIImage* child = MakeImage("Child", back->transform(), {0.5f, 0.5f}, {}, {300, 300});
    UIImage* sibling = MakeImage("Front", canvas->transform(), {0.5f, 0.5f}, {100, 0}, {150, 150});
    std::vector<UIRaycastHit> hits;
    // (100, 0) canvas units right of centre = +66.7 px on screen.
    UIRaycaster::RaycastAll(centre + Vector2{66, 0}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, sibling) << "later sibling lies over the earlier tree";
    EXPECT_EQ(hits[1].graphic, child) << "children lie over their parent";
    EXPECT_EQ(hits[2].graphic, back);

    // Just outside the child (150 units = 100 px from centre) only the back is hit.
    UIRaycaster::RaycastAll(centre + Vector2{-110, 0}, hits);
    // The same vector was passed again, so a count of 1 also shows that the earlier three hits
    // were dropped.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, back);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));
}

// The sorting order decides between canvases. Writing it takes effect on the next raycast, without
// a frame in between.
TEST_F(UiHits, HigherSortingOrderCanvasIsHitFirst) {
    UIImage* low = MakeImage("Low", canvas->transform(), {0.5f, 0.5f}, {}, {200, 200});
    Canvas* top = MakeCanvas("Top", 5);
    UIImage* high = MakeImage("High", top->transform(), {0.5f, 0.5f}, {}, {200, 200});
    EXPECT_EQ(UIRaycaster::RaycastTop(centre).graphic, high);
    top->sortingOrder = -1;
    EXPECT_EQ(UIRaycaster::RaycastTop(centre).graphic, low);
}

// Each block turns off one condition, expects the image behind to be hit, and then restores it, so
// that the next block tests its own condition alone.
TEST_F(UiHits, ElementsThatDoNotCountAreSkipped) {
    UIImage* back = MakeImage("Back", canvas->transform(), {0.5f, 0.5f}, {}, {600, 600});
    UIImage* front = MakeImage("Front", canvas->transform(), {0.5f, 0.5f}, {}, {200, 200});
    auto top = [&] { return UIRaycaster::RaycastTop(centre).graphic; };
    ASSERT_EQ(top(), front);

    front->raycastTarget = false;
    EXPECT_EQ(top(), back);
    front->raycastTarget = true;

    front->gameObject()->SetActive(false);
    EXPECT_EQ(top(), back);
    front->gameObject()->SetActive(true);

    front->setEnabled(false);
    EXPECT_EQ(top(), back);
    front->setEnabled(true);

    auto* group = front->gameObject()->AddComponent<UICanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(top(), back);
    group->blocksRaycasts = true;
    EXPECT_EQ(top(), front);

    canvas->gameObject()->SetActive(false);
    EXPECT_EQ(top(), nullptr);
    canvas->gameObject()->SetActive(true);

    // Text labels let presses through unless asked otherwise.
    auto* label = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {}, {100, 100})
                      ->gameObject()
                      ->AddComponent<UIText>();
    EXPECT_EQ(top(), front);
    label->raycastTarget = true;
    EXPECT_EQ(top(), label);
}

// The circle has a 100 px radius. (95, 0) is inside it, while (90, 90) is about 127 px from the
// centre: within the square rectangle but outside the circle.
TEST_F(UiHits, CircleImageIgnoresItsCorners) {
    UIImage* dot = MakeImage("Dot", canvas->transform(), {0.5f, 0.5f}, {}, {300, 300});  // 200 px wide
    dot->shape = UIShape::Circle;
    EXPECT_TRUE(EventSystem::IsPointerOverUI(centre + Vector2{95, 0}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre + Vector2{90, 90}));
}

// The mask reaches 100 px to each side of the centre and the image 400 px. The probe at 300 px is
// therefore inside the image's rectangle, and the mask alone rules it out.
TEST_F(UiHits, MaskedChildrenAreHitOnlyInsideTheMask) {
    RectTransform* view = MakeRect("View", canvas->transform(), {0.5f, 0.5f}, {}, {300, 300});
    view->gameObject()->AddComponent<UIRectMask>();
    UIImage* wide = MakeImage("Wide", view->transform(), {0.5f, 0.5f}, {}, {1200, 300});
    EXPECT_EQ(UIRaycaster::RaycastTop(centre + Vector2{50, 0}).graphic, wide);
    EXPECT_EQ(UIRaycaster::RaycastTop(centre + Vector2{300, 0}).graphic, nullptr)
        << "the content reaches here but is clipped away";
}

// The image's centre is 50 units in from the bottom-right corner, about 33 px at first. At 1920 x
// 1080 the scale is 1, so it moves to 50 px from the new corner, and the old point no longer hits
// it.
TEST_F(UiHits, FollowsTheScreenSizeChange) {
    UIImage* corner = MakeImage("Corner", canvas->transform(), {1, 0}, {-50, 50}, {100, 100});
    EXPECT_TRUE(EventSystem::IsPointerOverUI({1280 - 33, 720 - 33}));
    backend.SetViewSize({1920, 1080});
    Frame();  // the UI system picks the new size up from the backend
    EXPECT_FALSE(EventSystem::IsPointerOverUI({1280 - 33, 720 - 33}));
    EXPECT_EQ(UIRaycaster::RaycastTop({1920 - 50, 1080 - 50}).graphic, corner);
}

}  // namespace
