/*
 * Draws numbers from one process-wide Mersenne Twister with a fixed starting seed, so an extra or
 * reordered draw changes what later callers get.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>
#include <sstream>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
// 24 random bits mapped onto [0, 1] with both ends reachable.
float Unit() {
    return static_cast<float>(Gen()() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Gen().seed(seed);
}

std::vector<uint32_t> Random::State() {
    std::stringstream text;
    text << Gen();
    std::vector<uint32_t> out;
    out.reserve(std::mt19937::state_size + 1);
    for (uint64_t v; text >> v;) out.push_back(static_cast<uint32_t>(v));
    return out;
}

bool Random::SetState(const std::vector<uint32_t>& state) {
    // The standard library's text of the generator: its state words and perhaps its position.
    if (state.size() < std::mt19937::state_size || state.size() > std::mt19937::state_size + 1) return false;
    std::stringstream text;
    for (uint32_t v : state) text << v << ' ';
    // Parsed into a local generator first, so text that fails to parse leaves the shared one
    // untouched.
    std::mt19937 gen;
    if (!(text >> gen)) return false;
    Gen() = gen;
    return true;
}

float Random::Range(float a, float b) {
    return a + (b - a) * Unit();
}

int Random::Range(int a, int b) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (b <= a) return a;
    uint32_t span = static_cast<uint32_t>(b - a);
    // For Range(3, 7) the span is 4; a draw of 10 leaves 2 and gives 5.
    return a + static_cast<int>(Gen()() % span);
}

float Random::value() {
    return Unit();
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2 * Pi);
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(Unit());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
