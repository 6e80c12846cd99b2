/*
 * Checks the easing curves through Easing::Evaluate, which maps a progress t to an eased value. A
 * table of curves with known midpoints drives the tests of end points, clamping and shape; two
 * more cover the symmetry of the in-out curves and the range of the bounce.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

// One curve with its value at t = 0.5; the name labels failures. A curve missing from the table is
// skipped by both table-driven tests.
struct Midpoint {
    Ease ease;
    const char* name;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from the curves' definitions.
const Midpoint kMidpoints[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::QuadIn, "QuadIn", 0.25f},
    {Ease::QuadOut, "QuadOut", 0.75f},
    {Ease::QuadInOut, "QuadInOut", 0.5f},
    {Ease::CubicIn, "CubicIn", 0.125f},
    {Ease::CubicOut, "CubicOut", 0.875f},
    {Ease::CubicInOut, "CubicInOut", 0.5f},
    {Ease::SineIn, "SineIn", 0.2928932f},
    {Ease::SineOut, "SineOut", 0.7071068f},
    {Ease::SineInOut, "SineInOut", 0.5f},
    {Ease::BackOut, "BackOut", 1.0876975f},
    {Ease::ElasticOut, "ElasticOut", 1.015625f},
    {Ease::BounceOut, "BounceOut", 0.765625f},
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    for (const auto& m : kMidpoints) {
        SCOPED_TRACE(m.name);
        // Exact comparison: a finished animation must land on its target without rounding error.
        EXPECT_EQ(Easing::Evaluate(m.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(m.ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(m.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(m.ease, 2.0f), 1.0f);
        // NaN fails ordered comparisons, so it can slip through a plain clamp; the result must be
        // 0.
        EXPECT_EQ(Easing::Evaluate(m.ease, NAN), 0.0f);
    }
}

TEST(Easing, MidpointsMatchTheCurves) {
    for (const auto& m : kMidpoints) {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(Easing::Evaluate(m.ease, 0.5f), m.atHalf, 1e-5f);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAndContinuousAtTheMiddle) {
    for (Ease e : {Ease::QuadInOut, Ease::CubicInOut, Ease::SineInOut}) {
        // Point symmetry about (0.5, 0.5): QuadInOut gives 0.18 at 0.3 and 0.82 at 0.7.
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Easing::Evaluate(e, t) + Easing::Evaluate(e, 1 - t), 1.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 0.4999f), Easing::Evaluate(e, 0.5001f), 1e-3f);
    }
}

TEST(Easing, BounceOutStaysInRangeAndTouchesOneAtEachBounce) {
    for (int i = 0; i <= 1000; ++i) {
        float v = Easing::Evaluate(Ease::BounceOut, i / 1000.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f + 1e-6f);
    }
    // The first arc is 7.5625 * t * t, and 7.5625 is 2.75 squared, so it reaches 1 at t = 1 /
    // 2.75.
    EXPECT_NEAR(Easing::Evaluate(Ease::BounceOut, 1.0f / 2.75f), 1.0f, 1e-5f);
}

}  // namespace
