/*
 * Keeps one shared view size, 1280 by 720 until SetSize accepts another.
 */
#include "engine/ui/Screen.h"

namespace engine {
namespace {
Vector2 g_size{1280, 720};
}

Vector2 Screen::size() {
    return g_size;
}
void Screen::SetSize(Vector2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) g_size = pixels;
}

}  // namespace engine
