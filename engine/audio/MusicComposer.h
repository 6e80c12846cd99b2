#pragma once
// Renders a Song into a mono buffer whose length is exactly the song's bars, with every
// note tail and echo wrapped round to the start, so the clip loops without a seam.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Song.h"
#include "engine/audio/Synth.h"

namespace engine {

class MusicComposer {
  public:
    explicit MusicComposer(Synth& synth) : synth_(synth) {}

    std::vector<float> Render(const Song& song);

    // Parsing helpers (public for tests and for whoever writes the next song).
    // MIDI note number of "A4"-style names, or -1 if malformed.
    static int NoteNumber(const std::string& name);
    // Chord tones (MIDI, root in octave 3) of a symbol like "F#m7"; empty if malformed.
    static std::vector<int> ChordNotes(const std::string& symbol);
    static float Hz(int midi);

  private:
    void Drums(const Song& song, std::vector<float>& mix);
    void Bass(const Song& song, std::vector<float>& mix);
    void Pads(const Song& song, std::vector<float>& mix);
    void Melody(const Song& song, std::vector<float>& mix);
    void Arpeggio(const Song& song, std::vector<float>& mix);
    std::size_t StepFrame(long step) const;
    // Tonal notes repeat a lot (same chord, same bass note); render each distinct one once.
    const std::vector<float>& Cached(const SynthLayer& layer);

    Synth& synth_;
    double stepFrames_ = 0.0;
    std::size_t length_ = 0;
    std::map<std::string, std::vector<float>> cache_;
};

}  // namespace engine
