/*
 * Lays out child rectangles as a grid in three steps: count the children that take part, turn that
 * count into columns and rows, then write each child's anchors, size and position. GridShape does
 * the arithmetic alone and changes nothing, while ApplyLayout reads and writes the RectTransforms.
 * Offsets run from the top-left with y down until the last step flips the sign.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectTransform.h"

SR_REGISTER_COMPONENT(engine::GridLayout);

namespace engine {

// Both results are at least 1, even for n = 0, so ApplyLayout can divide by them. Five cells with
// two fixed columns give (5 + 2 - 1) / 2 = 3 rows.
void GridLayout::GridShape(int n, float width, int& cols, int& rows) const {
    int k = std::max(1, constraintCount);
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = k;
            rows = std::max(1, ceilDiv(n, k));
            break;
        case Constraint::FixedRowCount:
            rows = k;
            cols = std::max(1, ceilDiv(n, k));
            break;
        case Constraint::Flexible: {
            float inner = width - padding.left - padding.right;
            float step = cellSize.x + spacing.x;
            // The last column needs no spacing after it, hence the extra spacing.x: width 350,
            // cells of 100 and spacing 10 give 360 / 110, so 3 columns. A step of zero or less
            // falls back to one column instead of dividing by it.
            cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step))) : 1;
            rows = std::max(1, ceilDiv(n, cols));
            break;
        }
    }
}

void GridLayout::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    int n = 0;
    // Must use the same test as the placing loop below, or the shape would not match the cells
    // handed out.
    for (Transform* t : transform()->children())
        if (t->gameObject()->activeSelf() && t->gameObject()->GetComponent<RectTransform>()) ++n;
    UIPlacement own = self->placement();
    int cols = 1, rows = 1;
    GridShape(n, own.rect.width, cols, rows);
    Vector2 content{padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
                    padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
    if (resizeToContent) {
        self->SetSize(content);
        own = self->placement();
    }
    Vector2 f = AlignmentFactors(childAlignment);
    // Negative when the grid is larger than the rectangle; a centred grid then sticks out equally
    // on both sides.
    float offX = (own.rect.width - content.x) * f.x, offY = (own.rect.height - content.y) * f.y;
    int i = 0;
    for (Transform* t : transform()->children()) {
        GameObject* o = t->gameObject();
        auto* c = o->activeSelf() ? o->GetComponent<RectTransform>() : nullptr;
        if (!c) continue;
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        float x = padding.left + offX + static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = padding.top + offY + static_cast<float>(row) * (cellSize.y + spacing.y);
        c->anchorMin = {0, 1};
        c->anchorMax = {0, 1};
        c->sizeDelta = cellSize;
        // Positions the pivot, not the corner: a 100 by 100 cell at x = 110, y = 0 with a centred
        // pivot gets (160, -50).
        c->anchoredPosition = {x + cellSize.x * c->pivot.x, -(y + cellSize.y * (1 - c->pivot.y))};
        ++i;
    }
}

void GridLayout::Fields(FieldVisitor& v) {
    SR_FIELD(v, padding);
    SR_FIELD(v, cellSize);
    SR_FIELD(v, spacing);
    SR_FIELD(v, childAlignment);
    SR_FIELD(v, constraint);
    SR_FIELD(v, constraintCount);
    SR_FIELD(v, startAxis);
    SR_FIELD(v, resizeToContent);
}

}  // namespace engine
