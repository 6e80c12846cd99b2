#pragma once
// Recipes for the game's effect sounds, each built from synth layers at start-up.
// Every recipe returns a mono buffer normalised to a safe peak (see kPeak).
#include <vector>

#include "engine/audio/Synth.h"

namespace MyGame {

class SoundEffects {
  public:
    // Headroom: several effects at once still rarely reach full scale in the mixer.
    static constexpr float kPeak = 0.8f;

    static std::vector<float> Click(engine::Synth& s);
    static std::vector<float> Star(engine::Synth& s);
    static std::vector<float> CrateBreak(engine::Synth& s);
    static std::vector<float> Explosion(engine::Synth& s);
    static std::vector<float> Shot(engine::Synth& s);
    static std::vector<float> Ricochet(engine::Synth& s);
    static std::vector<float> NoAmmo(engine::Synth& s);
    // variant 0..2: different vowels and pitch contours.
    static std::vector<float> Scream(engine::Synth& s, int variant);
    // variant 0..2: lighter to heavier body hits.
    static std::vector<float> Hit(engine::Synth& s, int variant);
    static std::vector<float> SwordClash(engine::Synth& s);
    static std::vector<float> Whoosh(engine::Synth& s);
    static std::vector<float> Jump(engine::Synth& s);
    static std::vector<float> Lightning(engine::Synth& s);
    // The super hits' own voices.
    static std::vector<float> Quake(engine::Synth& s);     // a heavy slam rolling out
    static std::vector<float> Sparkle(engine::Synth& s);   // a glittering spell
    static std::vector<float> Laser(engine::Synth& s);     // a falling electric zap
    static std::vector<float> Zap(engine::Synth& s);       // a short crackle of charged blades
    static std::vector<float> Pop(engine::Synth& s);       // a block popping into being
    static std::vector<float> Strum(engine::Synth& s);     // a plucked chord
    static std::vector<float> Hum(engine::Synth& s);       // a field swelling
    static std::vector<float> ShieldUp(engine::Synth& s);  // a bubble of force rising
    // A seamless loop (the spinning-blade hazard).
    static std::vector<float> Saw(engine::Synth& s);
    static std::vector<float> Flame(engine::Synth& s);
    static std::vector<float> Whirl(engine::Synth& s);
};

}  // namespace MyGame
