/*
 * Turns a text song into one loop-length mono buffer. Render first fixes the tempo grid
 * (stepFrames_) and the loop length (length_), which the part methods depend on, then lets them
 * add their notes to the shared mix and scales the sum once at the end. Tonal parts go through
 * Cached, so a repeated note costs one synthesis, while drum sounds are built once per render and
 * mixed in at each hit. Positions come from StepFrame.
 */
#include "engine/audio/MusicComposer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kStepsPerBar = 16;

// Takes either case. Callers must test for -1 before applying an accidental, because a flat on C
// also produces -1.
int Semitone(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

SynthLayer Note(Waveform w, float hz, float gate, Envelope env, float gain) {
    SynthLayer l;
    l.wave = w;
    l.startHz = hz;
    l.gate = gate;
    l.envelope = env;
    l.gain = gain;
    return l;
}

// Short patterns repeat inside the bar: "x..." hits steps 0, 4, 8 and 12. An empty one reads as
// silence, which also avoids a modulo by zero.
char StepChar(const std::string& pattern, int step) {
    return pattern.empty() ? '.' : pattern[std::size_t(step) % pattern.size()];
}

}  // namespace

float MusicComposer::Hz(int midi) {
    // Twelve numbers double the frequency, so 69 gives 440 Hz and 57 gives 220 Hz.
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

int MusicComposer::NoteNumber(const std::string& name) {
    if (name.size() < 2) return -1;
    int semi = Semitone(name[0]);
    if (semi < 0) return -1;
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one digit must remain, so "A#" and "A10" are refused. The length test comes first
    // and keeps name[i] in range.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    const int octave = name[i] - '0';
    // "Bb3" gives 12 * 4 + 10 = 58. "Cb4" gives 59, the B just below C4.
    return 12 * (octave + 1) + semi;
}

std::vector<int> MusicComposer::ChordNotes(const std::string& symbol) {
    if (symbol.empty()) return {};
    int root = Semitone(symbol[0]);
    if (root < 0) return {};
    std::size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        root += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    bool minor = false, seventh = false;
    if (i < symbol.size() && symbol[i] == 'm') {
        minor = true;
        ++i;
    }
    if (i < symbol.size() && symbol[i] == '7') {
        seventh = true;
        ++i;
    }
    // Leftover text rejects the whole symbol: "Cmaj7" stops after the 'm' and yields no notes.
    if (i != symbol.size()) return {};
    // The second modulo handles a negative root: Cb is -1, folds to 11 and gives 59.
    const int r = 48 + ((root % 12) + 12) % 12;  // octave 3
    // "F#m7" yields 54, 57, 61 and then 64. A valid chord has at least three notes, which Arpeggio
    // relies on when it indexes.
    std::vector<int> notes{r, r + (minor ? 3 : 4), r + 7};
    if (seventh) notes.push_back(r + 10);  // minor seventh in both m7 and 7
    return notes;
}

// The reference stays valid while other notes are added, since std::map does not move its
// elements, and ends when Render clears the cache. The key leaves out highPassHz and offset, so
// callers must keep those at their defaults; any further field a tonal part varies has to join the
// key.
const std::vector<float>& MusicComposer::Cached(const SynthLayer& l) {
    char key[200];
    std::snprintf(key, sizeof key, "%d|%g|%g|%g|%g|%g|%g|%g|%g|%g|%g|%g|%g|%g|%g", int(l.wave), l.startHz,
                  l.endHz, l.sweepTime, l.vibratoHz, l.vibratoSemitones, l.gate, l.envelope.attack,
                  l.envelope.decay, l.envelope.sustain, l.envelope.release, l.gain, l.lowPassHz,
                  l.lowPassEndHz, l.pulseWidth);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, synth_.Render(l)).first;
    return it->second;
}

std::size_t MusicComposer::StepFrame(long step) const {
    // Rounding the absolute position keeps errors from adding up: at 48 kHz and 110 bpm a step is
    // 6545.45 frames, so step 16 lands on 104727 rather than 16 * 6545 = 104720.
    return std::size_t(std::llround(double(step) * stepFrames_));
}

std::vector<float> MusicComposer::Render(const Song& song) {
    // The upper limit also keeps note gates positive after their gaps are subtracted: at 240 bpm a
    // step is 0.0625 s, so a single melody token still gets 0.125 - 0.03 = 0.095 s.
    const float bpm = std::clamp(song.bpm, 40.0f, 240.0f);
    if (bpm != song.bpm) Log::Warning("Song '" + song.name + "': bpm out of range, clamped");
    // Four steps per beat: 48000 * 60 / 120 / 4 = 6000 frames. StepFrame needs this value, so it
    // is set before the length is computed.
    stepFrames_ = double(synth_.sampleRate()) * 60.0 / double(bpm) / 4.0;
    // Without chords there is still one bar, which gives the melody a buffer to wrap in.
    const std::size_t bars = std::max<std::size_t>(1, song.chords.size());
    length_ = StepFrame(long(bars * kStepsPerBar));
    cache_.clear();
    std::vector<float> mix(length_, 0.0f);

    // Pads reports malformed chords; Bass and Arpeggio skip them silently. Each synthesis also
    // advances the synth's seed, so reordering the parts changes the drum noise.
    Pads(song, mix);
    Bass(song, mix);
    Drums(song, mix);
    if (song.arpeggio) Arpeggio(song, mix);
    Melody(song, mix);
    // Part gains therefore only set the balance between parts, not the final loudness.
    Synth::Normalize(mix, 0.8f);
    return mix;
}

void MusicComposer::Drums(const Song& song, std::vector<float>& mix) {
    std::vector<float> kick, snare, hat;
    // The pitch drops from 160 to 46 Hz in 0.07 s, while the sound lasts gate plus release, 0.26
    // s.
    SynthLayer k = Note(Waveform::Sine, 160, 0.06f, Envelope{0.001f, 0.1f, 0.5f, 0.2f}, 1.0f);
    k.endHz = 46;
    k.sweepTime = 0.07f;
    synth_.Add(kick, k);
    // Noise ignores its frequency, hence the 0. Drum layers bypass Cached, whose key does not
    // cover the high-pass used here.
    SynthLayer kClick = Note(Waveform::Noise, 0, 0.002f, Envelope{0.0003f, 0.002f, 0.2f, 0.006f}, 0.25f);
    kClick.highPassHz = 2000;
    synth_.Add(kick, kClick);

    SynthLayer sn = Note(Waveform::Noise, 0, 0.02f, Envelope{0.001f, 0.03f, 0.3f, 0.15f}, 0.6f);
    sn.highPassHz = 1500;
    sn.lowPassHz = 9000;
    synth_.Add(snare, sn);
    SynthLayer body = Note(Waveform::Triangle, 210, 0.02f, Envelope{0.001f, 0.04f, 0.2f, 0.08f}, 0.6f);
    body.endHz = 170;
    synth_.Add(snare, body);

    SynthLayer h = Note(Waveform::Noise, 0, 0.005f, Envelope{0.0005f, 0.01f, 0.2f, 0.035f}, 0.3f);
    h.highPassHz = 7000;
    synth_.Add(hat, h);

    const int bars = int(song.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const bool last = bar == bars - 1;
        // Each fill is chosen separately, so a song with only a snare fill keeps its normal kick.
        // In a one-bar song the fill replaces the pattern throughout.
        const std::string& kp = last && !song.kickFill.empty() ? song.kickFill : song.kick;
        const std::string& sp = last && !song.snareFill.empty() ? song.snareFill : song.snare;
        for (int s = 0; s < kStepsPerBar; ++s) {
            const std::size_t at = StepFrame(bar * kStepsPerBar + s);
            const auto hit = [&](const std::string& p, const std::vector<float>& sound, float gain) {
                const char c = StepChar(p, s);
                if (c == 'x') Synth::MixInto(mix, sound, at, gain * song.drumGain, true);
                if (c == 'o') Synth::MixInto(mix, sound, at, 0.5f * gain * song.drumGain, true);
            };
            hit(kp, kick, 1.0f);
            hit(sp, snare, 0.8f);
            hit(song.hat, hat, 0.6f);
        }
    }
}

void MusicComposer::Bass(const Song& song, std::vector<float>& mix) {
    const float stepSeconds = float(stepFrames_ / synth_.sampleRate());
    const int n = int(song.bass.size());
    for (int bar = 0; bar < int(song.chords.size()); ++bar) {
        const std::vector<int> chord = ChordNotes(song.chords[std::size_t(bar)]);
        if (chord.empty()) continue;  // logged by Pads
        // Unlike the drum patterns, a bass string shorter than a bar is not repeated; the
        // remaining steps stay silent.
        for (int s = 0; s < kStepsPerBar && s < n; ++s) {
            const char c = song.bass[std::size_t(s)];
            // The root sits an octave below the chord: for A, 57 - 12 = 45, or 110 Hz.
            int midi = chord[0] - 12;
            if (c == 'o')
                midi += 12;
            else if (c == '5')
                midi += 7;
            else if (c != 'x')
                continue;
            // Holds stop at the bar line, because the next bar may have another chord.
            int held = 1;
            while (s + held < kStepsPerBar && s + held < n && song.bass[std::size_t(s + held)] == '-') ++held;
            // At 120 bpm "x-" gives 2 * 0.125 - 0.02 = 0.23 s.
            const float gate = std::max(0.02f, held * stepSeconds - 0.02f);
            const Envelope env{0.004f, 0.08f, 0.7f, 0.05f};
            SynthLayer growl = Note(Waveform::Saw, Hz(midi), gate, env, 0.6f * song.bassGain);
            growl.lowPassHz = 900;
            growl.lowPassEndHz = 350;
            const std::size_t at = StepFrame(bar * kStepsPerBar + s);
            Synth::MixInto(mix, Cached(growl), at, 1.0f, true);
            Synth::MixInto(mix, Cached(Note(Waveform::Sine, Hz(midi), gate, env, song.bassGain)), at, 1.0f,
                           true);
        }
    }
}

void MusicComposer::Pads(const Song& song, std::vector<float>& mix) {
    const float barSeconds = float(stepFrames_ * kStepsPerBar / synth_.sampleRate());
    for (std::size_t bar = 0; bar < song.chords.size(); ++bar) {
        const std::vector<int> chord = ChordNotes(song.chords[bar]);
        if (chord.empty()) {
            Log::Warning("Song '" + song.name + "': chord " + std::to_string(bar + 1) + " '" +
                         song.chords[bar] + "' is not a chord symbol; bar left without harmony");
            continue;
        }
        for (int midi : chord) {
            // Two slightly detuned copies beat slowly against each other: around 440 Hz they lie
            // about 3.6 Hz apart.
            for (float cents : {-7.0f, 7.0f}) {
                // The 0.5 s release outlasts the 0.05 s gap, so chords overlap the next bar by
                // 0.45 s.
                SynthLayer p = Note(song.pad, Hz(midi + 12) * std::exp2(cents / 1200.0f), barSeconds - 0.05f,
                                    Envelope{0.25f, 0.4f, 0.8f, 0.5f}, song.padGain);
                p.lowPassHz = 1500;
                Synth::MixInto(mix, Cached(p), StepFrame(long(bar) * kStepsPerBar), 1.0f, true);
            }
        }
    }
}

void MusicComposer::Arpeggio(const Song& song, std::vector<float>& mix) {
    static constexpr int kOrder[] = {0, 1, 2, 1};
    const float stepSeconds = float(stepFrames_ / synth_.sampleRate());
    for (std::size_t bar = 0; bar < song.chords.size(); ++bar) {
        const std::vector<int> chord = ChordNotes(song.chords[bar]);
        if (chord.empty()) continue;
        for (int s = 0; s < kStepsPerBar; ++s) {
            // For C the steps run 72, 76, 79, 76, then an octave higher from step 8. Sevenths are
            // not played.
            const int midi = chord[std::size_t(kOrder[s % 4])] + 24 + (s >= 8 ? 12 : 0);
            SynthLayer a =
                Note(Waveform::Triangle, Hz(midi), stepSeconds * 0.5f, Envelope{0.002f, 0.05f, 0.3f, 0.06f},
                     song.arpGain * (s % 4 == 0 ? 1.0f : 0.7f));
            Synth::MixInto(mix, Cached(a), StepFrame(long(bar) * kStepsPerBar + s), 1.0f, true);
        }
    }
}

void MusicComposer::Melody(const Song& song, std::vector<float>& mix) {
    std::vector<std::string> tokens;
    std::istringstream in(song.melody);
    for (std::string t; in >> t;) tokens.push_back(t);
    const float stepSeconds = float(stepFrames_ / synth_.sampleRate());
    // The lead gets its own buffer so that the echoes below repeat the melody alone.
    std::vector<float> lead(length_, 0.0f);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "-" || tokens[i] == ".") continue;
        const int midi = NoteNumber(tokens[i]);
        if (midi < 0) {
            Log::Warning("Song '" + song.name + "': melody token " + std::to_string(i + 1) + " '" +
                         tokens[i] + "' is not a note; skipped");
            continue;
        }
        // The main loop skips '-' tokens, so one that follows a rest or a rejected token stays
        // silent.
        std::size_t held = 1;
        while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
        // A token spans two steps: at 120 bpm "A4 -" gives 2 * 2 * 0.125 - 0.03 = 0.47 s.
        SynthLayer l = Note(song.lead, Hz(midi), float(held) * 2.0f * stepSeconds - 0.03f,
                            Envelope{0.01f, 0.12f, 0.65f, 0.12f}, song.leadGain);
        l.vibratoHz = 5.0f;
        l.vibratoSemitones = 0.12f;
        l.lowPassHz = 3200;
        l.pulseWidth = 0.3f;
        // A melody longer than the chords wraps and sounds on top of its own beginning.
        Synth::MixInto(lead, Cached(l), StepFrame(long(i) * 2), 1.0f, true);
    }
    // A dotted-eighth echo gives the lead some space; wrapped, so it carries over the loop.
    Synth::MixInto(mix, lead, 0, 1.0f, true);
    // At 120 bpm and 48 kHz this delay is 18000 frames, or 0.375 s.
    Synth::MixInto(mix, lead, StepFrame(3), 0.35f, true);
    Synth::MixInto(mix, lead, StepFrame(6), 0.12f, true);
}

}  // namespace engine
