#include "game/core/MatchSeed.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace MyGame::MatchSeed {
namespace {
std::optional<uint32_t> next;
uint32_t current = 0;
}  // namespace

void SetNext(uint32_t seed) {
    next = seed;
}

uint32_t Begin() {
    if (next) {
        current = *next;
        next.reset();
    } else {
        // Two draws of 16 bits: Range's upper bound is exclusive and an int.
        current = static_cast<uint32_t>(engine::Random::Range(0, 1 << 16)) << 16 |
                  static_cast<uint32_t>(engine::Random::Range(0, 1 << 16));
    }
    engine::Random::InitState(current);
    // Steps left over from the frames before start the match a fraction of a step early.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().clock().accumulator = 0;
    return current;
}

uint32_t Current() {
    return current;
}

}  // namespace MyGame::MatchSeed
