/*
 * Turns static calls into entries of the current engine's TweenSystem. Each starting method packs
 * its end value into a Vector3 or a callback, names a Kind and hands both to Create, whose handle
 * it returns. Methods that change an object refuse a null target, while values and delayed calls
 * accept a null owner. Cancelling and asking are harmless without an engine: they do nothing or
 * answer false.
 */
#include "engine/tween/Tween.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Returns b itself at the end because the sum can round: from 1e8 to 1 in floats, a + (b - a)
// gives 0. Values of k above 1 go past b, which overshooting curves need.
float Mix(float a, float b, float k) {
    return k == 1.0f ? b : a + (b - a) * k;
}

// Runs before System(), so a refused call does not create the system; `what` names the calling
// method in the log.
bool HasTarget(GameObject* target, const char* what) {
    if (target) return true;
    Log::Warning(std::string("Tween::") + what + ": no target object; the tween was not started");
    return false;
}

}  // namespace

// Adds the system on first use, so even a cancel or a query can create it when an engine is
// current.
TweenSystem& Tween::System() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<TweenSystem>());
}

TweenHandle Tween::Value(float from, float to, float seconds, TweenProgress onValue) {
    return Value(nullptr, from, to, seconds, std::move(onValue));
}

TweenHandle Tween::Value(GameObject* owner, float from, float to, float seconds, TweenProgress onValue) {
    // Unlike the overloads below, this one passes the callback through unwrapped and gives both
    // ends to the system, in the x of two vectors.
    return System().Create(TweenSystem::Kind::FloatValue, owner, seconds, {to, 0, 0}, std::move(onValue),
                           nullptr, {from, 0, 0});
}

TweenHandle Tween::Value(GameObject* owner, Vector2 from, Vector2 to, float seconds,
                         std::function<void(Vector2)> onValue) {
    // The ends travel inside the lambda, so the end vector stays empty and the system needs to
    // supply only the progress k.
    return System().Create(
        TweenSystem::Kind::Value, owner, seconds, {},
        [from, to, fn = std::move(onValue)](float k) {
            // Calling an empty std::function throws, and the wrapper around it is never empty
            // itself, so the check has to be here.
            if (fn) fn({Mix(from.x, to.x, k), Mix(from.y, to.y, k)});
        },
        nullptr);
}

TweenHandle Tween::Value(GameObject* owner, Vector3 from, Vector3 to, float seconds,
                         std::function<void(Vector3)> onValue) {
    return System().Create(
        TweenSystem::Kind::Value, owner, seconds, {},
        [from, to, fn = std::move(onValue)](float k) {
            if (fn) fn({Mix(from.x, to.x, k), Mix(from.y, to.y, k), Mix(from.z, to.z, k)});
        },
        nullptr);
}

TweenHandle Tween::Value(GameObject* owner, Color from, Color to, float seconds,
                         std::function<void(Color)> onValue) {
    return System().Create(
        TweenSystem::Kind::Value, owner, seconds, {},
        [from, to, fn = std::move(onValue)](float k) {
            // Alpha is mixed like the other channels, so a colour tween can also fade.
            if (fn)
                fn({Mix(from.r, to.r, k), Mix(from.g, to.g, k), Mix(from.b, to.b, k), Mix(from.a, to.a, k)});
        },
        nullptr);
}

TweenHandle Tween::Move(GameObject* target, Vector3 worldPosition, float seconds) {
    // The caller gets a default handle back, not an exception.
    if (!HasTarget(target, "Move")) return {};
    return System().Create(TweenSystem::Kind::Move, target, seconds, worldPosition, nullptr, nullptr);
}

TweenHandle Tween::MoveLocal(GameObject* target, Vector3 localPosition, float seconds) {
    if (!HasTarget(target, "MoveLocal")) return {};
    return System().Create(TweenSystem::Kind::MoveLocal, target, seconds, localPosition, nullptr, nullptr);
}

TweenHandle Tween::MoveX(GameObject* target, float worldX, float seconds) {
    if (!HasTarget(target, "MoveX")) return {};
    // The single number goes into the slot of its own axis: x here, y in MoveY and z in Rotate.
    // The Kind has to match that slot.
    return System().Create(TweenSystem::Kind::MoveX, target, seconds, {worldX, 0, 0}, nullptr, nullptr);
}

TweenHandle Tween::MoveY(GameObject* target, float worldY, float seconds) {
    if (!HasTarget(target, "MoveY")) return {};
    return System().Create(TweenSystem::Kind::MoveY, target, seconds, {0, worldY, 0}, nullptr, nullptr);
}

TweenHandle Tween::Scale(GameObject* target, Vector3 localScale, float seconds) {
    if (!HasTarget(target, "Scale")) return {};
    return System().Create(TweenSystem::Kind::Scale, target, seconds, localScale, nullptr, nullptr);
}

TweenHandle Tween::Rotate(GameObject* target, float localDegrees, float seconds) {
    if (!HasTarget(target, "Rotate")) return {};
    return System().Create(TweenSystem::Kind::Rotate, target, seconds, {0, 0, localDegrees}, nullptr,
                           nullptr);
}

TweenHandle Tween::DelayedCall(float seconds, TweenCallback fn) {
    return DelayedCall(nullptr, seconds, std::move(fn));
}

TweenHandle Tween::DelayedCall(GameObject* owner, float seconds, TweenCallback fn) {
    // The function takes the last callback slot and the progress slot stays null, the reverse of
    // the value tweens.
    return System().Create(TweenSystem::Kind::Call, owner, seconds, {}, nullptr, std::move(fn));
}

void Tween::Cancel(int id) {
    // The engine is checked first because System() asks for the current one and may add a system
    // to it.
    if (Engine::HasCurrent()) System().Cancel(id);
}

void Tween::Cancel(const TweenHandle& tween) {
    if (Engine::HasCurrent()) System().Cancel(tween);
}

void Tween::Cancel(GameObject* owner) {
    if (Engine::HasCurrent()) System().Cancel(owner);
}

void Tween::CancelAll() {
    if (Engine::HasCurrent()) System().CancelAll();
}

bool Tween::IsTweening(const GameObject* owner) {
    // The && stops before System() when there is no engine.
    return Engine::HasCurrent() && System().IsTweening(owner);
}

bool Tween::IsTweening(int id) {
    return Engine::HasCurrent() && System().IsTweening(id);
}

bool Tween::IsTweening(const TweenHandle& tween) {
    return Engine::HasCurrent() && System().IsTweening(tween);
}

}  // namespace engine
