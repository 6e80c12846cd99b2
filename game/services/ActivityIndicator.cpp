/*
 * Draws a busy ring: BuildRing places the dots once, and Update then moves a bright lead dot round
 * them by changing only their alpha, with LeadDot turning the elapsed time into an index.
 */
#include "game/services/ActivityIndicator.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

SR_REGISTER_COMPONENT(Utilities::ActivityIndicator);

namespace Utilities {

void ActivityIndicator::BuildRing(int count, float radius, float dotSize, engine::Color color) {
    constexpr float Tau = 6.2831853f;
    for (int i = 0; i < count; ++i) {
        auto* rt = engine::GameObject::Create("Dot" + std::to_string(i), transform())
                       ->AddComponent<engine::RectTransform>();
        // Clockwise from the top, as a clock's hand goes.
        const float angle = Tau * static_cast<float>(i) / static_cast<float>(count);
        // Sine gives x and cosine y, so dot 0 is at the top and a quarter turn lands on the right.
        rt->anchoredPosition = {radius * std::sin(angle), radius * std::cos(angle)};
        rt->sizeDelta = {dotSize, dotSize};
        auto* dot = rt->gameObject()->AddComponent<engine::UIImage>();
        dot->shape = engine::UIShape::Circle;
        dot->color = color;
        dot->raycastTarget = false;
        dots.emplace_back(dot);
    }
}

int ActivityIndicator::LeadDot() const {
    if (dots.empty() || turnSeconds <= 0) return 0;
    const float phase = std::fmod(elapsed_, turnSeconds) / turnSeconds;
    // The last remainder keeps the index in range should rounding bring the product up to the dot
    // count.
    return static_cast<int>(phase * static_cast<float>(dots.size())) % static_cast<int>(dots.size());
}

void ActivityIndicator::Update() {
    // Unscaled time keeps the ring turning while the game is paused or slowed.
    elapsed_ += engine::Time::unscaledDeltaTime();
    const int n = static_cast<int>(dots.size());
    if (n == 0) return;
    const int lead = LeadDot();
    for (int i = 0; i < n; ++i) {
        engine::UIImage* dot = dots[static_cast<size_t>(i)].get();
        if (!dot) continue;
        // The lead dot is full, the ones behind it fade out like a tail.
        const int behind = (lead - i + n) % n;
        // With 8 dots and the lead at 1, dot 6 is (1 - 6 + 8) % 8 = 3 behind, so t is 0.625.
        const float t = 1.0f - static_cast<float>(behind) / static_cast<float>(n);
        dot->color.a = dimAlpha + (1.0f - dimAlpha) * t * t;
    }
}

void ActivityIndicator::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, dots);
    SR_FIELD(v, turnSeconds);
    SR_FIELD(v, dimAlpha);
}

}  // namespace Utilities
