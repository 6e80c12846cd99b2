#pragma once
// Scatters numberOfObjects copies of a background shape (clouds, stars) over a fixed rectangle
// behind the level (`bounds`, or a default rectangle when it is empty), each with its own
// brightness of the shape's colour, transparency and size, and paints the camera's background
// `skyColor` (a transparent one leaves the camera's own). The scatter draws from a generator of
// its own seeded by `seed`, so every run of a level shows the same sky and the shared generator
// is left alone; the level's picture draws the same sky from the same numbers.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"

namespace MyGame {

class BackgroundSpawner : public engine::Component {
  public:
    SR_COMPONENT(BackgroundSpawner)

    struct Rect {
        engine::Vector2 min, max;
        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, min);
            SR_FIELD(v, max);
        }
    };

    engine::Ref<engine::GameObject> backgroundPrefab;
    int numberOfObjects = 50;
    int sortingOrder = -4;
    float minAlpha = 0.7f;
    float maxAlpha = 0.9f;
    float minBrightness = 0.5f;
    float maxBrightness = 0.8f;
    float minSize = 1;
    float maxSize = 1.5f;
    float ZOffset = 10;
    int seed = 2;
    engine::Ref<engine::ShapeRenderer> sprite;
    Rect bounds;
    engine::Vector3 pos;
    engine::Ref<engine::GameObject> obj;
    float fAlpha = 0, fBrightness = 0, fSize = 0;
    engine::Color newColor;

    engine::Color skyColor{0, 0, 0, 0};

    static constexpr int MaxObjects = 2000;  // more would be a typo in the level, not a sky

    // One object of the scatter: where it goes and how it looks.
    struct Piece {
        engine::Vector2 at;
        float alpha, brightness, size;
    };
    // The scatter's pieces in the order Start makes them (the rectangle the level gives, else the
    // default one).
    void Scatter(const std::function<void(const Piece&)>& each) const;
    Rect SkyBounds() const;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
