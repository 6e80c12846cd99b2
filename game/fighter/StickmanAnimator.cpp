/*
 * Moves two foot targets around the hip each update. A phase shared by both feet advances while
 * walking, a blend eases between standing and walking, and each target lands at the hip plus a mix
 * of a fixed stance and FootOffset. The setters only store state, which takes effect at the next
 * Update.
 */
#include "game/fighter/StickmanAnimator.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SR_REGISTER_COMPONENT(MyGame::StickmanAnimator);

namespace MyGame {

using engine::Vector2;

void StickmanAnimator::SetBool(std::string_view name, bool value) {
    if (name == "Walking") SetWalking(value);
}

void StickmanAnimator::SetFloat(std::string_view name, float value) {
    if (name == "WalkSpeed") SetWalkSpeed(value);
}

namespace {
// fmod(p, 1) for a phase: within [0, 2) the difference is exact, so it is fmod's own result.
float Wrap01(float p) {
    if (p >= 0.0f && p < 1.0f) return p;
    if (p >= 1.0f && p < 2.0f) return p - 1.0f;
    return std::fmod(p, 1.0f);
}
}  // namespace

// With stride 1.1 and direction 1, x runs from 0.55 at p 0 to -0.55 at p 0.5, then back during the
// swing, so the two halves join without a jump. The lift peaks at p 0.75.
Vector2 StickmanAnimator::FootOffset(float p, float direction) const {
    const float half = strideLength * 0.5f;
    if (p < 0.5f) {  // stance: the planted foot slides back under the moving hip
        float t = p / 0.5f;
        return {direction * (half - strideLength * t), -standDepth};
    }
    float t = (p - 0.5f) / 0.5f;  // swing: forward and up
    return {direction * (-half + strideLength * t), -standDepth + stepHeight * std::sin(engine::Pi * t)};
}

void StickmanAnimator::Update() {
    float dt = engine::Time::deltaTime();
    // The 0.3 floor keeps the legs stepping at near-zero WalkSpeed.
    if (walking_) phase_ = Wrap01(phase_ + dt * stepsPerSecond * std::max(walkSpeed_, 0.3f));
    // A full change takes a quarter of a second.
    blend_ = engine::Mathf::MoveTowards(blend_, walking_ ? 1.0f : 0.0f, dt * 4);

    float direction = 1;
    if (auto* f = facing.get()) direction = f->transform()->localScale().x < 0 ? -1.0f : 1.0f;
    Vector2 hip = transform()->position();

    auto place = [&](engine::GameObject* target, float p, float side) {
        if (!target) return;
        Vector2 stand{side * standHalfWidth, -standDepth};
        Vector2 walk = FootOffset(p, direction);
        target->transform()->setPosition(hip + Vector2::Lerp(stand, walk, blend_));
    };
    place(rightFootTarget.get(), phase_, 1);
    // Half a cycle apart, one foot stands while the other swings.
    place(leftFootTarget.get(), Wrap01(phase_ + 0.5f), -1);
}

void StickmanAnimator::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, leftFootTarget);
    SR_FIELD(v, rightFootTarget);
    SR_FIELD(v, facing);
    SR_FIELD(v, standHalfWidth);
    SR_FIELD(v, standDepth);
    SR_FIELD(v, strideLength);
    SR_FIELD(v, stepHeight);
    SR_FIELD(v, stepsPerSecond);
}

}  // namespace MyGame
