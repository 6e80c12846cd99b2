/*
 * Measures the synthesised clips as plain sample data, without an engine or a mixer: level,
 * length, distinctness and how cleanly the loops join. The bank is built once for the suite and
 * shared by its tests, which only read from it. The MusicComposer tests below check the note and
 * chord parser and the handling of faulty song text, and need no bank.
 */
#include "game/localisation_audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MusicComposer.h"
#include "engine/core/Log.h"
#include "game/localisation_audio/SongBook.h"

using namespace engine;
using namespace MyGame;

namespace {

class SoundBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { bank_ = std::make_unique<SoundBank>(); }
    static void TearDownTestSuite() { bank_.reset(); }
    static std::unique_ptr<SoundBank> bank_;
};
std::unique_ptr<SoundBank> SoundBankTest::bank_;

// Sums in double, because a long clip has too many small squares to add up accurately in float. An
// empty buffer would give NaN from 0/0, which fails a greater-than check.
float Rms(const std::vector<float>& b) {
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return float(std::sqrt(sum / double(b.size())));
}

// The largest jump between neighbouring samples, used as the yardstick for a loop's seam. With
// fewer than two samples it is 0.
float MaxStep(const std::vector<float>& b) {
    float m = 0;
    for (std::size_t i = 1; i < b.size(); ++i) m = std::max(m, std::fabs(b[i] - b[i - 1]));
    return m;
}

// Collects lines of every level while it lives and removes the sink in its destructor. The sink
// holds this, so the object must stay where it was built.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { Log::SetSink({}); }
};

}  // namespace

TEST_F(SoundBankTest, EveryClipTheGameNamesIsAudibleAndLeavesHeadroom) {
    const char* names[] = {"click",   "star",        "crate_break", "explosion",    "shot",      "ricochet",
                           "no_ammo", "scream_1",    "scream_2",    "scream_3",     "hit_1",     "hit_2",
                           "hit_3",   "sword_clash", "whoosh",      "jump",         "lightning", "saw",
                           "flame",   "whirl",       "music_menu",  "music_battle", "quake",     "sparkle",
                           "laser",   "zap",         "pop",         "strum",        "hum",       "shield_up"};
    // The peak must lie above 0.5 and no higher than 0.9, which leaves a tenth of full scale free.
    // The RMS floor catches a clip that is one short spike followed by near silence.
    for (const char* name : names) {
        AudioClipPtr c = bank_->Get(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->sampleRate(), 48000) << name;
        EXPECT_GT(c->length(), 0.02f) << name;
        EXPECT_LE(c->Peak(), 0.9f) << name;
        EXPECT_GT(c->Peak(), 0.5f) << name;
        EXPECT_GT(Rms(c->samples()), 0.03f) << name;
        for (float s : c->samples()) ASSERT_TRUE(std::isfinite(s)) << name;
    }
    // Together with the lookups above this means the bank holds no clip missing from the list, so
    // a new clip has to be added here too.
    EXPECT_EQ(bank_->clips().size(), std::size(names));
}

TEST_F(SoundBankTest, VariantsAreDistinctSounds) {
    EXPECT_NE(bank_->Get("scream_1")->samples(), bank_->Get("scream_2")->samples());
    EXPECT_NE(bank_->Get("scream_2")->samples(), bank_->Get("scream_3")->samples());
    EXPECT_NE(bank_->Get("hit_1")->samples(), bank_->Get("hit_3")->samples());
}

TEST_F(SoundBankTest, LoopsJoinWithoutAClick) {
    // The saw is rough by nature and is only compared with its own steps; the music must also pass
    // the tighter fixed limit below.
    for (const char* name : {"music_menu", "music_battle", "saw"}) {
        const auto& s = bank_->Get(name)->samples();
        // The step from the last sample back to the first is no bigger than steps inside.
        EXPECT_LE(std::fabs(s.front() - s.back()), MaxStep(s)) << name;
    }
    for (const char* name : {"music_menu", "music_battle"}) {
        const auto& s = bank_->Get(name)->samples();
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f) << name;  // music is smooth there
    }
}

// A wrong length by even one sample would let the loop drift off the beat. The menu music has 32
// beats of 0.625 s, which is 20 s or 960000 frames at 48 kHz.
TEST_F(SoundBankTest, MusicLoopsLastTheirBarsExactly) {
    // 8 bars at 96 bpm and 16 bars at 140 bpm.
    EXPECT_EQ(bank_->Get("music_menu")->frameCount(), std::size_t(8 * 4 * 60.0 / 96 * 48000 + 0.5));
    // This length is not a whole number of frames: 64 beats at 140 bpm come to about 1316571.43,
    // which rounds to 1316571.
    EXPECT_EQ(bank_->Get("music_battle")->frameCount(), std::size_t(16 * 4 * 60.0 / 140 * 48000 + 0.5));
}

TEST_F(SoundBankTest, UnknownNameGivesNullAndAWarning) {
    LogCapture log;
    EXPECT_EQ(bank_->Get("kazoo"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kazoo"), std::string::npos);
}

TEST(MusicComposer, ParsesNotesAndChords) {
    struct NoteCase {
        const char* name;
        int midi;
    };
    // C4 is 60 and each octave adds 12, so C#5 is 72 + 1 = 73 and Bb3 is 48 + 11 - 1 = 58.
    // Anything malformed gives -1, including a missing octave and a second digit.
    const NoteCase notes[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"E2", 40},
                              {"H4", -1}, {"A", -1},  {"A44", -1}, {"#4", -1},  {"", -1}};
    for (const NoteCase& c : notes) EXPECT_EQ(MusicComposer::NoteNumber(c.name), c.midi) << c.name;

    // Roots lie in the octave from C3 = 48. Am is 57 plus 0, 3 and 7; F#m7 is 54 plus 0, 3, 7 and
    // 10. An unknown root or suffix gives an empty list instead of a partial chord.
    EXPECT_EQ(MusicComposer::ChordNotes("Am"), (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(MusicComposer::ChordNotes("C"), (std::vector<int>{48, 52, 55}));
    EXPECT_EQ(MusicComposer::ChordNotes("F#m7"), (std::vector<int>{54, 57, 61, 64}));
    EXPECT_TRUE(MusicComposer::ChordNotes("Xm").empty());
    EXPECT_TRUE(MusicComposer::ChordNotes("Amaj").empty());
    EXPECT_NEAR(MusicComposer::Hz(69), 440.0f, 1e-3f);
}

// One bad chord and one bad note give one line each, the chord first, and the rest of the song is
// still rendered. The "-" in the melody is valid and is not logged.
TEST(MusicComposer, BadSongTextIsLoggedByFieldAndSkipped) {
    Song song = SongBook::Menu();
    song.name = "broken";
    song.chords = {"Am", "Qx"};
    song.melody = "A4 - zz C5";
    Synth synth;
    MusicComposer composer(synth);
    LogCapture log;
    std::vector<float> out = composer.Render(song);
    EXPECT_GT(Rms(out), 0.01f);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
    EXPECT_NE(log.lines[0].find("Qx"), std::string::npos);
    EXPECT_NE(log.lines[1].find("zz"), std::string::npos);
}
