/*
 * Fills a square image with the base colour, then visits the pixels row by row and overwrites
 * those that the chosen pattern marks as detail. Checker, bricks and stripes depend on the
 * position alone, while grain also depends on the visiting order through its running state.
 */
#include "engine/render/TilePattern.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Image TilePattern::Make(const TilePatternSpec& pattern) {
    const int n = std::clamp(pattern.size, 4, 1024);
    Image img(n, n, Color32::From(pattern.base));
    const Color32 detail = Color32::From(pattern.detail);
    const int line = std::max(1, n / 16);
    uint32_t state = pattern.seed * 2654435761u + 1;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool isDetail = false;
            switch (pattern.kind) {
                case TilePatternKind::Checker:
                    isDetail = (x < n / 2) != (y < n / 2);
                    break;
                case TilePatternKind::Bricks: {
                    // Two courses per tile; the upper one is offset by half a brick, so edges meet.
                    int course = y < n / 2 ? 0 : 1;
                    // The shift moves the joint: at size 64 the second course has bx = 0 at x =
                    // 32, halfway along the first course's brick.
                    int bx = (x + course * n / 2) % n;
                    isDetail = (y % (n / 2)) < line || bx < line;
                    break;
                }
                case TilePatternKind::Stripes:
                    isDetail = ((x + y) % (n / 2)) < n / 8;
                    break;
                case TilePatternKind::Grain: {
                    state = state * 1664525u + 1013904223u;
                    // The top byte is below 40 for about 40 in 256 pixels, or 16%.
                    isDetail = (state >> 24) < 40;
                    break;
                }
            }
            if (isDetail) img.Set(x, y, detail);
        }
    }
    return img;
}

}  // namespace engine
