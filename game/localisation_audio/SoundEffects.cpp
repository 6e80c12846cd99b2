/*
 * Computes the game's sound effects as buffers of float samples from oscillators, noise, envelopes
 * and filters. Most functions describe layers with Layer and Env, let the synthesiser mix them
 * into a buffer that starts empty, and end in Finish, which softens the edges and sets the peak.
 * Scream, Whoosh, Flame and Whirl compute samples in their own loops, with noise from fixed seeds,
 * before they reach Finish. Saw ends in MakeLoop instead, because it has to repeat. The Synth
 * passed in carries its noise on from call to call, so reordering noise layers changes the
 * samples.
 */
#include "game/localisation_audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/BandPassFilter.h"
#include "engine/audio/Oscillator.h"

namespace MyGame {

using namespace engine;

namespace {

// Attack, decay and release are times in seconds; `s` is the level held between decay and release.
Envelope Env(float a, float d, float s, float r) {
    return Envelope{a, d, s, r};
}

// Sets the fields nearly every layer needs; filters, vibrato and offset are set by the caller
// afterwards. Calls for steady tones pass 0 as endHz, and noise layers pass 0 for both pitches.
SynthLayer Layer(Waveform w, float hz, float endHz, float gate, Envelope e, float gain) {
    SynthLayer l;
    l.wave = w;
    l.startHz = hz;
    l.endHz = endHz;
    l.gate = gate;
    l.envelope = e;
    l.gain = gain;
    return l;
}

std::vector<float> Finish(Synth& s, std::vector<float> b) {
    // The 2 ms fade at the edges prevents clicks. It goes before Normalize, so the peak is
    // measured on the samples as they will be heard.
    s.FadeEdges(b, 0.002f);
    Synth::Normalize(b, SoundEffects::kPeak);
    return b;
}

// Crossfades the last `fade` frames into the first ones and drops them, so the buffer
// loops without a step.
void MakeLoop(std::vector<float>& b, std::size_t fade) {
    // A buffer too short for the crossfade is left as it is. The test also keeps the unsigned
    // subtraction below from wrapping round.
    if (b.size() <= 2 * fade) return;
    const std::size_t n = b.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = float(i) / float(fade);
        // The first frame becomes the old frame n, the one that followed the new last frame, so
        // the wrap carries straight on. With 10 frames and a fade of 2, n is 8: b[0] takes b[8],
        // b[1] is half b[1] and half b[9], and frames 8 and 9 are dropped.
        b[i] = b[i] * t + b[n + i] * (1.0f - t);
    }
    b.resize(n);
}

}  // namespace

std::vector<float> SoundEffects::Click(Synth& s) {
    std::vector<float> b;
    s.Add(b, Layer(Waveform::Sine, 1900, 1100, 0.004f, Env(0.0005f, 0.004f, 0.3f, 0.03f), 0.9f));
    SynthLayer tick = Layer(Waveform::Noise, 0, 0, 0.002f, Env(0.0003f, 0.002f, 0.0f, 0.004f), 0.4f);
    // Leaves the noise above 3 kHz, clear of the sine, which falls from 1900 to 1100 Hz.
    tick.highPassHz = 3000;
    s.Add(b, tick);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Star(Synth& s) {
    // A rising major arpeggio of bell-like tones with a faint octave shimmer.
    std::vector<float> b;
    const float notes[] = {1318.5f, 1661.2f, 1975.5f, 2637.0f};  // E6 G#6 B6 E7
    // The notes start 55 ms apart, at 0, 55, 110 and 165 ms. Their release of 0.35 s is far longer
    // than that gap, so they ring over one another.
    for (int i = 0; i < 4; ++i) {
        SynthLayer l = Layer(Waveform::Triangle, notes[i], 0, 0.02f, Env(0.002f, 0.08f, 0.35f, 0.35f), 0.6f);
        l.offset = 0.055f * float(i);
        s.Add(b, l);
        SynthLayer o = Layer(Waveform::Sine, notes[i] * 2.0f, 0, 0.01f, Env(0.001f, 0.05f, 0.2f, 0.2f), 0.2f);
        // The octave tone must start with its note, or the two would be heard as separate strokes.
        o.offset = l.offset;
        s.Add(b, o);
    }
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::CrateBreak(Synth& s) {
    // Wood: a dull thump and several band-limited cracks as the planks give way.
    std::vector<float> b;
    s.Add(b, Layer(Waveform::Sine, 150, 60, 0.03f, Env(0.001f, 0.05f, 0.4f, 0.12f), 0.8f));
    const float at[] = {0.0f, 0.03f, 0.07f, 0.12f, 0.19f};
    const float gain[] = {1.0f, 0.8f, 0.6f, 0.5f, 0.35f};
    // The cracks get quieter, duller and longer. From first to last the low pass goes from 2600
    // down to 1600 Hz and the release from 0.05 up to 0.09 s.
    for (int i = 0; i < 5; ++i) {
        SynthLayer c = Layer(Waveform::Noise, 0, 0, 0.012f,
                             Env(0.0005f, 0.01f, 0.3f, 0.05f + 0.01f * float(i)), gain[i]);
        c.offset = at[i];
        c.lowPassHz = 2600.0f - 250.0f * float(i);
        c.highPassHz = 350;
        s.Add(b, c);
    }
    // Saturation depends on level, so it comes after all layers are mixed and before Finish
    // rescales the peak.
    Synth::Saturate(b, 1.5f);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Explosion(Synth& s) {
    std::vector<float> b;
    SynthLayer blast = Layer(Waveform::Noise, 0, 0, 0.15f, Env(0.002f, 0.25f, 0.45f, 1.1f), 1.0f);
    blast.lowPassHz = 4000;
    // The low pass closes from 4000 to 180 Hz, so the blast starts bright and ends as a dull roar.
    blast.lowPassEndHz = 180;
    s.Add(b, blast);
    s.Add(b, Layer(Waveform::Sine, 90, 28, 0.35f, Env(0.002f, 0.2f, 0.6f, 0.7f), 0.9f));
    // A brief burst above 1500 Hz gives the onset an edge that the closing filter on the blast
    // soon takes away.
    SynthLayer crack = Layer(Waveform::Noise, 0, 0, 0.01f, Env(0.0005f, 0.01f, 0.2f, 0.05f), 0.7f);
    crack.highPassHz = 1500;
    s.Add(b, crack);
    Synth::Saturate(b, 2.5f);
    // Two passes: saturation brings back hiss that a boom shouldn't have.
    s.LowPass(b, 3500);
    s.LowPass(b, 3500);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Shot(Synth& s) {
    std::vector<float> b;
    SynthLayer bang = Layer(Waveform::Noise, 0, 0, 0.01f, Env(0.0005f, 0.03f, 0.35f, 0.16f), 1.0f);
    bang.lowPassHz = 7000;
    bang.lowPassEndHz = 900;
    // Cuts the noise below 150 Hz and leaves the bottom to the sine that follows, which drops from
    // 220 to 55 Hz.
    bang.highPassHz = 150;
    s.Add(b, bang);
    s.Add(b, Layer(Waveform::Sine, 220, 55, 0.03f, Env(0.0005f, 0.04f, 0.5f, 0.1f), 0.9f));
    // A very short falling square adds a hard front; at a gain of 0.3 it stays under the bang.
    SynthLayer snap = Layer(Waveform::Square, 1200, 300, 0.004f, Env(0.0002f, 0.004f, 0.2f, 0.01f), 0.3f);
    s.Add(b, snap);
    Synth::Saturate(b, 2.0f);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Ricochet(Synth& s) {
    // The falling whine of a bullet glancing off metal.
    std::vector<float> b;
    SynthLayer whine = Layer(Waveform::Sine, 2900, 850, 0.22f, Env(0.002f, 0.05f, 0.7f, 0.2f), 0.8f);
    whine.vibratoHz = 38;
    whine.vibratoSemitones = 0.35f;
    s.Add(b, whine);
    // Runs at one and a half times the whine at both ends: 2900 becomes 4350 and 850 becomes 1275.
    // It has no vibrato, so the interval between the two wavers slightly.
    SynthLayer partial = Layer(Waveform::Sine, 4350, 1275, 0.22f, Env(0.002f, 0.05f, 0.5f, 0.15f), 0.3f);
    s.Add(b, partial);
    SynthLayer tick = Layer(Waveform::Noise, 0, 0, 0.004f, Env(0.0003f, 0.004f, 0.2f, 0.02f), 0.6f);
    tick.highPassHz = 2500;
    s.Add(b, tick);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::NoAmmo(Synth& s) {
    // The dry double click of an empty chamber.
    std::vector<float> b;
    // The second click comes 60 ms after the first with its square layer at 0.6 instead of 0.8;
    // the noise in both is equally loud.
    for (int i = 0; i < 2; ++i) {
        SynthLayer c = Layer(Waveform::Square, 2200, 1400, 0.003f, Env(0.0002f, 0.003f, 0.3f, 0.012f),
                             i == 0 ? 0.8f : 0.6f);
        c.lowPassHz = 4500;
        c.offset = 0.06f * float(i);
        s.Add(b, c);
        SynthLayer n = Layer(Waveform::Noise, 0, 0, 0.002f, Env(0.0002f, 0.002f, 0.2f, 0.01f), 0.5f);
        n.highPassHz = 2000;
        n.offset = c.offset;
        s.Add(b, n);
    }
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Scream(Synth& s, int variant) {
    // A voice: a glottal-like saw with a rise-and-fall pitch contour, vibrato and breath,
    // shaped by three formant band passes (vowels "ah", "eh", "oh").
    struct Voice {
        float f0, peak, end, duration;
        float formant[3];
        float formantGain[3];
    };
    static constexpr Voice kVoices[3] = {
        {380, 620, 300, 0.85f, {850, 1250, 2700}, {1.0f, 0.6f, 0.25f}},
        {430, 700, 340, 0.75f, {600, 1900, 2600}, {1.0f, 0.55f, 0.3f}},
        {330, 560, 250, 0.95f, {550, 900, 2500}, {1.0f, 0.7f, 0.2f}},
    };
    // A variant outside 0 to 2 takes the nearest voice.
    const Voice& v = kVoices[std::clamp(variant, 0, 2)];
    const int rate = s.sampleRate();
    const std::size_t n = s.Frames(v.duration);
    Oscillator glottis(Waveform::Saw, rate);
    // Breath has its own noise with a fixed seed, 777 to 779 for the three variants, so the voices
    // don't share the same hiss.
    Oscillator breath(Waveform::Noise, rate, 777u + std::uint32_t(variant));
    BandPassFilter f1(v.formant[0], 8, rate), f2(v.formant[1], 10, rate), f3(v.formant[2], 12, rate);
    const Envelope env = Env(0.03f, 0.1f, 0.85f, 0.25f);
    // The gate closes one release time before the end, so the voice has died away when the buffer
    // stops. For variant 0 that is 0.85 - 0.25 = 0.60 s.
    const float gate = v.duration - env.release;
    std::vector<float> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(rate);
        // Position in the scream from 0 to 1. For variant 0, u = 0.1 gives 500 Hz, halfway from
        // 380 to 620, and u = 0.6 gives 460 Hz, halfway down to 300.
        const float u = t / v.duration;
        // Quick rise to the peak in the first fifth, then a long sag.
        float hz =
            u < 0.2f ? v.f0 + (v.peak - v.f0) * (u / 0.2f) : v.peak + (v.end - v.peak) * ((u - 0.2f) / 0.8f);
        // Vibrato of 0.4 semitones, 6.5 times a second, which moves the pitch by about 2.3 percent
        // either way. It grows over the first third of the scream, so the onset is steady.
        hz *= std::exp2(0.4f / 12.0f * std::sin(6.2832f * 6.5f * t) * std::min(1.0f, u * 3.0f));
        const float src = glottis.Next(hz) + 0.25f * breath.Next(0);
        // The three filters run side by side on the same source. They carry state from sample to
        // sample, so each is fed exactly once a frame.
        const float y = v.formantGain[0] * f1.Process(src) + v.formantGain[1] * f2.Process(src) +
                        v.formantGain[2] * f3.Process(src);
        b[i] = y * env.Level(t, gate);
    }
    Synth::Saturate(b, 1.2f);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Hit(Synth& s, int variant) {
    variant = std::clamp(variant, 0, 2);
    // Higher variants are deeper: the factor is 1, 0.82 or 0.64. Variant 2 starts its thump at 170
    // * 0.64 = 108.8 Hz and ends it at 35.2 Hz.
    const float pitch = 1.0f - 0.18f * float(variant);
    std::vector<float> b;
    s.Add(b, Layer(Waveform::Sine, 170 * pitch, 55 * pitch, 0.03f,
                   Env(0.001f, 0.05f, 0.4f, 0.12f + 0.04f * variant), 1.0f));
    SynthLayer smack = Layer(Waveform::Noise, 0, 0, 0.01f, Env(0.0005f, 0.015f, 0.25f, 0.04f), 0.7f);
    // The smack gets duller with the variant, at 3000, 2400 and 1800 Hz, while the saturation
    // below grows from 1.8 to 2.8.
    smack.lowPassHz = 1800 + 600 * float(2 - variant);
    smack.highPassHz = 200;
    s.Add(b, smack);
    Synth::Saturate(b, 1.8f + 0.5f * float(variant));
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::SwordClash(Synth& s) {
    // Steel on steel: inharmonic partials ringing out over a bright scrape.
    std::vector<float> b;
    const float partials[] = {1230, 2710, 3930, 5170, 6880};
    const float gains[] = {0.5f, 0.45f, 0.35f, 0.25f, 0.15f};
    // The partials aren't whole multiples of the lowest, which makes the ring metallic. Higher
    // ones are softer and die sooner: the release falls from 0.6 to 0.28 s.
    for (int i = 0; i < 5; ++i) {
        SynthLayer p = Layer(Waveform::Sine, partials[i], 0, 0.005f,
                             Env(0.0005f, 0.2f, 0.25f, 0.6f - 0.08f * float(i)), gains[i]);
        // Slow vibrato at a different rate for each partial, 5 to 9 Hz, keeps them from moving
        // together.
        p.vibratoHz = 5.0f + float(i);
        p.vibratoSemitones = 0.05f;
        s.Add(b, p);
    }
    SynthLayer scrape = Layer(Waveform::Noise, 0, 0, 0.03f, Env(0.0005f, 0.03f, 0.3f, 0.1f), 0.6f);
    scrape.highPassHz = 2500;
    s.Add(b, scrape);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Whoosh(Synth& s) {
    // Air: noise through a band pass that sweeps up and back down as the blade passes.
    const int rate = s.sampleRate();
    const float duration = 0.4f;
    const std::size_t n = s.Frames(duration);
    Oscillator noise(Waveform::Noise, rate, 4242u);
    BandPassFilter bp(400, 1.6f, rate);
    std::vector<float> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        const float shape = std::sin(3.14159f * u);  // swell and fade
        // Retuning once in 16 samples saves work, and the steps are too fine to matter. The centre
        // climbs from 350 to 2550 Hz at the middle and returns. Sample 0 retunes too, so the 400
        // Hz given at construction is replaced before use.
        if ((i & 15) == 0) bp.Set(350.0f + 2200.0f * shape * shape, 1.6f);
        // Squaring the half sine makes the start and end gentler and gathers the loudness round
        // the middle.
        b[i] = bp.Process(noise.Next(0)) * shape * shape;
    }
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Jump(Synth& s) {
    std::vector<float> b;
    SynthLayer up = Layer(Waveform::Square, 210, 620, 0.09f, Env(0.002f, 0.04f, 0.6f, 0.06f), 0.5f);
    up.lowPassHz = 2500;
    // The glide takes 0.12 s, a little longer than the 0.09 s gate, so the pitch is still rising
    // as the release begins.
    up.sweepTime = 0.12f;
    up.pulseWidth = 0.3f;
    s.Add(b, up);
    // A sine exactly an octave below the square, 105 against 210 and 310 against 620, gives the
    // thin pulse some body.
    s.Add(b, Layer(Waveform::Sine, 105, 310, 0.09f, Env(0.002f, 0.04f, 0.6f, 0.06f), 0.5f));
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Lightning(Synth& s) {
    // A sharp crack followed by rolling thunder with a flickering amplitude.
    std::vector<float> b;
    SynthLayer crack = Layer(Waveform::Noise, 0, 0, 0.03f, Env(0.0005f, 0.04f, 0.4f, 0.15f), 1.0f);
    crack.highPassHz = 900;
    s.Add(b, crack);
    SynthLayer rumble = Layer(Waveform::Noise, 0, 0, 0.5f, Env(0.02f, 0.3f, 0.6f, 1.2f), 1.6f);
    rumble.lowPassHz = 700;
    rumble.lowPassEndHz = 120;
    rumble.offset = 0.02f;
    // Rendered into a buffer of its own, so the flicker below changes the rumble and leaves the
    // crack alone.
    std::vector<float> r = s.Render(rumble);
    Oscillator flicker(Waveform::Noise, s.sampleRate(), 99u);
    float slow = 0.0f;
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Moves a tiny part of the way towards the noise on each sample, which turns hiss into a
        // slow wander around zero.
        slow += 0.0008f * (flicker.Next(0) - slow);
        // The gain doesn't fall below 0.6, and a wander of 0.05 in either direction raises it to
        // 1.2.
        r[i] *= 0.6f + 12.0f * std::fabs(slow);
    }
    // The rumble joins the mix 20 ms after the crack begins.
    Synth::MixInto(b, r, s.Frames(rumble.offset), 1.0f);
    s.Add(b, Layer(Waveform::Sine, 70, 35, 0.3f, Env(0.01f, 0.2f, 0.5f, 0.8f), 0.5f));
    Synth::Saturate(b, 2.0f);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Saw(Synth& s) {
    // Whirring blade: a buzzing saw, amplitude-modulated by the teeth, plus grinding hiss.
    const int rate = s.sampleRate();
    const float duration = 0.5f;
    const std::size_t fade = s.Frames(0.05f);
    // Renders 50 ms more than the half second wanted; MakeLoop uses that tail for the crossfade
    // and cuts it off.
    const std::size_t n = s.Frames(duration) + fade;
    Oscillator buzz(Waveform::Saw, rate), teeth(Waveform::Sine, rate), hiss(Waveform::Noise, rate, 31337u);
    std::vector<float> b(n);
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The level swings between 0.3 and 1.0, 40 times a second. Half a second holds 20 whole
        // swings and 60 whole cycles of the 120 Hz buzz, so the tail meets the start in phase;
        // other rates should keep whole cycles.
        const float am = 0.65f + 0.35f * teeth.Next(40.0f);
        const float h = hiss.Next(0);
        // `low` follows the slow part of the noise, so h - low leaves the high part as hiss.
        low += 0.2f * (h - low);
        b[i] = (0.7f * buzz.Next(120.0f) + 0.3f * (h - low)) * am;
    }
    // Filtering has to come before MakeLoop, as filtering afterwards would alter the two ends it
    // has matched.
    s.LowPass(b, 5000);
    MakeLoop(b, fade);
    // Sets the peak without Finish, whose edge fades would put a dip into the sound at each
    // repeat.
    Synth::Normalize(b, kPeak);
    return b;
}

std::vector<float> SoundEffects::Flame(Synth& s) {
    // A roar of fire: low noise that swells in, flickers and dies away, over a soft rumble.
    const int rate = s.sampleRate();
    const std::size_t n = s.Frames(0.9f);
    Oscillator noise(Waveform::Noise, rate, 777u), flicker(Waveform::Noise, rate, 778u);
    BandPassFilter bp(500, 0.8f, rate);
    std::vector<float> b(n);
    float slow = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        // Rises over the first eighth while the second factor falls steadily: the swell is 0.875
        // at u = 0.125, 0.5 halfway through and close to 0 at the end.
        const float swell = std::min(1.0f, 8.0f * u) * (1.0f - u);
        slow += 0.002f * (flicker.Next(0) - slow);
        // The same slow wander moves the filter's centre and the level, so the flame brightens as
        // it flares up.
        if ((i & 31) == 0) bp.Set(380.0f + 900.0f * std::fabs(slow), 0.8f);
        b[i] = bp.Process(noise.Next(0)) * swell * (0.7f + 6.0f * std::fabs(slow));
    }
    // Mixed into the finished noise. Its gate and release add up to 0.85 s, within the 0.9 s
    // already there.
    s.Add(b, Layer(Waveform::Sine, 60, 45, 0.6f, Env(0.05f, 0.2f, 0.6f, 0.25f), 0.35f));
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Whirl(Synth& s) {
    // Something heavy spinning: air swooshes that come faster and higher as it winds up.
    const int rate = s.sampleRate();
    const std::size_t n = s.Frames(0.8f);
    Oscillator noise(Waveform::Noise, rate, 5150u);
    BandPassFilter bp(600, 2.0f, rate);
    std::vector<float> b(n);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        // Adds up the turns sample by sample because the speed changes, from 6 to 20 a second;
        // multiplying the speed of the moment by the time would give a wrong angle. At 13 turns a
        // second on average, 0.8 s holds about 10.4 turns.
        phase += (6.0f + 14.0f * u) / float(rate);  // turns a second, winding up
        const float pass = 0.5f + 0.5f * std::sin(6.28318f * phase);
        // Both the single pass and the winding up raise the centre, from 500 Hz at the quietest
        // point of an early turn to almost 2800 Hz late on.
        if ((i & 15) == 0) bp.Set(500.0f + 1500.0f * pass + 800.0f * u, 2.0f);
        // Squaring `pass` separates the swooshes. The last factor stays at 1 until u = 0.9 and
        // then runs down to 0, so the sound doesn't break off in mid-turn.
        b[i] = bp.Process(noise.Next(0)) * pass * pass * std::min(1.0f, 10.0f * (1.0f - u));
    }
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Quake(Synth& s) {
    // A low thud that drops in pitch, with rumbling noise rolling after it.
    std::vector<float> b;
    s.Add(b, Layer(Waveform::Sine, 120, 38, 0.12f, Env(0.002f, 0.1f, 0.5f, 0.35f), 1.0f));
    SynthLayer rumble = Layer(Waveform::Noise, 0, 0, 0.25f, Env(0.005f, 0.15f, 0.4f, 0.3f), 0.7f);
    rumble.lowPassHz = 500;
    // The filter closes from 500 to 120 Hz, so the rumble sinks along with the pitch of the thud.
    rumble.lowPassEndHz = 120;
    s.Add(b, rumble);
    // A short crack above 1500 Hz marks the moment of impact, which the two low layers alone would
    // leave soft.
    SynthLayer crack = Layer(Waveform::Noise, 0, 0, 0.02f, Env(0.0005f, 0.02f, 0.2f, 0.05f), 0.5f);
    crack.highPassHz = 1500;
    s.Add(b, crack);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Sparkle(Synth& s) {
    // Quick high bell tones scattered upwards over a soft breathy swell.
    std::vector<float> b;
    const float notes[] = {1568, 2093, 1760, 2637, 2349, 3136};
    // The notes climb in a zigzag, with 1760 after 2093 and 2349 after 2637. They start 40 ms
    // apart, the last at 200 ms, so their tails overlap.
    for (int i = 0; i < 6; ++i) {
        SynthLayer l = Layer(Waveform::Sine, notes[i], 0, 0.015f, Env(0.001f, 0.05f, 0.3f, 0.25f), 0.5f);
        l.offset = 0.04f * float(i);
        l.vibratoHz = 9;
        l.vibratoSemitones = 0.2f;
        s.Add(b, l);
    }
    SynthLayer air = Layer(Waveform::Noise, 0, 0, 0.2f, Env(0.05f, 0.1f, 0.5f, 0.2f), 0.25f);
    air.highPassHz = 4000;
    s.Add(b, air);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Laser(Synth& s) {
    // A bright square wave diving in pitch, buzzing as it goes.
    std::vector<float> b;
    SynthLayer l = Layer(Waveform::Square, 1800, 220, 0.16f, Env(0.001f, 0.05f, 0.7f, 0.08f), 0.6f);
    l.pulseWidth = 0.2f;
    // At 40 Hz the vibrato is too fast to hear as a wobble and roughens the tone instead.
    l.vibratoHz = 40;
    l.vibratoSemitones = 0.6f;
    l.lowPassHz = 6000;
    s.Add(b, l);
    // Follows the square exactly one octave lower, 900 to 110 Hz against 1800 to 220 Hz; a change
    // to one glide needs the same change in the other.
    s.Add(b, Layer(Waveform::Sine, 900, 110, 0.16f, Env(0.001f, 0.05f, 0.6f, 0.08f), 0.4f));
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Zap(Synth& s) {
    // A short crackle: buzzing sawtooth and hiss, gone in a tenth of a second.
    std::vector<float> b;
    SynthLayer buzz = Layer(Waveform::Saw, 180, 140, 0.06f, Env(0.0005f, 0.03f, 0.5f, 0.05f), 0.6f);
    // A swing of 1.5 semitones 60 times a second breaks up the low tone into a rasp.
    buzz.vibratoHz = 60;
    buzz.vibratoSemitones = 1.5f;
    s.Add(b, buzz);
    SynthLayer hiss = Layer(Waveform::Noise, 0, 0, 0.04f, Env(0.0005f, 0.02f, 0.3f, 0.04f), 0.5f);
    hiss.highPassHz = 3000;
    s.Add(b, hiss);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Pop(Synth& s) {
    // A round blip rising quickly, with a knock of wood under it.
    std::vector<float> b;
    s.Add(b, Layer(Waveform::Sine, 260, 780, 0.05f, Env(0.001f, 0.03f, 0.4f, 0.06f), 0.8f));
    // The knock falls from 180 to 120 Hz while the blip above it triples from 260 to 780 Hz, so
    // the two are easy to tell apart.
    SynthLayer knock = Layer(Waveform::Triangle, 180, 120, 0.03f, Env(0.0005f, 0.03f, 0.2f, 0.05f), 0.6f);
    knock.lowPassHz = 1200;
    s.Add(b, knock);
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Strum(Synth& s) {
    // The strings of an E major chord plucked one after the other, ringing out.
    std::vector<float> b;
    const float strings[] = {82.4f, 123.5f, 164.8f, 207.7f, 246.9f, 329.6f};
    for (int i = 0; i < 6; ++i) {
        SynthLayer l = Layer(Waveform::Saw, strings[i], 0, 0.02f, Env(0.001f, 0.15f, 0.25f, 0.5f), 0.4f);
        // Strings start 18 ms apart, the last at 90 ms: close enough to hear as one stroke, far
        // enough to hear the hand move across.
        l.offset = 0.018f * float(i);
        l.lowPassHz = 3200;
        // The low pass closes from 3200 to 600 Hz, so the strings lose their brightness as they
        // ring.
        l.lowPassEndHz = 600;
        s.Add(b, l);
    }
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::Hum(Synth& s) {
    // A deep wobbling tone that swells up, a field charging.
    std::vector<float> b;
    SynthLayer l = Layer(Waveform::Saw, 70, 140, 0.35f, Env(0.12f, 0.1f, 0.8f, 0.25f), 0.6f);
    l.vibratoHz = 7;
    l.vibratoSemitones = 0.8f;
    l.lowPassHz = 500;
    // The filter opens from 500 to 1600 Hz while the pitch doubles, so the tone gets brighter as
    // it rises.
    l.lowPassEndHz = 1600;
    s.Add(b, l);
    // An octave above the saw at both ends of the glide, with no vibrato, so a steady tone runs
    // through the wobble.
    s.Add(b, Layer(Waveform::Sine, 140, 280, 0.35f, Env(0.1f, 0.1f, 0.8f, 0.25f), 0.5f));
    return Finish(s, std::move(b));
}

std::vector<float> SoundEffects::ShieldUp(Synth& s) {
    // Two tones sliding up a fifth apart and shimmering, a bubble of force closing.
    std::vector<float> b;
    // 495 is one and a half times 330, a fifth. Both tones glide up an octave, to 990 and 660 Hz,
    // so the fifth holds all the way.
    for (float base : {330.0f, 495.0f}) {
        SynthLayer l = Layer(Waveform::Triangle, base, base * 2, 0.25f, Env(0.03f, 0.1f, 0.6f, 0.3f), 0.5f);
        l.vibratoHz = 12;
        l.vibratoSemitones = 0.15f;
        s.Add(b, l);
    }
    SynthLayer air = Layer(Waveform::Noise, 0, 0, 0.2f, Env(0.05f, 0.1f, 0.4f, 0.2f), 0.2f);
    air.highPassHz = 5000;
    s.Add(b, air);
    return Finish(s, std::move(b));
}

}  // namespace MyGame
