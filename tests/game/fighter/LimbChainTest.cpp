#include "game/fighter/LimbChain.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;

namespace {
// A two-bone arm of 1 + 1 hanging straight down from the origin.
struct Arm {
    Vector2 p[3] = {{0, 0}, {0, -1}, {0, -2}};
    float len[2] = {1, 1};
    Vector2 rest[2] = {{0, -1}, {0, -1}};
};
}  // namespace

TEST(LimbChain, TargetOutOfReachLaysChainStraightAndSkipsIterations) {
    Arm a;
    int passes = LimbChain::Solve(a.p, a.len, a.rest, 2, {10, 0}, {});
    EXPECT_EQ(passes, 0);
    EXPECT_NEAR(a.p[1].x, 1, 1e-5f);
    EXPECT_NEAR(a.p[2].x, 2, 1e-5f);
    EXPECT_NEAR(a.p[2].y, 0, 1e-5f);
}

TEST(LimbChain, TargetWithinReachIsReachedKeepingBoneLengths) {
    Arm a;
    Vector2 target{1.2f, -0.9f};
    LimbChain::SolveSettings s;
    s.delta = 0.01f;
    int passes = LimbChain::Solve(a.p, a.len, a.rest, 2, target, s);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, s.iterations);
    EXPECT_LT(Vector2::Distance(a.p[2], target), 0.01f);
    EXPECT_NEAR(Vector2::Distance(a.p[0], a.p[1]), 1, 1e-4f);
    EXPECT_NEAR(Vector2::Distance(a.p[1], a.p[2]), 1, 1e-4f);
    EXPECT_EQ(a.p[0], Vector2(0, 0));  // the root anchor never moves
}

TEST(LimbChain, IterationsStopAtFirstPassWithinDeltaOrAtTheLimit) {
    Arm a;
    LimbChain::SolveSettings loose;
    loose.delta = 10;  // any end point is close enough
    EXPECT_EQ(LimbChain::Solve(a.p, a.len, a.rest, 2, {1, -1}, loose), 1);
    Arm b;
    LimbChain::SolveSettings strict;
    strict.delta = 0;  // never close enough
    strict.iterations = 4;
    EXPECT_EQ(LimbChain::Solve(b.p, b.len, b.rest, 2, {1, -1}, strict), 4);
}

TEST(LimbChain, SnapResetsTowardsRestShapeBeforeReaching) {
    Arm a;
    a.p[1] = {5, 5};
    a.p[2] = {9, 9};
    LimbChain::SolveSettings s;
    s.iterations = 0;  // only the rest-shape start
    LimbChain::Solve(a.p, a.len, a.rest, 2, {0, -1.5f}, s);
    EXPECT_EQ(a.p[1], Vector2(0, -1));
    EXPECT_EQ(a.p[2], Vector2(0, -2));
    s.snapStrength = 0.5f;
    Arm b;
    b.p[1] = {2, -1};
    b.p[2] = {2, -2};
    LimbChain::Solve(b.p, b.len, b.rest, 2, {0, -1.5f}, s);
    EXPECT_NEAR(b.p[1].x, 1, 1e-5f);
}

TEST(LimbChain, PoleMirrorsElbowOnlyWhenOnTheFarSide) {
    Vector2 p[3] = {{0, 0}, {-0.5f, -1}, {0, -2}};  // elbow bent to the left
    LimbChain::ApplyPole(p, {100, -1}, 1);          // pole far to the right
    EXPECT_NEAR(p[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(p[1].y, -1, 1e-5f);
    LimbChain::ApplyPole(p, {100, -1}, 1);  // already on the pole's side: stays
    EXPECT_NEAR(p[1].x, 0.5f, 1e-5f);
}

TEST(LimbChain, DriveTorqueSoftStartWeightAndSign) {
    const float h = 25.0f / 60.0f;
    // 5 degrees: 0.5 squared; 20 degrees: 2 (not squared). Last bone of two has weight 1.
    EXPECT_NEAR(LimbChain::DriveTorque(5, 1, 2, 1, h, 1), -6 * h * 0.25f, 1e-5f);
    EXPECT_NEAR(LimbChain::DriveTorque(-20, 1, 2, 1, h, 1), 6 * h * 2, 1e-4f);
    // The bone nearer the root pulls log10(20) times harder.
    EXPECT_NEAR(LimbChain::DriveTorque(20, 0, 2, 1, h, 1) / LimbChain::DriveTorque(20, 1, 2, 1, h, 1),
                std::log10(20.0f), 1e-4f);
    EXPECT_EQ(LimbChain::DriveTorque(30, 0, 2, 0, h, 1), 0.0f);  // no force, no torque
}

TEST(LimbChain, DampingIsClampedAndSpeedFactorHandlesRest) {
    EXPECT_NEAR(LimbChain::DampingTorque(1000, 0.5f, 1, 75, 1), 15, 1e-5f);
    EXPECT_NEAR(LimbChain::DampingTorque(-1000, 0.5f, 1, 75, 1), -15, 1e-5f);
    EXPECT_NEAR(LimbChain::DampingTorque(10, 0.5f, 1, 75, 0.5f), 2.5f, 1e-5f);
    EXPECT_EQ(LimbChain::SpeedFactor(10, 0), 1.0f);
    EXPECT_EQ(LimbChain::SpeedFactor(10, 40), 0.25f);
    EXPECT_EQ(LimbChain::SpeedFactor(10, 5), 1.0f);
}

TEST(LimbChain, WeightsFavourTheBonesNearTheRoot) {
    // The end bone turns and the end effector's anchor pulls with weight 1; each step towards
    // the root adds to it, the drive of bone k matching the pull of anchor k + 1.
    for (int n : {1, 2, 3}) {
        EXPECT_FLOAT_EQ(LimbChain::DriveWeight(n - 1, n), 1.0f) << n;
        EXPECT_FLOAT_EQ(LimbChain::PullWeight(n, n), 1.0f) << n;
        for (int k = 0; k < n; ++k) {
            EXPECT_GT(LimbChain::PullWeight(k, n), LimbChain::PullWeight(k + 1, n)) << k << " of " << n;
            EXPECT_EQ(LimbChain::DriveWeight(k, n), LimbChain::PullWeight(k + 1, n)) << k << " of " << n;
        }
    }
    EXPECT_FLOAT_EQ(LimbChain::PullWeight(0, 2), std::log10(30.0f));
}
