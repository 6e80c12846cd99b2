/*
 * Keeps pixels in one packed byte array, where pixel (x, y) starts at byte (y * width + x) * 4.
 * Resize sets the dimensions and the array together, and At and Set depend on that match: x must
 * lie in 0..width-1 and y in 0..height-1.
 */
#pragma once
// A CPU-side RGBA8 picture: screenshots, procedural patterns, decoded PNGs.
#include <cstdint>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top to bottom, bytes R G B A

    Image() = default;
    Image(int w, int h, Color32 fill = {0, 0, 0, 0}) { Resize(w, h, fill); }

    // Repaints the whole picture, so earlier content is lost. A negative side becomes 0:
    // Resize(-3, 5) leaves width 0, height 5 and no bytes.
    void Resize(int w, int h, Color32 fill = {0, 0, 0, 0}) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r;
            pixels[i + 1] = fill.g;
            pixels[i + 2] = fill.b;
            pixels[i + 3] = fill.a;
        }
    }
    bool empty() const { return width == 0 || height == 0; }
    Color32 At(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

}  // namespace engine
