/*
 * Compares the vector smoothing with the scalar one and checks its path, speed limit and zero time
 * step; the velocity argument carries state from call to call.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/camera/SmoothDampVector3.h"

using engine::Vector3;

namespace {

TEST(CameraSmoothDamp, OnOneAxisItMatchesThePlatformsFloatSmoothDamp) {
    Vector3 p{0, 0, -10}, v;
    float x = 0, vx = 0;
    for (int i = 0; i < 240; ++i) {
        p = MyGame::SmoothDamp(p, {8, 0, -10}, v, 1.0f, 1.0f / 60);
        x = engine::Mathf::SmoothDamp(x, 8, vx, 1.0f, 1.0f / 60);
        ASSERT_NEAR(p.x, x, 1e-4f) << "frame " << i;
        // Start and target share this z, so it must stay exactly equal, without a tolerance.
        ASSERT_EQ(p.z, -10);
    }
}

TEST(CameraSmoothDamp, ADiagonalMoveStaysOnItsLineAndStopsOnTheTarget) {
    Vector3 p, v;
    const Vector3 target{6, 3, 0};
    for (int i = 0; i < 1200; ++i) {
        p = MyGame::SmoothDamp(p, target, v, 0.5f, 1.0f / 60);
        ASSERT_NEAR(p.y * 2, p.x, 1e-4f);
        ASSERT_LE(p.x, 6 + 1e-5f);
    }
    EXPECT_NEAR((p - target).magnitude(), 0, 1e-4f);
    // The speed limit holds for the whole move, not per axis.
    Vector3 q, w;
    // The target is 500 units away. Limiting each axis to 10 would allow a speed of about 14.1.
    q = MyGame::SmoothDamp(q, {300, 400, 0}, w, 1.0f, 1.0f / 60, 10.0f);
    EXPECT_LE(w.magnitude(), 10.0f + 1e-3f);
    // No time, no movement (and no division by zero).
    Vector3 r{1, 1, 1}, u{5, 0, 0};
    EXPECT_EQ(MyGame::SmoothDamp(r, {9, 9, 9}, u, 1.0f, 0.0f), Vector3(1, 1, 1));
}

}  // namespace
