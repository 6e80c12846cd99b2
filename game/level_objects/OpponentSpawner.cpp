#include "game/level_objects/OpponentSpawner.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/hud/LevelNumberPanel.h"
#include "game/level_objects/OpponentMaker.h"

SR_REGISTER_COMPONENT(MyGame::OpponentSpawner);

namespace MyGame {

int OpponentSpawner::WaveSize(int n) const {
    const int steps = (std::max(1, n) - 1) / std::max(1, wavesPerStep);
    return std::clamp(firstWave + growth * steps, 1, std::max(1, largestWave));
}

int OpponentSpawner::Alive() const {
    int n = 0;
    for (const auto& s : alive_)
        // A fighter that has not started yet is not dead.
        if (s && (s->IsAlive() || !s->isStarted())) ++n;
    return n;
}

void OpponentSpawner::BeginWave(int n) {
    wave = n;
    spawnedInWave = 0;
    sinceCleared_ = -1;
    untilNextSpawn_ = 0;
    if (auto* badge = engine::FindObjectOfType<UI::Panels::LevelNumberPanel>()) badge->ShowWave(wave);
    // The first opponent of a wave is there at once.
    Spawn();
}

engine::Vector3 OpponentSpawner::NextGate() {
    const auto& gates = transform()->children();
    if (gates.empty()) return transform()->position();
    return gates[nextGate_++ % gates.size()]->position();
}

void OpponentSpawner::Ease(Stickman* s) const {
    // Before the fighter's start, which fills its health up to MaxHealth.
    const float share = std::clamp(firstWaveHealth + healthStep * static_cast<float>(wave - 1), 0.05f, 1.0f);
    if (!s->isStarted()) s->MaxHealth *= share;
}

void OpponentSpawner::Spawn() {
    if (spawnedInWave >= WaveSize(wave) || Alive() >= std::max(1, maxAlive)) return;
    auto* maker = Objects::OpponentMaker::Find();
    // Outside a match (the level checker, a picture of the level) nobody makes opponents.
    if (!maker) return;
    engine::GameObject* fighter = maker->MakeOpponent(NextGate());
    untilNextSpawn_ = spawnInterval;
    if (!fighter) return;
    ++spawnedInWave;
    ++spawned;
    auto* s = fighter->GetComponent<Stickman>();
    if (!s) return;
    Ease(s);
    std::erase_if(alive_,
                  [](const engine::Ref<Stickman>& r) { return !r || (!r->IsAlive() && r->isStarted()); });
    alive_.emplace_back(s);
    // The AIs already fighting collected their opponents at their start; they learn of this one.
    static std::vector<EnemyController*> ais;
    ais.clear();
    engine::FindObjectsOfType(ais);
    for (EnemyController* ai : ais) ai->AddTarget(s);
}

void OpponentSpawner::HealTheOtherSide() {
    if (healBetweenWaves <= 0) return;
    fighters_.clear();
    engine::FindObjectsOfType(fighters_);
    for (Stickman* s : fighters_) {
        if (!s->IsAlive() || s->CompareTag("Enemy")) continue;
        const int missing = static_cast<int>(s->MaxHealth - s->CurrentHealth());
        if (missing > 0) s->Heal(std::min(missing, healBetweenWaves));
    }
}

void OpponentSpawner::Update() {
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false); level && level->Completed())
        return;
    // In the first frame, after every start: the match has put its own fighters in by then, and
    // so takes none of these for a placeholder.
    if (wave == 0) {
        BeginWave(1);
        return;
    }
    // Sixty frames of a sixtieth make a second, though their float sum may miss it by a hair.
    constexpr double kSlack = 1e-4;
    const double dt = engine::Time::deltaTime();
    untilNextSpawn_ = std::max(0.0, untilNextSpawn_ - dt);
    if (spawnedInWave < WaveSize(wave)) {
        if (untilNextSpawn_ <= kSlack) Spawn();
        return;
    }
    if (Alive() > 0) return;
    if (sinceCleared_ < 0) {
        sinceCleared_ = 0;
        HealTheOtherSide();
    } else {
        sinceCleared_ += dt;
    }
    if (sinceCleared_ >= pause - kSlack) BeginWave(wave + 1);
}

void OpponentSpawner::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, firstWave);
    SR_FIELD(v, growth);
    SR_FIELD(v, wavesPerStep);
    SR_FIELD(v, largestWave);
    SR_FIELD(v, maxAlive);
    SR_FIELD(v, pause);
    SR_FIELD(v, spawnInterval);
    SR_FIELD(v, healBetweenWaves);
    SR_FIELD(v, firstWaveHealth);
    SR_FIELD(v, healthStep);
    SR_FIELD(v, wave);
    SR_FIELD(v, spawnedInWave);
    SR_FIELD(v, spawned);
}

}  // namespace MyGame
