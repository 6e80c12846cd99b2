/*
 * Start checks the fields and applies the first vector, Update counts the time and steps to the
 * next one, and Apply sets the world's gravity and the arrow's angle together. The started_ flag
 * marks that this component has set gravity: without it Update does nothing and OnDisable restores
 * nothing.
 */
#include "game/level_objects/GravityController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

SR_REGISTER_COMPONENT(MyGame::Objects::GravityController);

namespace MyGame::Objects {

void GravityController::Start() {
    if (gravityVectors.empty()) {
        engine::Log::Warning("GravityController on '" + gameObject()->name() +
                             "': field gravityVectors is empty; gravity stays as it is");
        setEnabled(false);
        return;
    }
    // A zero or negative interval would turn gravity every frame.
    interval = std::max(interval, 0.1f);
    curVectorIndex = std::clamp(curVectorIndex, 0, static_cast<int>(gravityVectors.size()) - 1);
    started_ = true;
    Apply();
}

void GravityController::Update() {
    if (!started_) return;
    timer += engine::Time::deltaTime();
    // Rounds up: 4.2 seconds left become 4.699 and show as 5, while exactly 4 become 4.499 and
    // show as 4.
    if (timerTextMesh) {
        // Whole seconds left, halves away from zero; never "-0" in the frame of the change.
        const long left = std::lround(interval - timer + 0.499f);
        timerString = std::to_string(std::max(left, 0L));
        timerTextMesh->text = timerString;
    }
    if (timer > interval) {
        timer = 0;
        // After the last vector the index wraps to the first; a single vector is simply applied
        // again.
        curVectorIndex = (curVectorIndex + 1) % static_cast<int>(gravityVectors.size());
        Apply();
    }
}

void GravityController::Apply() {
    // Gravity (0, -9.81) has an angle of -90 degrees; less 90 that is -180, so the arrow points
    // down.
    const engine::Vector2 g = gravityVectors[static_cast<size_t>(curVectorIndex)];
    engine::Physics2D::setGravity(g);
    // The arrow points up at rest: turn it to point along gravity.
    transform()->setLocalRotation(std::atan2(g.y, g.x) * 57.29578f - 90.0f);
}

void GravityController::OnDisable() {
    if (!started_) return;
    started_ = false;
    engine::Physics2D::setGravity(RestGravity);
}

void GravityController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, gravityVectors);
    SR_FIELD(v, interval);
    SR_FIELD(v, timerTextMesh);
    SR_FIELD(v, timerString);
    SR_FIELD(v, timer);
    SR_FIELD(v, curVectorIndex);
}

}  // namespace MyGame::Objects
