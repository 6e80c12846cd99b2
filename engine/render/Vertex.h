#pragma once
// What the backends draw: triangles of vertices in view pixels (origin top-left, y down).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// 8-bit colour, the form the GPU path takes; converting once per vertex keeps vertices small.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;

    static constexpr uint8_t ToByte(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
    static constexpr Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// Handle of a texture created by a backend; 0 means "no texture" (plain colour).
using TextureId = uint32_t;
inline constexpr TextureId NoTexture = 0;

}  // namespace engine
