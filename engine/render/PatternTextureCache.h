#pragma once
// One backend texture per distinct tile pattern, made on first use and shared by every mesh.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TilePattern.h"

namespace engine {

class PatternTextureCache {
  public:
    explicit PatternTextureCache(RenderBackend& backend) : backend_(backend) {}
    ~PatternTextureCache();
    PatternTextureCache(const PatternTextureCache&) = delete;
    PatternTextureCache& operator=(const PatternTextureCache&) = delete;

    TextureId Get(const TilePatternSpec& pattern);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        TilePatternSpec pattern;
        TextureId texture;
    };
    RenderBackend& backend_;
    std::vector<Entry> entries_;
};

}  // namespace engine
