#pragma once
// The guitar: while its super hit lasts it rains notes (one of its templates each time) from
// above and ahead of the holder, at most one every timeBetweenSpawn, tinted with the holder's
// colour. A note hurts the other side only; notes come from the pool, prewarmed at the start.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Weapon.h"

namespace engine {
class ShapeRenderer;
class TrailRenderer;
}  // namespace engine

namespace MyGame {

class Guitar : public Weapon {
  public:
    SR_COMPONENT(Guitar)

    std::vector<engine::Ref<engine::GameObject>> notesPrefabs;
    float timeBetweenSpawn = 0.2f;
    float minRange = 5;
    float maxRange = 7;

    // Run-time state.
    float spawnTimer = 0;  // seconds since the last note (from creation: the first comes at once)
    engine::Ref<engine::GameObject> lastNote;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void SpawnNote();

    // The parts of the note being tinted (kept, so a note allocates no list).
    std::vector<engine::ShapeRenderer*> shapes_;
    std::vector<engine::TrailRenderer*> trails_;
};

}  // namespace MyGame
