/*
 * Converts points between world, screen and viewport space. The forward path goes through one
 * matrix, which ScreenToWorld() inverts by hand for the z = 0 plane; the viewport conversions pass
 * through screen space.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>

namespace engine {

Vector2 Camera2D::WorldToScreen(Vector2 world) const {
    return WorldToScreenMatrix().Point(world);
}

Vector2 Camera2D::ScreenToWorld(Vector2 screen) const {
    float ppu = pixelsPerUnit();
    // A zero scale has no inverse, so every point maps to the camera position.
    if (ppu <= 0) return position;
    return {position.x + (screen.x - viewSize.x * 0.5f) / ppu,
            position.y - (screen.y - viewSize.y * 0.5f) / ppu};
}

Vector2 Camera2D::WorldToViewport(Vector2 world) const {
    return ScreenToViewport(WorldToScreen(world));
}
Vector2 Camera2D::ViewportToWorld(Vector2 viewport) const {
    return ScreenToWorld(ViewportToScreen(viewport));
}

Vector2 Camera2D::ScreenToViewport(Vector2 screen) const {
    // An empty view gives (0, 0) instead of dividing by zero.
    if (viewSize.x <= 0 || viewSize.y <= 0) return {};
    return {screen.x / viewSize.x, 1.0f - screen.y / viewSize.y};
}

Vector2 Camera2D::ViewportToScreen(Vector2 viewport) const {
    return {viewport.x * viewSize.x, (1.0f - viewport.y) * viewSize.y};
}

Affine2D Camera2D::WorldToScreenMatrix() const {
    return WorldToScreenMatrixAtDepth(0);
}

float Camera2D::ParallaxScale(float z) const {
    float d = std::max(parallaxDistance, 1e-3f);
    // Never let a layer reach (or pass) the eye: that would flip or blow up the picture.
    float depth = std::max(d + z, d * 0.05f);
    // With d = 10, z = 10 gives 0.5 and z = -5 gives 2; the floor on depth caps the scale at 20.
    return d / depth;
}

Affine2D Camera2D::WorldToScreenMatrixAtDepth(float z) const {
    float s = pixelsPerUnit() * (z == 0 ? 1.0f : ParallaxScale(z));
    // screen = centre + (world - camera) * s, with y flipped.
    return {s, 0, 0, -s, viewSize.x * 0.5f - position.x * s, viewSize.y * 0.5f + position.y * s};
}

}  // namespace engine
