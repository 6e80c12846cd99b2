/*
 * Checks the camera's conversions between world, screen and viewport coordinates, and the scaling
 * of layers by depth. World and viewport y grow upwards while screen y grows downwards in pixels.
 * Each test builds its cameras through MakeCamera and compares points component by component with
 * a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"

using engine::Camera2D;
using engine::Vector2;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

Camera2D MakeCamera(Vector2 pos, float size, Vector2 view) {
    Camera2D c;
    c.position = pos;
    c.orthographicSize = size;
    c.viewSize = view;
    return c;
}

}  // namespace

TEST(Camera2D, MapsViewEdgesToWorldExtents) {
    Camera2D cam = MakeCamera({0, 0}, 5, {1280, 720});
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(cam.halfWidth(), 5 * 1280.0f / 720.0f);
    // The orthographic size is half the visible height, so 720 pixels cover 10 units, which gives
    // 72 pixels per unit.
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 72.0f);
    ExpectNear(cam.WorldToScreen({0, 0}), {640, 360});
    ExpectNear(cam.WorldToScreen({0, 5}), {640, 0});  // world up is screen up
    ExpectNear(cam.WorldToScreen({-cam.halfWidth(), -5}), {0, 720});
    // The upper right corner is (1, 1) in the viewport, whereas on screen it would be (1280, 0).
    ExpectNear(cam.WorldToViewport({cam.halfWidth(), 5}), {1, 1});
    ExpectNear(cam.WorldToViewport({-cam.halfWidth(), -5}), {0, 0});
    engine::Bounds b = cam.visibleBounds();
    ExpectNear(b.max(), {cam.halfWidth(), 5});
}

TEST(Camera2D, ProjectionsRoundTrip) {
    // The last camera has a portrait view, so the aspect ratio below 1 is covered too.
    const Camera2D cams[] = {MakeCamera({0, 0}, 5, {1280, 720}), MakeCamera({12.5f, -3}, 8.5f, {1920, 1080}),
                             MakeCamera({-40, 7}, 2, {800, 600}), MakeCamera({3, 3}, 20, {333, 1000})};
    const Vector2 points[] = {{0, 0}, {1.5f, -2.25f}, {-100, 50}, {12.5f, -3}, {1e3f, 1e3f}};
    for (const Camera2D& cam : cams) {
        for (Vector2 p : points) {
            // Float error grows with the distance from the origin, so the tolerance does as well:
            // for (1000, 1000) the magnitude is about 1414, eps about 0.014 and the allowed error
            // about 0.14.
            float eps = 1e-5f * (1 + p.magnitude());
            ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(p)), p, eps * 10);
            ExpectNear(cam.ViewportToWorld(cam.WorldToViewport(p)), p, eps * 10);
            // The matrix must agree with the direct conversion; the tolerance here is in pixels,
            // not world units.
            ExpectNear(cam.WorldToScreenMatrix().Point(p), cam.WorldToScreen(p), 1e-2f);
        }
        ExpectNear(cam.WorldToScreen(cam.position), cam.viewSize * 0.5f);
        ExpectNear(cam.ViewportToScreen(cam.ScreenToViewport({17, 230})), {17, 230});
    }
}

TEST(Camera2D, ParallaxShrinksFarLayersAndKeepsTheCentre) {
    Camera2D cam = MakeCamera({4, 2}, 5, {1280, 720});
    EXPECT_FLOAT_EQ(cam.ParallaxScale(0), 1.0f);
    EXPECT_LT(cam.ParallaxScale(10), cam.ParallaxScale(2));
    EXPECT_LT(cam.ParallaxScale(2), 1.0f);
    EXPECT_GT(cam.ParallaxScale(-3), 1.0f);
    // A layer at (or behind) the eye stays finite and upright.
    EXPECT_TRUE(std::isfinite(cam.ParallaxScale(-cam.parallaxDistance)));
    // Depth -1000 lies far behind the eye, where a plain perspective division would turn negative
    // and flip the layer.
    EXPECT_GT(cam.ParallaxScale(-1000), 0.0f);

    // The point under the camera sits at the view centre at every depth; others move less when far.
    for (float z : {-5.0f, 0.0f, 3.0f, 30.0f}) ExpectNear(cam.WorldToScreenAtDepth({4, 2, z}), {640, 360});
    // One unit right of the camera at depth 0 is 72 pixels from the centre, as the scale there is
    // 1. At depth 10 the same unit must shrink by exactly ParallaxScale(10).
    float nearOffset = cam.WorldToScreenAtDepth({5, 2, 0}).x - 640;
    float farOffset = cam.WorldToScreenAtDepth({5, 2, 10}).x - 640;
    EXPECT_NEAR(farOffset, nearOffset * cam.ParallaxScale(10), 1e-3f);
}
