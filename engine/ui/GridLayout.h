#pragma once
// Places the active children with a RectTransform in a grid of equal cells. The cells fill
// rows first (startAxis Horizontal) or columns first (Vertical); the grid has a fixed number of
// columns, a fixed number of rows, or as many columns as fit the width. `childAlignment` places
// the whole grid inside the padded rectangle; resizeToContent makes the element fit the grid.
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIPadding.h"

namespace engine {

class GridLayout final : public Component, public UILayoutElement {
  public:
    SR_COMPONENT(GridLayout)

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };

    UIPadding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    TextAnchor childAlignment = TextAnchor::TopLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;
    bool resizeToContent = false;

    void ApplyLayout() override;
    void Fields(FieldVisitor& v) override;
    // Columns and rows for n cells in a rectangle of the given width.
    void GridShape(int n, float width, int& cols, int& rows) const;
};

}  // namespace engine
