/*
 * Start settles the sky rectangle, then lets Scatter generate the pieces and turns each into a
 * child object through a callback. Scatter itself is const and creates nothing, so other code can
 * replay the same pieces without spawning them. The per-piece fields such as pos and fAlpha are
 * overwritten with each piece and end up describing the last one.
 */
#include "game/level_objects/BackgroundSpawner.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

SR_REGISTER_COMPONENT(MyGame::BackgroundSpawner);

namespace MyGame {

BackgroundSpawner::Rect BackgroundSpawner::SkyBounds() const {
    // A level that gives no rectangle gets the sky around the start.
    if (!(bounds.min.x < bounds.max.x && bounds.min.y < bounds.max.y)) return {{-10, -15}, {10, 20}};
    return bounds;
}

void BackgroundSpawner::Scatter(const std::function<void(const Piece&)>& each) const {
    // A generator of its own: reseeding the shared one would make every match after a level load
    // play the same, whatever seed the launch had.
    std::mt19937 gen(static_cast<uint32_t>(seed));
    // The top 24 bits of a draw are as many as a float holds exactly: 0 gives a and 2^24 - 1 gives
    // b, so both ends can occur.
    auto range = [&gen](float a, float b) {
        return a + (b - a) * static_cast<float>(gen() >> 8) / static_cast<float>((1u << 24) - 1);
    };
    const Rect r = SkyBounds();
    const int count = std::clamp(numberOfObjects, 0, MaxObjects);
    for (int i = 0; i < count; ++i) {
        // Five draws per piece in a fixed order; adding, dropping or swapping one changes the sky
        // that a seed gives.
        Piece p;
        p.at.x = range(r.min.x, r.max.x);
        p.at.y = range(r.min.y, r.max.y);
        p.alpha = range(minAlpha, maxAlpha);
        p.brightness = range(minBrightness, maxBrightness);
        p.size = range(minSize, maxSize);
        each(p);
    }
}

void BackgroundSpawner::Start() {
    if (skyColor.a > 0)
        if (auto* camera = engine::Camera::main()) camera->backgroundColor = skyColor;
    // Stored back so that the field shows the rectangle in use; Scatter's own SkyBounds call then
    // returns it unchanged.
    bounds = SkyBounds();
    if (!backgroundPrefab) return;
    if (numberOfObjects > MaxObjects)
        engine::Log::Warning("BackgroundSpawner on '" + gameObject()->name() + "': field numberOfObjects " +
                             std::to_string(numberOfObjects) + " is more than " + std::to_string(MaxObjects));
    const engine::GameObject* tpl = backgroundPrefab.get();
    Scatter([&](const Piece& p) {
        pos = {p.at.x, p.at.y, transform()->position().z + ZOffset};
        obj = engine::Instantiate(tpl, pos, tpl->transform()->localRotation(), transform());
        // Leaves only this callback: the scatter goes on with the next piece.
        if (!obj) return;
        sprite = obj->GetComponent<engine::ShapeRenderer>();
        if (!sprite) return;
        sprite->sortingOrder = sortingOrder;
        fAlpha = p.alpha;
        fBrightness = p.brightness;
        fSize = p.size;
        // The shape's own colour (white for a grey sky) keeps the level's tint.
        const engine::Color tint = sprite->color;
        // Brightness scales the tint, while alpha replaces the shape's own: a red of 0.8 at
        // brightness 0.5 becomes 0.4.
        newColor = engine::Color(tint.r * fBrightness, tint.g * fBrightness, tint.b * fBrightness, fAlpha);
        sprite->color = newColor;
        obj->transform()->setLocalScale({fSize, fSize, fSize});
    });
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
    SR_FIELD(v, skyColor);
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
