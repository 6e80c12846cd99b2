/*
 * Runs one routine that makes a random template, waits a random delay and then looks whether to go
 * on. Start corrects the delays before launching it, and nothing else launches it, so once the
 * loop has ended, setting Active again has no effect.
 */
#include "game/level_objects/ObjectSpawner.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"

SR_REGISTER_COMPONENT(MyGame::ObjectSpawner);

namespace MyGame {

void ObjectSpawner::Start() {
    // A level asking for no wait at all would fill the scene in a few frames.
    minTimeBetweenSpawn = std::max(minTimeBetweenSpawn, 0.1f);
    // Keeps the range the right way round: a minimum of 3 with a maximum of 2 becomes 3 to 3.
    maxTimeBetweenSpawn = std::max(maxTimeBetweenSpawn, minTimeBetweenSpawn);
    if (!objectsToSpawn.empty()) StartRoutine(Spawn());
}

engine::Routine ObjectSpawner::Spawn() {
    while (Active) {
        const int pick = engine::Random::Range(0, static_cast<int>(objectsToSpawn.size()));
        currentDelay = engine::Random::Range(minTimeBetweenSpawn, maxTimeBetweenSpawn);
        // An empty entry makes nothing but still costs its delay.
        if (const engine::GameObject* tpl = objectsToSpawn[static_cast<size_t>(pick)].get()) {
            engine::Instantiate(tpl, transform()->position(), transform()->rotation());
            ++spawned;
        }
        co_await engine::Wait::Seconds(currentDelay);
        auto* levelManager = ServiceLocator::GetService<Managers::LevelManager>(false);
        if (levelManager && levelManager->Completed()) Active = false;
    }
}

void ObjectSpawner::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, objectsToSpawn);
    SR_FIELD(v, minTimeBetweenSpawn);
    SR_FIELD(v, maxTimeBetweenSpawn);
    SR_FIELD(v, Active);
    SR_FIELD(v, currentDelay);
}

}  // namespace MyGame
