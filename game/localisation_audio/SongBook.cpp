/*
 * Describes two pieces of music as data: tempo, chords, drum and bass patterns, a melody in note
 * names, waveforms and gains. Nothing is rendered here; SoundBank passes the songs to the
 * composer. Bass and drum patterns are strings of sixteen steps.
 */
#include "game/localisation_audio/SongBook.h"

namespace MyGame {

using namespace engine;

Song SongBook::Menu() {
    Song s;
    s.name = "music_menu";
    s.bpm = 96;
    s.chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    s.bass = "x-----x-x---o-5-";
    s.kick = "x.....x...x.....";
    s.snare = "....x.......x...";
    s.hat = "x.o.x.o.x.o.x.oo";
    s.snareFill = "....x.......x.xo";
    // Eight tokens to a row and one row to a chord: eight chords take 64 tokens. A chord added
    // above needs a row here to keep the two level.
    s.melody =
        "E5 - - C5 A4 - C5 D5 "
        "E5 - F5 E5 C5 - A4 - "
        "G4 - C5 - E5 - D5 C5 "
        "D5 - - - B4 - G4 - "
        "A4 - C5 E5 A5 - G5 E5 "
        "F5 - E5 C5 A4 - C5 - "
        "B4 - D5 G5 F5 - D5 B4 "
        "G#4 - B4 - E5 - - .";
    s.lead = Waveform::Triangle;
    s.pad = Waveform::Saw;
    s.leadGain = 0.42f;
    s.padGain = 0.09f;
    s.bassGain = 0.40f;
    s.drumGain = 0.65f;
    return s;
}

Song SongBook::Battle() {
    Song s;
    s.name = "music_battle";
    s.bpm = 140;
    s.chords = {"Em", "C", "G", "D", "Em", "C", "D", "B", "Em", "C", "G", "D", "Em", "C", "D", "B"};
    s.bass = "x-x-o-x-x-x-o-x-";
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.hat = "oxoxoxoxoxoxoxox";
    s.kickFill = "x...x...x.x.x.x.";
    s.snareFill = "....x.......xxxx";
    const char* phrase =
        "E5 - G5 - B5 - A5 G5 "
        "E5 - - - C5 - E5 G5 "
        "D5 - G5 - B5 - D6 - "
        "C6 B5 A5 - F#5 - D5 - "
        "E5 - G5 B5 E6 - D6 B5 "
        "C6 - B5 G5 E5 - G5 - "
        "F#5 - A5 - D6 - C6 A5 "
        "B5 - - - D#5 - F#5 . ";
    const char* answer =
        "B4 - E5 - G5 - - E5 "
        "G5 - E5 - C5 - - . "
        "B4 - D5 - G5 - B5 - "
        "A5 - F#5 - D5 - A4 - "
        "B4 - E5 G5 B5 - A5 G5 "
        "E5 - C5 E5 G5 - E5 - "
        "F#5 - D5 - A5 - F#5 D5 "
        "D#5 - F#5 - B5 - - . ";
    // The 16 rows of both halves match the 16 chords. The space that ends `phrase` keeps its last
    // token apart from the first of `answer`.
    s.melody = std::string(phrase) + answer;
    s.lead = Waveform::Square;
    s.pad = Waveform::Saw;
    s.arpeggio = true;
    s.leadGain = 0.22f;
    s.padGain = 0.07f;
    s.bassGain = 0.45f;
    s.drumGain = 0.8f;
    s.arpGain = 0.08f;
    return s;
}

}  // namespace MyGame
