#include "UiFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Canvas-space rectangles of the container's children, as {x, y, w, h}.
class Layouts : public UiFixture {
  protected:
    Canvas* canvas = MakeCanvas();
    // 1000 x 400 container with its bottom-left at canvas (100, 100).
    RectTransform* box = [this] {
        RectTransform* r = MakeRect("Box", canvas->transform(), {0, 0}, {100, 100}, {1000, 400});
        r->pivot = {0, 0};
        return r;
    }();
    RectTransform* Child(Vector2 size) { return MakeRect("Item", box->transform(), {0.5f, 0.5f}, {}, size); }
    static void Expect(RectTransform* r, Rect e) {
        Rect a = r->canvasRect();
        EXPECT_NEAR(a.x, e.x, 1e-3f) << r->name();
        EXPECT_NEAR(a.y, e.y, 1e-3f) << r->name();
        EXPECT_NEAR(a.width, e.width, 1e-3f) << r->name();
        EXPECT_NEAR(a.height, e.height, 1e-3f) << r->name();
    }
};

TEST_F(Layouts, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = box->gameObject()->AddComponent<HorizontalLayout>();
    row->padding = {20, 30, 10, 40};
    row->spacing = 15;
    RectTransform* a = Child({100, 50});
    RectTransform* hidden = Child({999, 999});
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Child({200, 80});
    b->pivot = {0, 1};  // the pivot of a child must not move it

    row->childAlignment = TextAnchor::TopLeft;
    UISystem::UpdateLayouts();
    // Top of the box is y = 500; padding top 10.
    Expect(a, {120, 500 - 10 - 50, 100, 50});
    Expect(b, {120 + 100 + 15, 500 - 10 - 80, 200, 80});

    row->childAlignment = TextAnchor::MiddleCenter;
    UISystem::UpdateLayouts();
    // Row width 20 + 100 + 15 + 200 + 30 = 365, centred in 1000: starts 317.5 in.
    // Inner height 400 - 10 - 40 = 350; a is centred in it.
    Expect(a, {100 + 317.5f + 20, 100 + 40 + (350 - 50) / 2, 100, 50});

    row->childAlignment = TextAnchor::BottomRight;
    UISystem::UpdateLayouts();
    Expect(b, {1100 - 30 - 200, 100 + 40, 200, 80});
}

TEST_F(Layouts, HorizontalResizeToContentGrowsTheContainer) {
    auto* row = box->gameObject()->AddComponent<HorizontalLayout>();
    row->padding = {10, 10, 0, 0};
    row->spacing = 5;
    row->resizeToContent = true;
    for (int i = 0; i < 8; ++i) Child({200, 100});
    Frame();  // layouts run in the frame
    EXPECT_NEAR(box->size().x, 10 + 8 * 200 + 7 * 5 + 10, 1e-3f);
    EXPECT_NEAR(box->size().y, 400, 1e-3f);
}

TEST_F(Layouts, GridFillsRowsOrColumns) {
    auto* grid = box->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    RectTransform* items[5];
    for (auto*& it : items) it = Child({1, 1});

    // As many columns as fit: (1000 - 10 + 10) / 110 = 9 columns, one row.
    UISystem::UpdateLayouts();
    Expect(items[4], {100 + 5 + 4 * 110, 500 - 5 - 100, 100, 100});

    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    UISystem::UpdateLayouts();
    Expect(items[1], {100 + 5 + 110, 500 - 5 - 100, 100, 100});
    Expect(items[2], {100 + 5, 500 - 5 - 100 - 120, 100, 100});

    // Two rows filled column by column, as a horizontally scrolling level list is.
    grid->constraint = GridLayout::Constraint::FixedRowCount;
    grid->startAxis = GridLayout::Axis::Vertical;
    grid->resizeToContent = true;
    UISystem::UpdateLayouts();
    Expect(items[1], {100 + 5, 100 + 5, 100, 100});  // box shrank to 2 rows: 5 + 100 + 20 + 100 + 5
    Expect(items[2], {100 + 5 + 110, 100 + 5 + 120, 100, 100});
    EXPECT_NEAR(box->size().x, 5 + 3 * 100 + 2 * 10 + 5, 1e-3f);
    EXPECT_NEAR(box->size().y, 230, 1e-3f);
}

TEST_F(Layouts, GridCentresAPartialGrid) {
    auto* grid = box->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* only = Child({1, 1});
    Child({1, 1});
    UISystem::UpdateLayouts();
    // Grid is 300 x 100 in a 1000 x 400 box.
    Expect(only, {100 + 350, 100 + 150, 100, 100});
}

}  // namespace
