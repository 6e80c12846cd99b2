/*
 * Checks the plane geometry helpers against hand-computed angles in degrees and projected points.
 */
#include "game/fighter/PlainMath.h"

#include <gtest/gtest.h>

using engine::Vector2;

TEST(PlainMath, AngleFromDirectionCoversZeroToThreeSixty) {
    // The positive x axis yields 360, not 0, so the range excludes zero.
    struct Case {
        Vector2 dir;
        float degrees;
    } cases[] = {
        {{1, 0}, 360}, {{0, 1}, 90},   {{-1, 0}, 180}, {{0, -1}, 270},
        {{3, 3}, 45},  {{1, -1}, 315}, {{-2, 2}, 135},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PlainMath::AngleFromDirection(c.dir), c.degrees, 1e-3f) << c.dir.x << "," << c.dir.y;
}

TEST(PlainMath, AngleBetweenIsAtanOfDifference) {
    EXPECT_NEAR(PlainMath::AngleBetween({0, 1}, {0, 0}), 90, 1e-4f);
    // The difference is first minus second: (-1, 0) points left, hence 180.
    EXPECT_NEAR(PlainMath::AngleBetween({0, 0}, {1, 0}), 180, 1e-4f);
    EXPECT_NEAR(PlainMath::AngleBetween({1, 1}, {2, 2}), -135, 1e-4f);
}

TEST(PlainMath, ClosestOnLineProjectsOrthogonally) {
    // The second argument is a direction, not another point: this line is y = 1.
    Vector2 c = PlainMath::ClosestOnLine({1, 1}, {10, 0}, {4, 7});
    EXPECT_NEAR(c.x, 4, 1e-5f);
    EXPECT_NEAR(c.y, 1, 1e-5f);
    Vector2 d = PlainMath::ClosestOnLine({0, 0}, {1, 1}, {2, 0});
    EXPECT_NEAR(d.x, 1, 1e-5f);
    EXPECT_NEAR(d.y, 1, 1e-5f);
}
