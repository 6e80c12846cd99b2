#pragma once
// Procedural, seamlessly repeating fill patterns for terrain and props, so levels need no
// image files. The result is meant to be uploaded once with RenderBackend::CreateTexture and
// multiplied by the shape's vertex colour (keep the base light for tinting).
#include "engine/render/Image.h"

namespace engine {

enum class TilePatternKind { Checker, Bricks, Stripes, Grain };

struct TilePatternSpec {
    TilePatternKind kind = TilePatternKind::Bricks;
    int size = 64;  // pixels per side, clamped to [4, 1024]
    Color base = Color::white();
    Color detail = Color(0.78f, 0.78f, 0.78f, 1);  // mortar, alternate squares, stripes
    unsigned seed = 1;                             // Grain only
    bool operator==(const TilePatternSpec&) const = default;
};

class TilePattern {
  public:
    static Image Make(const TilePatternSpec& pattern);
};

}  // namespace engine
