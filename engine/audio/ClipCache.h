#pragma once
// A file holding made clips, so a later start of the same build reads them instead of making
// them again. The file names the build it was written by and ends in a checksum of all it holds:
// a file of another build, cut short or damaged is refused with the reason, never half read.
// Written to a temporary name and renamed into place, so a crash while writing leaves no damage.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The sound of one clip as made, before it goes into an AudioClip.
struct ClipData {
    std::string name;
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 48000;
};

class ClipCache {
  public:
    // The clips in `file` when it was written with `buildKey`; otherwise none, with `why` saying
    // what was wrong (missing, another build, damaged).
    static std::optional<std::vector<ClipData>> Read(const std::filesystem::path& file,
                                                     std::uint64_t buildKey, std::string& why);
    // False, with `why`, when the file cannot be written (the folder is made when missing).
    static bool Write(const std::filesystem::path& file, std::uint64_t buildKey,
                      const std::vector<ClipData>& clips, std::string& why);
};

}  // namespace engine
