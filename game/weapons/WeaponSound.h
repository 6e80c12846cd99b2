#pragma once
// The player's Sound setting as the weapons, damage dealers and explosives obey it: object
// sounds play only while it is on (on when there is no player record, as in tests and tools).
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
}

namespace MyGame {

class WeaponSound {
  public:
    static bool SoundOn();
    // Plays `clip` once on `source` while sound is on; nothing without a source or clip.
    static void PlayOnce(engine::AudioSource* source, const engine::AudioClipPtr& clip);
    // A free-standing sound at a point while sound is on.
    static void PlayAt(const engine::AudioClipPtr& clip, engine::Vector3 position);
};

}  // namespace MyGame
