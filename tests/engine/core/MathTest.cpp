// Angle wrapping: the short cut inside one turn must give fmod's own bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace {

// The wrap written out with fmod on every call, as the short cut must behave.
float PlainDeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(Mathf, DeltaAngleHasTheBitsOfThePlainWrapAcrossTurns) {
    // The short cuts skip fmod within one turn and within two; everywhere, the edges included,
    // the result must have the same bits, down to the sign of a zero.
    struct Case {
        float current, target;
    };
    const Case cases[] = {
        {0, 0},
        {-0.0f, 0},
        {0, -0.0f},
        {10, 30},
        {30, 10},
        {0, 180},
        {180, 0},
        {0, -180},
        {-180, 0},
        {350, 10},
        {10, 350},
        {0, 359.99f},
        {0, 360},
        {360, 0},
        {0, -360},
        {0, -359.99f},
        {725, 10},
        {0, 540},
        {0, -540},
        {1e6f, 3},
        {-1e6f, 3},
        {0.1f, 360.1f},
        {-1e-3f, 360},
        {360, -1e-38f},
        {0, 360.00003f},
        {0, 719.99f},
        {0, -900},
        {90.5f, 271},
        // Past one turn and past two, where the second short cut ends.
        {10, 725},
        {-725, 10},
        {271, 90.5f},
        {0, -719.99f},
        {0, 720},
        {0, -720},
        {-300, 400},
        {400, -300},
        {0, -540.5f},
        {0, 900},
        {-900, 0},
    };
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (const Case& c : cases)
        EXPECT_EQ(bits(engine::Mathf::DeltaAngle(c.current, c.target)),
                  bits(PlainDeltaAngle(c.current, c.target)))
            << c.current << " -> " << c.target;
    EXPECT_TRUE(std::isnan(engine::Mathf::DeltaAngle(0, NAN)));
    EXPECT_TRUE(std::isnan(engine::Mathf::DeltaAngle(INFINITY, 0)));
}

}  // namespace
