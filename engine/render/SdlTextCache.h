#pragma once
// Rendered strings kept as textures, keyed by (text, pixel size, weight). A string that is
// drawn every frame is rendered once; lookups take a string_view, so a hit allocates nothing.
// The cache is bounded: past its capacity the least recently used string is dropped.
// Glyphs are rendered white and tinted at draw time, so colour is not part of the key.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlTextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };

    // An empty fontDirectory searches the system (see FontLocator).
    SdlTextCache(SDL_Renderer* renderer, size_t capacity = 256, size_t maxFonts = 16,
                 const std::string& fontDirectory = {});
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool hasFont() const { return !regularPath_.empty(); }
    // The rendered string, or nullptr for empty text, no font, or a rendering failure.
    const Entry* Get(std::string_view text, int pixelSize, bool bold);
    void NextFrame() { ++frame_; }
    size_t size() const { return entries_.size(); }
    size_t capacity() const { return capacity_; }
    void Clear();

  private:
    struct Key {
        std::string text;
        int size;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int size;
        bool bold;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.size) * 2654435761u) ^
                   (k.bold ? 0x9e37u : 0);
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.bold}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.bold}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            return x.size == y.size && x.bold == y.bold && x.text == y.text;
        }
    };
    struct Font {
        int size;
        bool bold;
        TTF_Font* font;
        uint64_t lastUse;
    };

    TTF_Font* GetFont(int pixelSize, bool bold);
    void EvictOldest();

    SDL_Renderer* renderer_;
    size_t capacity_, maxFonts_;
    bool ttfReady_ = false;
    std::string regularPath_, boldPath_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::vector<Font> fonts_;
    // A font file that would not open stays refused (regular, bold): a damaged file is reported
    // once, not tried again for every text of every frame.
    bool unusable_[2] = {false, false};
    uint64_t frame_ = 1;
};

}  // namespace engine
