#pragma once
// Size of the view in pixels that the interface lays itself out for. The UISystem copies the
// render backend's view size here every frame; headless code without a backend sets it.
#include "engine/core/Math.h"

namespace engine {

class Screen {
  public:
    static Vector2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    static void SetSize(Vector2 pixels);  // non-positive sizes are ignored
};

}  // namespace engine
