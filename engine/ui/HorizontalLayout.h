#pragma once
// Places the active children with a RectTransform in a row, left to right, keeping their sizes;
// `childAlignment` places the row inside the padded rectangle (and each child vertically).
// With resizeToContent the element's own width becomes the row's width (scrolling content).
#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIPadding.h"

namespace engine {

class HorizontalLayout final : public Component, public UILayoutElement {
  public:
    SR_COMPONENT(HorizontalLayout)

    UIPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::TopLeft;
    bool resizeToContent = false;

    void ApplyLayout() override;
    void Fields(FieldVisitor& v) override;
};

// Horizontal and vertical share (0, 0.5, 1) of free space that an alignment puts before content.
Vector2 AlignmentFactors(TextAnchor a);

}  // namespace engine
