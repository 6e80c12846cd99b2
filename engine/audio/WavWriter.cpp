/*
 * Builds a complete WAV image in memory, a 44-byte header and then 16-bit samples, each number
 * split low byte first whatever the host's byte order, and hands it to the file in one write.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const AudioClip& clip) {
    const std::uint32_t channels = std::uint32_t(clip.channels());
    const std::uint32_t dataBytes = std::uint32_t(clip.samples().size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, std::uint16_t(channels));
    Put32(out, std::uint32_t(clip.sampleRate()));
    Put32(out, std::uint32_t(clip.sampleRate()) * channels * 2);
    Put16(out, std::uint16_t(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples()) {
        // NaN and infinities become silence, since clamp lets NaN through and lround has no
        // defined result for it. A sample of 0.5 gives lround(16383.5) = 16384.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(out, std::uint16_t(std::int16_t(std::lround(c * 32767.0f))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(out.data(), std::streamsize(out.size()));
    if (!file) {
        Log::Error("WavWriter: could not write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
