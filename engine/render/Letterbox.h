#pragma once
// The largest rectangle of a given aspect centred in an output; the rest becomes bars.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
    static constexpr float kAspect = 16.0f / 9.0f;

    // Whole pixels, so the view never straddles a pixel edge.
    static Rect Fit(Vector2 output, float aspect = kAspect) {
        if (output.x <= 0 || output.y <= 0 || aspect <= 0) return {0, 0, 0, 0};
        float w = output.x, h = std::round(output.x / aspect);
        if (h > output.y) {
            h = output.y;
            w = std::round(output.y * aspect);
        }
        return {std::floor((output.x - w) * 0.5f), std::floor((output.y - h) * 0.5f), w, h};
    }
};

}  // namespace engine
