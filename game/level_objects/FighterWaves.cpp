/*
 * Runs the waves as a small state machine driven by Update: when nobody in current_ stands, it
 * waits out the pause and calls ReleaseWave, which heals the opposing side and fills the next wave
 * from waiting_, then from Refill. Enlist has to come first, since Update does nothing while wave
 * is 0. The wave number rises only after the new fighters have joined, and over_ ends the cycle
 * for good.
 */
#include "game/level_objects/FighterWaves.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::FighterWaves);

namespace MyGame {

int FighterWaves::WaveSize(int n) const {
    const int largest = std::max(1, largestWave);
    // Integer division makes the steps: with the defaults waves 1 and 2 have 1 fighter, 3 and 4
    // have 2, and from 5 on there are 3.
    const int steps = (std::max(1, n) - 1) / std::max(1, wavesPerStep);
    return std::clamp(firstWave + growth * steps, 1, largest);
}

void FighterWaves::Enlist(engine::GameObject* fighter) {
    if (!fighter) return;
    places_.push_back(fighter->transform()->position());
    if (side_.empty()) side_ = fighter->tag();
    auto* s = fighter->GetComponent<Stickman>();
    if (wave <= 1 && static_cast<int>(current_.size()) < WaveSize(1)) {
        wave = 1;
        if (s) {
            Ease(s, 1);
            current_.emplace_back(s);
        }
        return;
    }
    fighter->SetActive(false);
    waiting_.emplace_back(fighter);
}

int FighterWaves::Standing() const {
    int n = 0;
    for (const auto& s : current_)
        // A fighter that has not started yet is not dead.
        if (s && (s->IsAlive() || !s->isStarted())) ++n;
    return n;
}

int FighterWaves::Waiting() const {
    int n = 0;
    for (const auto& o : waiting_)
        if (o) ++n;
    return n;
}

void FighterWaves::Ease(Stickman* s, int waveNumber) const {
    // Before the fighter's start, which fills its health up to MaxHealth.
    const float share =
        std::clamp(firstWaveHealth + healthStep * static_cast<float>(waveNumber - 1), 0.05f, 1.0f);
    // With the defaults the shares are 0.3, 0.45, 0.6 and so on; wave 6 would reach 1.05 and is
    // held at 1.
    if (!s->isStarted()) s->MaxHealth *= share;
}

void FighterWaves::Join(Stickman* s) {
    // The field still names the beaten wave here; ReleaseWave raises it after the joins.
    Ease(s, wave + 1);
    current_.emplace_back(s);
    // The AIs already fighting collected their opponents at their start; they learn of this one.
    static std::vector<EnemyController*> ais;
    ais.clear();
    engine::FindObjectsOfType(ais);
    for (EnemyController* ai : ais) ai->AddTarget(s);
}

void FighterWaves::HealTheOtherSide() {
    if (healBetweenWaves <= 0) return;
    fighters_.clear();
    engine::FindObjectsOfType(fighters_);
    for (Stickman* s : fighters_) {
        if (!s->IsAlive() || s->CompareTag(side_)) continue;
        const int missing = static_cast<int>(s->MaxHealth - s->CurrentHealth());
        if (missing > 0) s->Heal(std::min(missing, healBetweenWaves));
    }
}

void FighterWaves::ReleaseWave() {
    HealTheOtherSide();
    const int size = WaveSize(wave + 1);
    current_.clear();
    for (int i = 0; i < size; ++i) {
        engine::GameObject* next = nullptr;
        // Skips waiting entries whose object is gone.
        while (!next && !waiting_.empty()) {
            next = waiting_.front().get();
            waiting_.erase(waiting_.begin());
        }
        if (next) {
            next->SetActive(true);
        } else if (Refill && !places_.empty()) {
            // Places are used in rotation, carried on from wave to wave: with two of them the
            // order is 0, 1, 0, 1.
            next = Refill(places_[nextPlace_++ % places_.size()]);
        }
        // A wave cut short here still counts; only one without a single fighter ends the waves.
        if (!next) break;
        if (auto* s = next->GetComponent<Stickman>()) Join(s);
    }
    if (current_.empty()) {
        over_ = true;
        return;
    }
    ++wave;
}

void FighterWaves::Update() {
    if (over_ || wave == 0) return;
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false); level && level->Completed())
        return;
    if (Standing() > 0) {
        clearedAt_ = -1;
        return;
    }
    // A negative value means no clearing time is noted yet; the first frame with nobody standing
    // sets it.
    if (clearedAt_ < 0) clearedAt_ = engine::Time::time();
    if (engine::Time::time() - clearedAt_ >= pause) {
        clearedAt_ = -1;
        ReleaseWave();
    }
}

void FighterWaves::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, firstWave);
    SR_FIELD(v, growth);
    SR_FIELD(v, wavesPerStep);
    SR_FIELD(v, largestWave);
    SR_FIELD(v, pause);
    SR_FIELD(v, healBetweenWaves);
    SR_FIELD(v, firstWaveHealth);
    SR_FIELD(v, healthStep);
    SR_FIELD(v, wave);
}

}  // namespace MyGame
