#pragma once
// Makes one of objectsToSpawn at its own place every minTimeBetweenSpawn..maxTimeBetweenSpawn
// seconds (falling rocks, barrels), the first in the first frame; it stops when Active goes off
// or once the level is completed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MyGame {

class ObjectSpawner : public engine::Component {
  public:
    SR_COMPONENT(ObjectSpawner)

    std::vector<engine::Ref<engine::GameObject>> objectsToSpawn;
    float minTimeBetweenSpawn = 1;
    float maxTimeBetweenSpawn = 2;
    bool Active = true;
    float currentDelay = 0;
    int spawned = 0;  // objects made so far

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Spawn();
};

}  // namespace MyGame
