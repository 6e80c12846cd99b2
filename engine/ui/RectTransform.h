#pragma once
// Layout rectangle of an interface element, relative to its parent's rectangle:
//   the anchors (0..1 of the parent's size, min and max) give a reference area in the parent;
//   the element's size is that area's size plus sizeDelta;
//   its pivot (0..1 of its own size) sits at the anchors' point chosen by the pivot plus
//   anchoredPosition.
// The object's Transform scale and rotation apply about the pivot (window transitions use the
// scale). Units are canvas units, y up. An object in the tree without a RectTransform takes its
// parent's rectangle.
#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

// Where an element sits: its rectangle in its own space (origin at the pivot) and the matrix
// from that space to canvas space.
struct UIPlacement {
    Affine2D toCanvas;
    Rect rect;
};

class RectTransform final : public Component {
  public:
    SR_COMPONENT(RectTransform)

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // This element's placement for a given parent placement, with the Transform's scale and
    // rotation (pass Vector2::one() / 0 to leave them out).
    UIPlacement PlaceIn(const UIPlacement& parent) const;
    // Placement of any object of a canvas tree (walks up to the canvas).
    static UIPlacement PlacementOf(const Transform* t);
    UIPlacement placement() const { return PlacementOf(transform()); }

    Rect rect() const { return placement().rect; }
    Vector2 size() const;
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void SetSize(Vector2 size);
    // Axis-aligned bounds in canvas space and in screen pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    Canvas* canvas() const;

    // Moves the element (through anchoredPosition) so that its pivot lies on a screen point.
    void SetScreenPosition(Vector2 screen);
    // The same for an element placed right on a canvas the caller holds (a popup moved every
    // frame): no walk up the tree. Anywhere else in the tree it is SetScreenPosition(screen).
    void SetScreenPosition(Vector2 screen, const Canvas& canvas);
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    Affine2D localToScreen() const;

    void Fields(FieldVisitor& v) override;

    // Helpers for building interfaces in code.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {  // fill the parent exactly
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {};
        anchoredPosition = {};
    }

  private:
    static Vector2 ParentSize(const Transform* t);
    void PlaceAtScreen(Vector2 screen, const Canvas& canvas, const UIPlacement& parent);
};

// Bounds of a local rectangle pushed through an affine map.
Rect TransformRectBounds(const Affine2D& m, const Rect& r);

}  // namespace engine
