/*
 * Turns strings into SDL textures and keeps them for reuse. Get looks for a stored entry first; on
 * a miss it takes a font from GetFont, renders the string, uploads it and stores the result,
 * making room through EvictOldest when the map is full. Fonts and strings both carry the frame_
 * value of their last use, which NextFrame advances, so the two limits share one measure of age.
 */
#include "engine/render/SdlTextCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, size_t capacity, size_t maxFonts,
                           const std::string& fontDirectory)
    : renderer_(renderer),
      capacity_(std::max<size_t>(1, capacity)),
      maxFonts_(std::max<size_t>(1, maxFonts)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf failed to start (") + TTF_GetError() +
                   "); text will not be drawn");
        return;
    }
    ttfReady_ = true;
    regularPath_ =
        fontDirectory.empty() ? FontLocator::Find(false) : FontLocator::FindIn(fontDirectory, false);
    boldPath_ = fontDirectory.empty() ? FontLocator::Find(true) : FontLocator::FindIn(fontDirectory, true);
    if (regularPath_.empty()) {
        std::string where =
            fontDirectory.empty() ? "(install fonts-dejavu-core or set SR_FONT_DIR)" : "in " + fontDirectory;
        Log::Error("text: font DejaVuSans.ttf not found " + where + "; text will not be drawn");
    } else if (boldPath_.empty()) {
        Log::Warning("text: DejaVuSans-Bold.ttf not found; bold text uses the regular face");
        // Bold stays part of both the string key and the font slot, so the same file can be open
        // twice at one size.
        boldPath_ = regularPath_;
    }
    // Get evicts before it inserts, so the map never outgrows this reservation.
    entries_.reserve(capacity_ + 1);
}

// The renderer must outlive the cache, because SDL frees a renderer's textures along with it.
// Fonts have to be closed before TTF_Quit.
SdlTextCache::~SdlTextCache() {
    Clear();
    for (Font& f : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void SdlTextCache::Clear() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

TTF_Font* SdlTextCache::GetFont(int pixelSize, bool bold) {
    // One failed open refuses the weight at every size, even sizes already in fonts_. Strings
    // rendered earlier still draw, since Get checks entries_ before it asks for a font.
    if (unusable_[bold]) return nullptr;
    for (Font& f : fonts_) {
        if (f.size == pixelSize && f.bold == bold) {
            f.lastUse = frame_;
            return f.font;
        }
    }
    // Entries hold finished textures, not fonts, so closing a font leaves its cached strings
    // usable.
    if (fonts_.size() >= maxFonts_) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const Font& a, const Font& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        fonts_.erase(oldest);
    }
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("text: cannot open font " + path + " (" + TTF_GetError() + "); its texts are not drawn");
        unusable_[bold] = true;
        return nullptr;
    }
    fonts_.push_back({pixelSize, bold, font, frame_});
    return font;
}

void SdlTextCache::EvictOldest() {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest != entries_.end()) {
        SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

// The returned pointer lasts until its entry is evicted or cleared, so use it before the next Get
// that may miss.
const SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty() || !ttfReady_ || regularPath_.empty()) return nullptr;
    // Clamping comes before the lookup so that sizes 2 and 4 share one entry instead of rendering
    // twice.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto it = entries_.find(KeyView{text, pixelSize, bold});
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    TTF_Font* font = GetFont(pixelSize, bold);
    if (!font) return nullptr;
    // A string_view need not end in a null character, which SDL_ttf requires; the key's own copy
    // supplies it.
    Key key{std::string(text), pixelSize, bold};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("text: cannot render a string (") + TTF_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry entry{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("text: cannot create a texture (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Evicting only after the texture exists means a failed render costs no cached string.
    if (entries_.size() >= capacity_) EvictOldest();
    return &entries_.emplace(std::move(key), entry).first->second;
}

}  // namespace engine
