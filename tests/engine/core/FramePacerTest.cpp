// The window loops' pacing: game frames are always 1/60 s, and the wall clock only says how many
// are due. A display of any rate gets sixty a second; a stall is caught up a few frames at once
// and the rest dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FramePacer.h"

namespace {

using engine::FramePacer;

// Frames due over `seconds` of refreshes `interval` apart (after the first, which plays one).
int FramesOver(FramePacer& pacer, double interval, double seconds, int* mostAtOnce = nullptr) {
    int frames = 0;
    for (int i = 0; i < static_cast<int>(seconds / interval + 0.5); ++i) {
        const int due = pacer.Advance(interval);
        frames += due;
        if (mostAtOnce && due > *mostAtOnce) *mostAtOnce = due;
    }
    return frames;
}

TEST(FramePacer, EveryDisplayRatePlaysSixtyFramesASecond) {
    struct Case {
        const char* display;
        double interval;
        int mostAtOnce;
    };
    for (const Case& c : std::vector<Case>{{"60 Hz", 1.0 / 60, 2},
                                           {"30 Hz", 1.0 / 30, 3},
                                           {"144 Hz", 1.0 / 144, 2},
                                           {"240 Hz", 1.0 / 240, 1},
                                           {"20 Hz", 1.0 / 20, 4}}) {
        SCOPED_TRACE(c.display);
        FramePacer pacer;
        EXPECT_EQ(pacer.Advance(0), 1) << "the first refresh plays a frame at once";
        int most = 0;
        const int frames = FramesOver(pacer, c.interval, 10, &most);
        EXPECT_NEAR(frames, 600, 1) << "ten seconds of play";
        EXPECT_LE(most, c.mostAtOnce) << "frames per refresh";
    }
}

TEST(FramePacer, ADisplayOfTheGamesRatePlaysOneFramePerRefreshThoughItsRefreshesJitter) {
    // Refreshes 1/60 s apart give or take a millisecond: started half a frame ahead, every one
    // plays a frame; started on a frame's due time, jitter makes refreshes of none and of two.
    auto refreshes = [](FramePacer pacer) {
        int uneven = 0;
        pacer.Advance(0);
        for (int i = 0; i < 600; ++i) uneven += pacer.Advance(1.0 / 60 + (i % 2 ? 0.001 : -0.001)) != 1;
        return uneven;
    };
    EXPECT_EQ(refreshes(FramePacer(FramePacer::kFrame / 2)), 0);
    EXPECT_GT(refreshes(FramePacer()), 0);
}

TEST(FramePacer, AStallIsCaughtUpAFewFramesAndTheRestDropped) {
    FramePacer pacer;
    pacer.Advance(0);
    EXPECT_EQ(pacer.Advance(2.0 / 60), 2) << "two frames late: both played";
    EXPECT_EQ(pacer.Advance(1.0), FramePacer::kMostFramesPerDraw) << "a second's stall";
    EXPECT_EQ(pacer.Advance(0.5 / 60), 0) << "the stall is not owed afterwards";
    EXPECT_EQ(pacer.Advance(0.5 / 60), 1);
    EXPECT_EQ(pacer.Advance(-5), 0) << "a clock that went back owes nothing";
    EXPECT_NEAR(pacer.UntilNext(), 1.0 / 60, 1e-9);
    EXPECT_EQ(pacer.Advance(0.25 / 60), 0);
    EXPECT_NEAR(pacer.UntilNext(), 0.75 / 60, 1e-9) << "the sleep until the next frame";
}

}  // namespace
