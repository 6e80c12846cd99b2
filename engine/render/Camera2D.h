#pragma once
// Orthographic 2D camera maths. Three spaces:
//   world    - y up, units of the game;
//   screen   - view pixels, origin top-left, y down (what the backends take);
//   viewport - normalised, (0,0) bottom-left to (1,1) top-right.
// orthographicSize is half the view height in world units; the width follows the aspect.
#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"

namespace engine {

struct Camera2D {
    Vector2 position;  // world point at the view centre
    float orthographicSize = 5;
    Vector2 viewSize{1280, 720};  // pixels
    // Distance from the eye to the z = 0 plane used for parallax layers, in world units.
    float parallaxDistance = 10;

    float aspect() const { return viewSize.y > 0 ? viewSize.x / viewSize.y : 1.0f; }
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const { return orthographicSize > 0 ? viewSize.y / (2 * orthographicSize) : 0.0f; }
    // The world rectangle the camera sees.
    Bounds visibleBounds() const { return {position, {halfWidth(), halfHeight()}}; }

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToViewport(Vector2 world) const;
    Vector2 ViewportToWorld(Vector2 viewport) const;
    Vector2 ScreenToViewport(Vector2 screen) const;
    Vector2 ViewportToScreen(Vector2 viewport) const;

    // The world-to-screen matrix, for transforming whole meshes.
    Affine2D WorldToScreenMatrix() const;

    // How much a layer at depth z (positive = farther than the z = 0 play plane) shrinks and
    // slows: 1 at z = 0, below 1 for far layers, above 1 for near ones.
    float ParallaxScale(float z) const;
    // World-to-screen for a layer at depth z: positions relative to the camera are scaled by
    // ParallaxScale(z) around the view centre, as a perspective camera would show them.
    Affine2D WorldToScreenMatrixAtDepth(float z) const;
    Vector2 WorldToScreenAtDepth(Vector3 world) const {
        return WorldToScreenMatrixAtDepth(world.z).Point(world);
    }
};

}  // namespace engine
