#pragma once
// Which interface elements lie under a screen point. Canvases are searched from the top
// (highest sorting order, then the later one); within a canvas later siblings and children lie
// over earlier ones and their parents. Only active, enabled graphics with raycastTarget count,
// inside every enclosing mask and not under a group that lets rays through.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class UIGraphic;

struct UIRaycastHit {
    UIGraphic* graphic = nullptr;
    Vector2 localPoint;  // in the graphic's rectangle space
};

class UIRaycaster {
  public:
    // Every hit, topmost first (appended to `out`, which is cleared first).
    static void RaycastAll(Vector2 screenPoint, std::vector<UIRaycastHit>& out);
    // The topmost hit; graphic is null when nothing is hit.
    static UIRaycastHit RaycastTop(Vector2 screenPoint);
    static bool IsOverUI(Vector2 screenPoint) { return RaycastTop(screenPoint).graphic != nullptr; }

    // Enabled canvases in drawing order (bottom first); the vector is reused.
    static const std::vector<Canvas*>& SortedCanvases();
    // The drawing order: lower sorting order first, then the one registered first.
    static bool DrawsBefore(const Canvas* a, const Canvas* b);
};

}  // namespace engine
