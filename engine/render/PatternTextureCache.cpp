#include "engine/render/PatternTextureCache.h"

namespace engine {

PatternTextureCache::~PatternTextureCache() {
    for (const Entry& e : entries_) backend_.DestroyTexture(e.texture);
}

TextureId PatternTextureCache::Get(const TilePatternSpec& pattern) {
    for (const Entry& e : entries_)
        if (e.pattern == pattern) return e.texture;
    TextureId id = backend_.CreateTexture(TilePattern::Make(pattern), true);
    entries_.push_back({pattern, id});  // a failed upload is remembered too, so it is not retried every frame
    return id;
}

}  // namespace engine
