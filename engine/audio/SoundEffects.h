#pragma once
// Recipes for the game's effect sounds, each built from synth layers at start-up.
// Every recipe returns a mono buffer normalised to a safe peak (see kPeak).
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

class SoundEffects {
  public:
    // Headroom: several effects at once still rarely reach full scale in the mixer.
    static constexpr float kPeak = 0.8f;

    static std::vector<float> Click(Synth& s);
    static std::vector<float> Star(Synth& s);
    static std::vector<float> CrateBreak(Synth& s);
    static std::vector<float> Explosion(Synth& s);
    static std::vector<float> Shot(Synth& s);
    static std::vector<float> Ricochet(Synth& s);
    static std::vector<float> NoAmmo(Synth& s);
    // variant 0..2: different vowels and pitch contours.
    static std::vector<float> Scream(Synth& s, int variant);
    // variant 0..2: lighter to heavier body hits.
    static std::vector<float> Hit(Synth& s, int variant);
    static std::vector<float> SwordClash(Synth& s);
    static std::vector<float> Whoosh(Synth& s);
    static std::vector<float> Jump(Synth& s);
    static std::vector<float> Lightning(Synth& s);
    // A seamless loop (the spinning-blade hazard).
    static std::vector<float> Saw(Synth& s);
};

}  // namespace engine
