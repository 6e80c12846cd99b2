/*
 * Writes a small clip and checks the file field by field: a 44-byte header, then 16-bit samples.
 * U32 and I16 copy bytes in the host's order, so the expected numbers hold on little-endian
 * machines.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

// memcpy allows any offset, aligned or not; the caller must make sure four bytes are there.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::int16_t I16(const std::vector<char>& b, std::size_t at) {
    std::int16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

}  // namespace

TEST(WavWriter, WritesA16BitPcmFileThatReadsBack) {
    const auto path = std::filesystem::temp_directory_path() / "sr_wavwriter_test.wav";
    AudioClip clip("t", {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f}, 2, 22050);
    ASSERT_TRUE(WavWriter::Write(path.string(), clip));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), 36u + 12u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(I16(b, 22), 2);       // channels
    EXPECT_EQ(U32(b, 24), 22050u);  // rate
    // Bytes per second: each frame is 2 channels of 2 bytes.
    EXPECT_EQ(U32(b, 28), 22050u * 4);
    EXPECT_EQ(I16(b, 34), 16);
    EXPECT_EQ(U32(b, 40), 12u);
    // The scale is 32767 both ways, so -1 gives -32767, and 0.5 gives 16383.5, rounded up.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};  // clamped
    for (int i = 0; i < 6; ++i) EXPECT_EQ(I16(b, 44 + 2 * std::size_t(i)), expected[i]) << i;
}

TEST(WavWriter, UnwritablePathFailsCleanly) {
    AudioClip clip("t", {0.0f}, 1, 48000);
    EXPECT_FALSE(WavWriter::Write("/nonexistent_dir_sr/x.wav", clip));
}
