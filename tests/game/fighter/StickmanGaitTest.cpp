// The walk keeps the fighter on its feet: on flat ground, standing or walking at any stick
// deflection, a foot touches walkable ground in nearly every frame, the torso stays upright and
// the walk keeps its pace; and holding the feet down leaves jumps and blows their height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "FighterWorld.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"

using fighter_test::FighterWorld;
using MyGame::Stickman;

namespace {

struct GaitCase {
    const char* label;
    int skin;
    float hAxis;
    float minSpeed;  // units per second, over the measured frames
};
void PrintTo(const GaitCase& c, std::ostream* os) {
    *os << c.label;
}

struct Gait {
    int frames = 0, grounded = 0, upright = 0;
    float distance = 0;
};

Gait Measure(FighterWorld& w, Stickman* s, float hAxis, int frames) {
    Gait g;
    const float startX = s->transform()->position().x;
    for (int i = 0; i < frames; ++i) {
        s->hAxis = hAxis;
        s->vAxis = 0;
        w.Frames(1);
        MyGame::Ragdoll* r = s->ragdoll();
        ++g.frames;
        if (r && (r->leftFootOnGround || r->rightFootOnGround)) ++g.grounded;
        if (std::fabs(engine::Mathf::DeltaAngle(s->stickBody->rotation(), 0)) <= 20) ++g.upright;
    }
    g.distance = std::fabs(s->transform()->position().x - startX);
    return g;
}

class StickmanGait : public ::testing::TestWithParam<GaitCase> {};

TEST_P(StickmanGait, AFootStaysOnTheGroundWhileStandingOrWalking) {
    const GaitCase& c = GetParam();
    FighterWorld w;
    Stickman* s = w.Spawn(0, c.skin);
    ASSERT_NE(s, nullptr);
    w.Frames(90);                // settle on the ground
    Measure(w, s, c.hAxis, 60);  // get going
    Gait g = Measure(w, s, c.hAxis, 240);
    EXPECT_GE(g.grounded, g.frames * 9 / 10)
        << "both feet in the air in " << g.frames - g.grounded << " of " << g.frames << " frames";
    EXPECT_GE(g.upright, g.frames * 9 / 10);
    EXPECT_GE(g.distance / (g.frames / 60.0f), c.minSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, StickmanGait,
    ::testing::Values(GaitCase{"PlainStands", 0, 0, 0}, GaitCase{"PlainWalks", 0, 1, 1.8f},
                      GaitCase{"PlainStrolls", 0, 0.5f, 0.8f}, GaitCase{"NinjaWalks", 1, 1, 1.8f},
                      GaitCase{"KnightWalks", 2, 1, 1.8f}, GaitCase{"RobotWalks", 4, -1, 1.8f}),
    [](const auto& info) { return std::string(info.param.label); });

// Holding the body down while a foot is on the ground must leave jumps and blows their height.
struct LaunchCase {
    const char* label;
    bool jump;       // else a blow: an upward impulse on the main body of a standing fighter
    float minShare;  // of the height reached with the footing off
};
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.label;
}

float PeakRise(const LaunchCase& c, bool footing) {
    FighterWorld w;
    Stickman* s = w.Spawn(0, 0);
    if (!footing) s->footingDamping = 0;
    w.Frames(90);
    const float standing = s->transform()->position().y;
    if (!c.jump) s->stickBody->AddForce({0, 40}, engine::ForceMode2D::Impulse);
    float peak = standing;
    for (int i = 0; i < 90; ++i) {
        s->hAxis = 0;
        s->vAxis = c.jump && i < 4 ? 1.0f : 0.0f;
        w.Frames(1);
        peak = std::max(peak, s->transform()->position().y);
    }
    return peak - standing;
}

class StickmanLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(StickmanLaunch, RisesNearlyAsHighAsWithoutTheFooting) {
    const LaunchCase& c = GetParam();
    const float free = PeakRise(c, false);
    ASSERT_GT(free, 0.5f) << "the launch lifts the fighter at all";
    EXPECT_GE(PeakRise(c, true), c.minShare * free);
}

INSTANTIATE_TEST_SUITE_P(Footing, StickmanLaunch,
                         ::testing::Values(LaunchCase{"Jump", true, 0.95f}, LaunchCase{"Blow", false, 0.75f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
