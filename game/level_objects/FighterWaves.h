#pragma once
// Lets a level's opponents in a few at a time instead of all at once. The first wave is
// `firstWave` fighters; every `wavesPerStep` waves they grow by `growth`, up to `largestWave`; a
// wave comes `pause` seconds after the last fighter of the one before it fell, and the fighters
// who beat it get up to `healBetweenWaves` health back (a breather, or the waves would only wear
// them down). The fighters of the first wave come with `firstWaveHealth` of their health and
// each wave after with `healthStep` more, up to all of it, so that the fights start easy and
// grow hard. Fighters handed
// over with Enlist beyond the first wave wait inactive for theirs. Once they run out, `Refill` (set by
// whoever can make fighters: the match) makes more at the enlisted fighters' places in turn, so the waves go
// on for as long as someone is left to face them; without it the waves end with the last one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class Stickman;

class FighterWaves : public engine::Component {
  public:
    SR_COMPONENT(FighterWaves)

    int firstWave = 1;
    int growth = 1;
    int wavesPerStep = 2;
    int largestWave = 3;
    float pause = 3;  // seconds, scaled
    int healBetweenWaves = 100;
    float firstWaveHealth = 0.3f;  // share of the fighter's own health
    float healthStep = 0.15f;

    // Run-time state.
    int wave = 0;  // the wave on the field; 0 before the first
    std::function<engine::GameObject*(engine::Vector3 at)> Refill;

    // Size of wave `n` (from 1).
    int WaveSize(int n) const;
    // Takes a fighter into the waves: it fights in the first wave while that has room, else it
    // waits inactive for a later one.
    void Enlist(engine::GameObject* fighter);
    // Fighters of the current wave still standing.
    int Standing() const;
    int Waiting() const;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void ReleaseWave();
    void Join(Stickman* s);
    void HealTheOtherSide();
    void Ease(Stickman* s, int waveNumber) const;

    std::vector<engine::Ref<engine::GameObject>> waiting_;
    std::vector<engine::Ref<Stickman>> current_;
    std::vector<engine::Vector3> places_;
    size_t nextPlace_ = 0;
    float clearedAt_ = -1;
    bool over_ = false;
    std::string side_;  // the tag of the waves' fighters
    std::vector<Stickman*> fighters_;
};

}  // namespace MyGame
