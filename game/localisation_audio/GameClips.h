#pragma once
// Looks up the game's named clips in the running audio system, logging a name it does not know
// once per lookup with the component and field that asked for it.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace MyGame {

class GameClips {
  public:
    // None without an audio system (silent runs), for an empty name, or for an unknown name.
    static engine::AudioClipPtr Find(const std::string& name, std::string_view owner, std::string_view field);
};

}  // namespace MyGame
