// Counts heap allocations of the whole test program; the tween frames must make none.
#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

TEST_F(TweenTest, SteadyStateAdvanceAllocatesNothing) {
    GameObject* o = GameObject::Create("o");
    float sink = 0;
    std::vector<float> big(32, 1.0f);  // a capture too big for the small-function buffer
    for (int i = 0; i < 50; ++i) {
        Tween::Value(0.0f, 1.0f, 0.5f, [&sink, big](float v) { sink += v + big[0]; }).Loop().PingPong();
        Tween::Move(o, {1, 2, 0}, 0.3f).Loop().WithEase(Ease::ElasticOut);
    }
    Tween::DelayedCall(0.2f, [] {}).Loop();
    tweens->Advance(0.01f, 0.01f);  // warm-up
    long before = gAllocations.load();
    for (int i = 0; i < 300; ++i) tweens->Advance(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(gAllocations.load() - before, 0);

    // Churn: a finished call's slot is reused without growing anything.
    for (int i = 0; i < 20; ++i) Tween::DelayedCall(0, [] {});
    tweens->Advance(0.01f, 0.01f);
    for (int i = 0; i < 20; ++i) Tween::DelayedCall(0, [] {});
    tweens->Advance(0.01f, 0.01f);
    before = gAllocations.load();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 20; ++i) Tween::DelayedCall(0, [] {});  // empty captures: no allocation
        tweens->Advance(0.01f, 0.01f);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);

    // A float tween whose callback captures a pointer (an AI easing its stick) costs nothing
    // to start once the slots exist, and still lands on its end value.
    float axis = 0;
    before = gAllocations.load();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 20; ++i) Tween::Value(-1.0f, 0.5f, 0.0f, [p = &axis](float v) { *p = v; });
        tweens->Advance(0.01f, 0.01f);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_EQ(axis, 0.5f);
    EXPECT_GT(sink, 0.0f);
}

}  // namespace
