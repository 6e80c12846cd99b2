#pragma once
// Every clip the game plays, synthesised from recipes (the game ships no sound files): all at
// once by a SoundBank, or handed to the audio system to make away from the frames.
//
// Effects: "click", "star", "crate_break", "explosion", "shot", "ricochet", "no_ammo",
// "scream_1".."scream_3", "hit_1".."hit_3", "sword_clash", "whoosh", "jump", "lightning",
// "saw" (a loop), the super hits' "quake", "sparkle", "laser", "zap", "pop", "strum", "hum" and
// "shield_up". Music loops: "music_menu", "music_battle".
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipMaker.h"

namespace MyGame {

class SoundBank {
  public:
    explicit SoundBank(int sampleRate = 48000);

    // The recipes in the order they must run: they share one synthesiser, whose noise runs on
    // from one clip to the next, so each is run once, in this order.
    static std::vector<engine::ClipRecipe> Recipes(int sampleRate = 48000);
    static std::vector<std::string> Names();

    // nullptr (with a warning naming the clip) for an unknown name.
    engine::AudioClipPtr Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<engine::AudioClipPtr>& clips() const { return clips_; }
    // Wall time the generation took, for start-up budgets and logs.
    double buildSeconds() const { return buildSeconds_; }

  private:
    std::vector<engine::AudioClipPtr> clips_;
    double buildSeconds_ = 0.0;
};

}  // namespace MyGame
