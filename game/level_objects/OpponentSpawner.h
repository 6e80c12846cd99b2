#pragma once
// Survival's opponents, in waves through the spawner's gates (its children, in turn; the spawner
// itself when it has none). Wave n has WaveSize(n) opponents: `firstWave`, growing by `growth`
// every `wavesPerStep` waves up to `largestWave`. At most `maxAlive` of them fight at once; the
// next comes through the next gate `spawnInterval` seconds after there is room. A wave starts
// `pause` seconds after the last fighter of the one before fell, and the fighters who beat it get
// up to `healBetweenWaves` health back. Opponents of wave n come with firstWaveHealth + (n − 1) ×
// healthStep of their health (all of it at most), so the fights start easy and grow hard. The
// match makes each opponent (OpponentMaker), so it is set up as every AI fighter of the match.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace MyGame {

class Stickman;

class OpponentSpawner : public engine::Component {
  public:
    SR_COMPONENT(OpponentSpawner)

    int firstWave = 1;
    int growth = 1;
    int wavesPerStep = 2;
    int largestWave = 6;
    int maxAlive = 3;
    float pause = 3;          // seconds, scaled
    float spawnInterval = 1;  // seconds, scaled
    int healBetweenWaves = 100;
    float firstWaveHealth = 0.3f;  // share of the fighter's own health
    float healthStep = 0.15f;

    // Run-time state.
    int wave = 0;           // the wave being fought; 0 before the first
    int spawnedInWave = 0;  // opponents of this wave made so far
    int spawned = 0;        // opponents made in all

    // Size of wave `n` (from 1).
    int WaveSize(int n) const;
    // Opponents made here that still stand.
    int Alive() const;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void BeginWave(int n);
    void Spawn();
    void Ease(Stickman* s) const;
    void HealTheOtherSide();
    engine::Vector3 NextGate();

    std::vector<engine::Ref<Stickman>> alive_;
    std::vector<Stickman*> fighters_;
    size_t nextGate_ = 0;
    // Waits are counted in the frames' scaled time, not read off the clock: the clock is a float
    // to the game, and late in a long match it no longer tells apart times a frame or a second
    // apart.
    double untilNextSpawn_ = 0;
    double sinceCleared_ = -1;  // below 0: the wave still stands
};

}  // namespace MyGame
