// Routines that many objects may run at once (a flash per body part) keep their frames ready:
// up to the reserved number running together take nothing from the heap, from the first time on.
#include <gtest/gtest.h>

#include <array>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

// Each routine's frame holds its own buffer across the wait, so the two have sizes of their own.
template <size_t Bytes>
Routine Hold(float seconds, int* done) {
    std::array<volatile char, Bytes> pad{};
    pad[0] = 1;
    co_await Wait::Seconds(seconds);
    *done += pad[0];
}

class Starter : public Component {
  public:
    SR_COMPONENT(Starter)
};

TEST(RoutineReservation, ReservedRoutinesStartTogetherWithoutTheHeap) {
    Engine engine;
    Starter* owner = GameObject::Create("owner")->AddComponent<Starter>();
    constexpr int kAtOnce = 40;
    int done = 0;
    auto startAll = [&](auto make) {
        const long before = bench::AllocationCount();
        for (int i = 0; i < kAtOnce; ++i) owner->StartRoutine(make());
        const long made = bench::AllocationCount() - before;
        for (int f = 0; f < 40; ++f) engine.Tick(1.0f / 60.0f);  // all of them end
        return made;
    };
    const RoutineReservation room(Hold<1100>(0.3f, &done), kAtOnce);
    EXPECT_GT(RoutineReservation::Total(), static_cast<size_t>(kAtOnce - 1));
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(startAll([&] { return Hold<1100>(0.3f, &done); }), 0) << "round " << round;
    EXPECT_EQ(done, 2 * kAtOnce) << "every reserved routine ran to its end";
    // The same without a reservation: the first crowd of them takes frames from the heap.
    EXPECT_GT(startAll([&] { return Hold<1700>(0.3f, &done); }), kAtOnce / 2);
    EXPECT_EQ(done, 3 * kAtOnce);
}

TEST(RoutineReservation, ACopyHoldsNothingAndAReleasedReservationCountsNoMore) {
    Engine engine;
    const size_t before = RoutineReservation::Total();
    int done = 0;
    {
        RoutineReservation room(Hold<900>(0.1f, &done), 5);
        RoutineReservation copy(room);
        EXPECT_EQ(RoutineReservation::Total(), before + 5) << "a copy reserves nothing more";
        RoutineReservation moved(std::move(room));
        EXPECT_EQ(RoutineReservation::Total(), before + 5);
    }
    EXPECT_EQ(RoutineReservation::Total(), before);
    EXPECT_EQ(done, 0) << "the sample never runs";
}

}  // namespace
