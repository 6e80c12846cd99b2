#include <cmath>

#include "UiFixture.h"
#include "engine/core/Objects.h"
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

// A row in a box with one item, for the changes below.
struct RowSetup {
    GameObject* panel = nullptr;    // under the canvas
    GameObject* outside = nullptr;  // a root object, in no canvas
    RectTransform* box = nullptr;   // under the panel
    RectTransform* item = nullptr;  // 100 x 50, under the box
    HorizontalLayout* row = nullptr;
};
void AddRow(RowSetup& p) {
    p.row = p.box->gameObject()->AddComponent<HorizontalLayout>();
    p.row->padding = {20, 0, 0, 0};
}

// The interface keeps the layouts it found while no object tree changes shape. Each change
// below comes after quiet frames and must take effect in the very next frame: a row that comes
// into play places its item, one that goes out of play no longer touches it.
TEST_F(Layouts, ChangesAfterQuietFramesTakeEffectInTheNextFrame) {
    using Step = void (*)(RowSetup&);
    struct Case {
        const char* what;
        bool laidOutAfter;
        Step prepare, change;
    };
    const Case cases[] = {
        {"a layout is added", true, [](RowSetup&) {}, AddRow},
        {"a layout is enabled", true,
         [](RowSetup& p) {
             AddRow(p);
             p.row->setEnabled(false);
         },
         [](RowSetup& p) { p.row->setEnabled(true); }},
        {"its object is switched on", true,
         [](RowSetup& p) {
             AddRow(p);
             p.box->gameObject()->SetActive(false);
         },
         [](RowSetup& p) { p.box->gameObject()->SetActive(true); }},
        {"an ancestor is switched on", true,
         [](RowSetup& p) {
             AddRow(p);
             p.panel->SetActive(false);
         },
         [](RowSetup& p) { p.panel->SetActive(true); }},
        {"it is moved into the canvas", true,
         [](RowSetup& p) {
             AddRow(p);
             p.box->transform()->SetParent(p.outside->transform(), false);
         },
         [](RowSetup& p) { p.box->transform()->SetParent(p.panel->transform(), false); }},
        {"its padding is written", true,
         [](RowSetup& p) {
             AddRow(p);
             p.row->padding.left = 0;
         },
         [](RowSetup& p) { p.row->padding.left = 20; }},
        {"a layout is disabled", false, AddRow, [](RowSetup& p) { p.row->setEnabled(false); }},
        {"its object is switched off", false, AddRow,
         [](RowSetup& p) { p.box->gameObject()->SetActive(false); }},
        {"an ancestor is switched off", false, AddRow, [](RowSetup& p) { p.panel->SetActive(false); }},
        {"it is moved out of the canvas", false, AddRow,
         [](RowSetup& p) { p.box->transform()->SetParent(p.outside->transform(), false); }},
        {"the layout is destroyed", false, AddRow, [](RowSetup& p) { Destroy(p.row); }},
    };
    const Vector2 laidOut{20 + 50, -25};  // the item's pivot, top-left in the padded box
    auto expectAt = [](RectTransform* r, Vector2 at) {
        EXPECT_NEAR(r->anchoredPosition.x, at.x, 1e-3f);
        EXPECT_NEAR(r->anchoredPosition.y, at.y, 1e-3f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowSetup p;
        p.panel = GameObject::Create("Panel", canvas->transform());
        p.outside = GameObject::Create("Outside");
        p.box = MakeRect("Box", p.panel->transform(), {0, 0}, {100, 100}, {1000, 400});
        p.item = MakeRect("Item", p.box->transform(), {0.5f, 0.5f}, {}, {100, 50});
        c.prepare(p);
        Frame(3);
        if (c.laidOutAfter)
            EXPECT_GT(std::fabs(p.item->anchoredPosition.x - laidOut.x), 1.0f);  // not there yet
        else
            expectAt(p.item, laidOut);
        c.change(p);
        Frame();
        if (c.laidOutAfter) {
            expectAt(p.item, laidOut);
        } else {
            p.item->anchoredPosition = {5, -5};
            Frame();
            expectAt(p.item, {5, -5});
        }
        Destroy(p.panel);
        Destroy(p.outside);
        Frame();
    }
}

// A row moved under another row, and grown in the same change, lays out before the row it now
// sits in: one pass places its neighbour after its new width.
TEST_F(Layouts, ARowMovedUnderAnotherLaysOutBeforeIt) {
    auto* outer = box->gameObject()->AddComponent<HorizontalLayout>();
    outer->spacing = 10;
    RectTransform* inner = MakeRect("Inner", canvas->transform(), {0.5f, 0.5f}, {}, {10, 50});
    inner->gameObject()->AddComponent<HorizontalLayout>()->resizeToContent = true;
    for (int i = 0; i < 3; ++i) MakeRect("Cell", inner->transform(), {0.5f, 0.5f}, {}, {100, 50});
    RectTransform* last = Child({100, 50});
    for (int i = 0; i < 3; ++i) UISystem::UpdateLayouts();
    EXPECT_NEAR(inner->size().x, 300, 1e-3f);

    inner->transform()->SetParent(box->transform(), false);
    inner->transform()->SetAsFirstSibling();
    MakeRect("Cell", inner->transform(), {0.5f, 0.5f}, {}, {100, 50});
    UISystem::UpdateLayouts();
    Expect(inner, {100, 500 - 50, 400, 50});
    Expect(last, {100 + 400 + 10, 500 - 50, 100, 50});
}

}  // namespace
