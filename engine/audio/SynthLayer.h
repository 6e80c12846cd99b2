#pragma once
// One sound layer for the synthesiser: an oscillator shaped by an envelope, with an
// optional exponential pitch sweep, vibrato and one-pole filters.
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"

namespace engine {

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 0.0f;      // sweep target; 0 = no sweep
    float sweepTime = 0.0f;  // seconds to reach endHz; 0 = over the whole gate
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float gate = 0.1f;  // seconds the note is held before its release
    Envelope envelope;
    float gain = 1.0f;
    float lowPassHz = 0.0f;     // 0 = off
    float lowPassEndHz = 0.0f;  // cutoff sweeps towards this over the note; 0 = fixed
    float highPassHz = 0.0f;    // 0 = off
    float pulseWidth = 0.5f;    // square only
    float offset = 0.0f;        // start time when added to a longer buffer, seconds
};

}  // namespace engine
