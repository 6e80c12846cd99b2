#pragma once
// A short looping piece in 4/4, written as text so it reads like a lead sheet.
//
// Steps are sixteenth notes (16 per bar). Pattern strings hold one character per step:
//   drums:  'x' hit, 'o' soft hit, anything else silent; a 16-step pattern repeats each bar,
//           the *Fill pattern (if given) replaces it in the last bar.
//   bass:   'x' chord root, 'o' root an octave up, '5' fifth, '-' holds the previous note,
//           '.' silence; one bar, repeated over every chord.
// The melody is a list of space-separated eighth-note tokens: a note name with octave
// ("A4", "C#5", "Bb3"), '-' to hold, '.' for a rest.
// Chords are symbols per bar: root, optional '#'/'b', optional 'm' (minor), optional '7'.
#include <string>
#include <vector>

#include "engine/audio/Oscillator.h"

namespace engine {

struct Song {
    std::string name;
    float bpm = 120.0f;
    std::vector<std::string> chords;  // one per bar; the bar count
    std::string bass;
    std::string kick, snare, hat;
    std::string kickFill, snareFill;
    std::string melody;
    Waveform lead = Waveform::Square;
    Waveform pad = Waveform::Saw;
    bool arpeggio = false;  // sixteenth-note chord arpeggio for drive
    float leadGain = 0.30f, padGain = 0.10f, bassGain = 0.45f, drumGain = 0.8f, arpGain = 0.10f;
};

}  // namespace engine
