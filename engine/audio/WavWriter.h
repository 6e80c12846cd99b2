#pragma once
// Writes clips as 16-bit PCM WAV files (for listening to generated sounds and debugging).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavWriter {
  public:
    // Samples are clamped to [-1, 1]. Returns false (and logs the path) if the file can't
    // be written.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace engine
