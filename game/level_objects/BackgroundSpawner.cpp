#include "game/level_objects/BackgroundSpawner.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(MyGame::BackgroundSpawner);

namespace MyGame {

void BackgroundSpawner::Start() {
    engine::Random::InitState(static_cast<uint32_t>(seed));
    bounds = {{-10, -15}, {10, 20}};
    if (!backgroundPrefab) return;
    if (numberOfObjects > MaxObjects)
        engine::Log::Warning("BackgroundSpawner on '" + gameObject()->name() + "': field numberOfObjects " +
                             std::to_string(numberOfObjects) + " is more than " + std::to_string(MaxObjects));
    const int count = std::clamp(numberOfObjects, 0, MaxObjects);
    const engine::GameObject* tpl = backgroundPrefab.get();
    for (int i = 0; i < count; ++i) {
        const float x = engine::Random::Range(bounds.min.x, bounds.max.x);
        const float y = engine::Random::Range(bounds.min.y, bounds.max.y);
        pos = {x, y, transform()->position().z + ZOffset};
        obj = engine::Instantiate(tpl, pos, tpl->transform()->localRotation(), transform());
        if (!obj) continue;
        sprite = obj->GetComponent<engine::ShapeRenderer>();
        if (!sprite) continue;
        sprite->sortingOrder = sortingOrder;
        fAlpha = engine::Random::Range(minAlpha, maxAlpha);
        fBrightness = engine::Random::Range(minBrightness, maxBrightness);
        fSize = engine::Random::Range(minSize, maxSize);
        newColor = engine::Color(fBrightness, fBrightness, fBrightness, fAlpha);
        sprite->color = newColor;
        obj->transform()->setLocalScale({fSize, fSize, fSize});
    }
}

void BackgroundSpawner::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, backgroundPrefab);
    SR_FIELD(v, numberOfObjects);
    SR_FIELD(v, sortingOrder);
    SR_FIELD(v, minAlpha);
    SR_FIELD(v, maxAlpha);
    SR_FIELD(v, minBrightness);
    SR_FIELD(v, maxBrightness);
    SR_FIELD(v, minSize);
    SR_FIELD(v, maxSize);
    SR_FIELD(v, ZOffset);
    SR_FIELD(v, seed);
    SR_FIELD(v, sprite);
    SR_FIELD(v, bounds);
    SR_FIELD(v, pos);
    SR_FIELD(v, obj);
    SR_FIELD(v, fAlpha);
    SR_FIELD(v, fBrightness);
    SR_FIELD(v, fSize);
    SR_FIELD(v, newColor);
}

}  // namespace MyGame
