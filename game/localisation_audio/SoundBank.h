#pragma once
// Every clip the game plays, synthesised once at start-up (the game ships no sound files).
//
// Effects: "click", "star", "crate_break", "explosion", "shot", "ricochet", "no_ammo",
// "scream_1".."scream_3", "hit_1".."hit_3", "sword_clash", "whoosh", "jump", "lightning",
// "saw" (a loop). Music loops: "music_menu", "music_battle".
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace MyGame {

class SoundBank {
  public:
    explicit SoundBank(int sampleRate = 48000);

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
