// A match in steady state makes no heap allocation: after a warm-up (count-down over, weapons
// drawn, every pool and list grown to what the fight keeps alive), a stretch of real frames of
// the engine's own loop is counted with this program's replaced operator new (the benchmarks'
// counter; SR_BENCH_ALLOC_TRACE=N prints where the first N of them come from).
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PinnedDuel.h"
#include "engine/core/Objects.h"
#include "game/MatchRunner.h"
#include "game/fighter/Stickman.h"
#include "game/scenarios/MatchFixture.h"

using namespace match_test;

namespace {

class SteadyState : public MatchTest {
  protected:
    // Endless health, so the timed frames stay a fight rather than a result screen.
    static void KeepAlive() {
        for (MyGame::Stickman* s : engine::FindObjectsOfType<MyGame::Stickman>())
            if (s->MaxHealth < 1e8f) {
                s->MaxHealth = 1e9f;
                s->Heal(1000000000);
            }
    }
    void Step() {
        app->engine().Tick(1.0f / 60.0f);
        MyGame::MatchRunner::AttachBots(5, 5);
    }

    struct Counted {
        long allocations = 0;
        int framesThatAllocated = 0;
        int firstFrame = -1;
        int hits = 0;
    };
    // Warms up, then counts `frames` frames; hits are counted too, so a quiet stretch cannot pass.
    Counted Run(int frames) {
        for (int i = 0; i < 1200; ++i) {
            Step();
            KeepAlive();
        }
        int hits = 0;
        std::vector<uint32_t> subscriptions;
        const auto fighters = engine::FindObjectsOfType<MyGame::Stickman>();
        for (MyGame::Stickman* s : fighters)
            subscriptions.push_back(s->Damaged.Subscribe([&hits](MyGame::Stickman*, float) { ++hits; }));
        Counted c;
        for (int i = 0; i < frames; ++i) {
            const long before = bench::AllocationCount();
            bench::TraceAllocations(true);
            Step();
            bench::TraceAllocations(false);
            const long made = bench::AllocationCount() - before;
            c.allocations += made;
            if (made > 0 && c.framesThatAllocated++ == 0) c.firstFrame = i;
        }
        for (size_t i = 0; i < fighters.size(); ++i) fighters[i]->Damaged.Unsubscribe(subscriptions[i]);
        c.hits = hits;
        return c;
    }
    // The bench's pinned duel with these weapons: 1200 counted frames, a real fight, no allocation.
    void ExpectAFightWithoutTheHeap(const char* weapons) {
        std::string error;
        ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, bench::PinnedDuelRequest(weapons), error)) << error;
        const Counted c = Run(1200);
        EXPECT_GE(c.hits, 10) << weapons << ": the timed frames must be a fight";
        EXPECT_EQ(c.allocations, 0) << weapons << ": " << c.framesThatAllocated
                                    << " of 1200 frames allocated, the first " << c.firstFrame
                                    << " frames after the warm-up";
    }
};

TEST_F(SteadyState, ASwordFightWithHitsAllocatesNothing) {
    ExpectAFightWithoutTheHeap("Sword,Sword");
}

// Two guns firing the same shot share its pool: shots, impacts and sparks are all prewarmed, and
// a bullet's first touch of a limb finds its lists already grown.
TEST_F(SteadyState, APistolFightWithHitsAllocatesNothing) {
    ExpectAFightWithoutTheHeap("Pistol,Pistol");
}

// Bows: every arrow is a pooled copy taken as a new one, so a volley makes nothing.
TEST_F(SteadyState, ABowFightWithHitsAllocatesNothing) {
    ExpectAFightWithoutTheHeap("Longbow,Longbow");
}

}  // namespace
