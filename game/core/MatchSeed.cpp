/*
 * Records the random state and frame number a match begins with, so that the match can be
 * repeated. SetNextState queues a state, Begin applies it and takes the snapshot, and State and
 * StartFrame return that snapshot until the next Begin.
 */
#include "game/core/MatchSeed.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace MyGame::MatchSeed {
namespace {
uint32_t launchSeed = 0;
std::optional<std::vector<uint32_t>> next;
std::vector<uint32_t> current;
int nextFrame = 0, currentFrame = 0;
}  // namespace

void SetLaunchSeed(uint32_t seed) {
    launchSeed = seed;
}

uint32_t LaunchSeed() {
    return launchSeed;
}

bool SetNextState(const std::vector<uint32_t>& state, int frame) {
    // A rejected size leaves a state queued earlier in place.
    if (state.size() < 624 || state.size() > 625) return false;
    next = state;
    nextFrame = frame;
    return true;
}

void Begin() {
    const bool haveEngine = engine::Engine::HasCurrent();
    if (next) {
        engine::Random::SetState(*next);
        // Used up by one match; the next one continues from the running generator.
        next.reset();
        if (haveEngine) engine::Engine::Current().clock().frameCount = nextFrame;
    }
    // Read after the queued state is applied, so the snapshot matches what the match will draw
    // from.
    current = engine::Random::State();
    currentFrame = haveEngine ? engine::Engine::Current().clock().frameCount : 0;
    // Steps left over from the frames before start the match a fraction of a step early.
    if (haveEngine) engine::Engine::Current().clock().accumulator = 0;
}

const std::vector<uint32_t>& State() {
    return current;
}

int StartFrame() {
    return currentFrame;
}

}  // namespace MyGame::MatchSeed
