/*
 * Turns a finger's offset or a device direction into two axes within the unit circle and moves the
 * handle to match. Pointer callbacks and PollDevices both write through SetAxes, and pointerHeld_
 * arbitrates: while it is set, polling returns at once. The joystick is in the UIRegistry from
 * OnEnable until it is disabled or destroyed.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputDevices.h"
#include "engine/ui/UIRegistry.h"

SR_REGISTER_COMPONENT(engine::Joystick);

namespace engine {
namespace {
// Shortens only vectors longer than 1 and keeps their direction: (1, 1) becomes about (0.71,
// 0.71).
Vector2 ClampToUnit(Vector2 v) {
    float m = v.magnitude();
    return m > 1 ? v / m : v;
}
}  // namespace

// Only the settings are copied. The clone starts with centred axes, no hold, no scripted direction
// and no Released subscribers taken from the source.
Joystick::Joystick(const Joystick& o)
    : Component(o),
      UIPointerHandler(o),
      handle(o.handle),
      handleRange(o.handleRange),
      deadZone(o.deadZone),
      keys(o.keys) {}

Joystick::~Joystick() {
    UIRegistry::joysticks().Remove(this);
}

void Joystick::OnEnable() {
    UIRegistry::joysticks().Add(this);
}

void Joystick::OnDisable() {
    // A hidden joystick steers nothing; it is simply let go (no release notification).
    UIRegistry::joysticks().Remove(this);
    // With pointerHeld_ cleared, a later OnPointerUp from the same finger returns early and raises
    // nothing.
    pointerHeld_ = deviceHeld_ = false;
    SetAxes({});
}

void Joystick::OnDestroy() {
    UIRegistry::joysticks().Remove(this);
}

float Joystick::Radius() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return 0;
    Rect r = rt->rect();
    return std::min(r.width, r.height) * 0.5f;
}

void Joystick::SetAxes(Vector2 v) {
    axes_ = v;
    // With radius 60, handleRange 0.5 and axes (1, 0) the handle sits 30 units right of its
    // anchor. A negative range counts as 0.
    if (RectTransform* h = handle) h->anchoredPosition = v * (Radius() * std::max(0.0f, handleRange));
}

void Joystick::FollowPointer(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    float radius = Radius();
    if (!rt || radius <= 0) return;
    // Local space has its origin at the pivot, so the rectangle's centre is subtracted to measure
    // from the middle.
    Vector2 v = ClampToUnit((rt->ScreenToLocal(screen) - rt->rect().center()) / radius);
    // The dead zone cuts without rescaling: at 0.2, a push of 0.19 reads 0 and one of 0.21 stays
    // 0.21.
    if (v.magnitude() < deadZone) v = {};
    SetAxes(v);
}

void Joystick::OnPointerDown(const PointerEventData& d) {
    if (pointerHeld_) return;  // one finger at a time
    pointerHeld_ = true;
    pointerId_ = d.pointerId;
    // A finger taking over from held keys continues the same push, so the flag keeps its value.
    // This test must precede the clearing of deviceHeld_.
    if (!deviceHeld_) pushBeganStopped_ = Time::timeScale() == 0;
    deviceHeld_ = false;  // the finger takes over from the keys
    FollowPointer(d.position);
}

void Joystick::OnDrag(const PointerEventData& d) {
    if (pointerHeld_ && d.pointerId == pointerId_) FollowPointer(d.position);
}

void Joystick::OnPointerUp(const PointerEventData& d) {
    if (!pointerHeld_ || d.pointerId != pointerId_) return;
    pointerHeld_ = false;
    SetAxes({});
    Released();
}

int Joystick::player() const {
    return keys == JoystickKeys::Player1 ? 0 : keys == JoystickKeys::Player2 ? 1 : -1;
}

Vector2 Joystick::DeviceDirection() const {
    return player() < 0 ? Vector2{} : InputDevices::Direction(player());
}

void Joystick::PollDevices() {
    if (pointerHeld_) return;
    // The super-hit key asks for the hit as a release does, wherever the stick points.
    const bool super = player() >= 0 && InputDevices::SuperDown(player());
    Vector2 v = ClampToUnit(DeviceDirection() + scripted_);
    if (v.x != 0 || v.y != 0) {
        if (!deviceHeld_) pushBeganStopped_ = Time::timeScale() == 0;
        deviceHeld_ = true;
        SetAxes(v);
    } else if (deviceHeld_) {
        deviceHeld_ = false;
        SetAxes({});
        Released();
        // Returning here keeps a super press in the same frame from raising Released twice.
        return;
    }
    if (super) Released();
}

void Joystick::Fields(FieldVisitor& v) {
    SR_FIELD(v, handle);
    SR_FIELD(v, handleRange);
    SR_FIELD(v, deadZone);
    SR_FIELD(v, keys);
}

}  // namespace engine
