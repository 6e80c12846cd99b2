#pragma once
// The box a level's fighters must stay in. Unless the level sets it, it is fitted at start
// around the level's own colliders (fighters left out) and grown by `margin` on every side:
// gravity may be turned, so a fighter can fall up or sideways as well as down. A living fighter
// whose body leaves the box dies as by any other death; without this a fighter carried over a
// wall fell for ever and the match never ended.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace MyGame {

class Stickman;

class LevelBounds : public engine::Component {
  public:
    SR_COMPONENT(LevelBounds)

    float margin = 30;  // super jumps rise about 18 above the highest ground
    // Corners of the box in world units; equal corners (the default) mean "fit at start".
    engine::Vector2 min, max;

    bool Fitted() const { return min.x < max.x && min.y < max.y; }
    bool Contains(engine::Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Fits the box around the colliders of this object's tree; none leaves it unfitted.
    void Fit();
    // Where a fighter is for the bounds: its main body as the physics last placed it.
    static engine::Vector2 PositionOf(const Stickman* s);

    void Start() override;
    // After the frame's physics steps, so that no frame ends with a living fighter outside.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::vector<Stickman*> fighters_;  // kept: the check runs every step
};

}  // namespace MyGame
