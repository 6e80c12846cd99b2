/*
 * Renders single layers into sample buffers and supplies the operations that combine and finish
 * them. In Render each sample passes from oscillator through envelope and gain to the low-pass and
 * then the high-pass; Add places such a result in a longer buffer through MixInto. The seed is the
 * only state that changes between calls, so identical noise needs the same starting seed and the
 * same order of renders.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/OnePoleFilter.h"

namespace engine {

Synth::Synth(int sampleRate, std::uint32_t seed) : rate_(sampleRate > 0 ? sampleRate : 48000), seed_(seed) {}

std::size_t Synth::Frames(float seconds) const {
    // Negative times give 0 frames; 0.1 s at 48 kHz gives 4800.
    return std::size_t(std::max(0.0, std::round(double(seconds) * rate_)));
}

std::vector<float> Synth::Render(const SynthLayer& L) {
    const std::size_t n = Frames(L.envelope.Length(L.gate));
    std::vector<float> out(n);
    seed_ = seed_ * 1664525u + 1013904223u;  // each noise layer gets its own sequence
    Oscillator osc(L.wave, rate_, seed_);
    osc.SetPulseWidth(L.pulseWidth);
    OnePoleFilter lp(OnePoleFilter::Mode::LowPass, L.lowPassHz > 0 ? L.lowPassHz : 20000.0f, rate_);
    OnePoleFilter hp(OnePoleFilter::Mode::HighPass, L.highPassHz > 0 ? L.highPassHz : 1.0f, rate_);

    const float invRate = 1.0f / float(rate_);
    const bool sweep = L.endHz > 0.0f && L.endHz != L.startHz && L.startHz > 0.0f;
    // Without a sweep time the gate is used, but at least one sample, so the ratio's exponent
    // stays finite.
    const float sweepSeconds = L.sweepTime > 0.0f ? L.sweepTime : std::max(L.gate, invRate);
    const std::size_t sweepFrames = std::max<std::size_t>(1, Frames(sweepSeconds));
    // Multiplying by a constant ratio each sample gives an exponential (musical) sweep.
    const double ratio = sweep ? std::pow(double(L.endHz) / L.startHz, 1.0 / double(sweepFrames)) : 1.0;
    const bool filterSweep = L.lowPassHz > 0 && L.lowPassEndHz > 0;
    // Spread over all n samples, so the cutoff arrives at its end value as the release finishes,
    // not when the gate closes.
    const double cutoffRatio = filterSweep ? std::pow(double(L.lowPassEndHz) / L.lowPassHz,
                                                      1.0 / double(std::max<std::size_t>(n, 1)))
                                           : 1.0;
    double hz = L.startHz;
    double cutoff = L.lowPassHz;
    const float vibratoStep = 6.28318530718f * L.vibratoHz * invRate;

    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) * invRate;
        float f = float(hz);
        if (L.vibratoSemitones != 0.0f)
            f *= std::exp2(L.vibratoSemitones / 12.0f * std::sin(vibratoStep * float(i)));
        float s = osc.Next(f) * L.envelope.Level(t, L.gate) * L.gain;
        if (L.lowPassHz > 0) {
            // SetCutoff computes an exponential, so the filter is updated only every 32 samples,
            // while the cutoff value itself advances on each one.
            if (filterSweep && (i & 31) == 0) lp.SetCutoff(float(cutoff));
            s = lp.Process(s);
        }
        if (L.highPassHz > 0) s = hp.Process(s);
        out[i] = s;
        // After sweepFrames steps the pitch has reached endHz and holds there through the rest of
        // the note.
        if (sweep && i < sweepFrames) hz *= ratio;
        if (filterSweep) cutoff *= cutoffRatio;
    }
    return out;
}

void Synth::Add(std::vector<float>& dst, const SynthLayer& layer) {
    MixInto(dst, Render(layer), Frames(layer.offset), 1.0f);
}

// Wrapping keeps dst's length: 4 samples at frame 8 of a 10-frame buffer land on 8, 9, 0 and 1,
// and a longer src goes round repeatedly. An empty dst grows even with wrap set. src must be a
// separate buffer, or later reads would pick up samples already mixed.
void Synth::MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain,
                    bool wrap) {
    if (wrap && !dst.empty()) {
        const std::size_t n = dst.size();
        std::size_t k = at % n;
        for (float s : src) {
            dst[k] += s * gain;
            if (++k == n) k = 0;
        }
        return;
    }
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void Synth::LowPass(std::vector<float>& buffer, float hz) const {
    // Filter memory starts at zero on each call, so filtering a sound in pieces differs from
    // filtering it whole.
    OnePoleFilter f(OnePoleFilter::Mode::LowPass, hz, rate_);
    for (float& s : buffer) s = f.Process(s);
}

void Synth::HighPass(std::vector<float>& buffer, float hz) const {
    OnePoleFilter f(OnePoleFilter::Mode::HighPass, hz, rate_);
    for (float& s : buffer) s = f.Process(s);
}

void Synth::Saturate(std::vector<float>& buffer, float drive) {
    if (drive <= 0.0f) return;
    // Dividing by tanh(drive) keeps an input of 1 at 1. The early return avoids dividing by zero
    // at drive 0.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : buffer) s = std::tanh(s * drive) * norm;
}

float Synth::Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalize(std::vector<float>& buffer, float peak) {
    const float current = Peak(buffer);
    // Near-silence is left as it is, since the scale factor would become huge or infinite.
    if (current < 1e-9f) return;
    const float k = peak / current;
    for (float& s : buffer) s *= k;
}

void Synth::FadeEdges(std::vector<float>& buffer, float seconds) const {
    // Half the buffer is the limit, so the two fades never overlap. With n = 4 the gains from each
    // edge inwards are 0, 0.25, 0.5 and 0.75.
    const std::size_t n = std::min(Frames(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

AudioClipPtr Synth::ToClip(std::string name, std::vector<float> mono) const {
    return AudioClip::Create(std::move(name), std::move(mono), 1, rate_);
}

}  // namespace engine
