#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIRegistry.h"

SR_REGISTER_COMPONENT(engine::Joystick);

namespace engine {
namespace {
Vector2 ClampToUnit(Vector2 v) {
    float m = v.magnitude();
    return m > 1 ? v / m : v;
}
}  // namespace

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
    if (RectTransform* h = handle) h->anchoredPosition = v * (Radius() * std::max(0.0f, handleRange));
}

void Joystick::FollowPointer(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    float radius = Radius();
    if (!rt || radius <= 0) return;
    Vector2 v = ClampToUnit((rt->ScreenToLocal(screen) - rt->rect().center()) / radius);
    if (v.magnitude() < deadZone) v = {};
    SetAxes(v);
}

void Joystick::OnPointerDown(const PointerEventData& d) {
    if (pointerHeld_) return;  // one finger at a time
    pointerHeld_ = true;
    pointerId_ = d.pointerId;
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

Vector2 Joystick::DeviceDirection() const {
    if (keys != JoystickKeys::Player1 && keys != JoystickKeys::Player2) return {};
    bool p1 = keys == JoystickKeys::Player1;
    Vector2 k{(Input::GetKey(p1 ? Key::D : Key::Right) ? 1.0f : 0.0f) -
                  (Input::GetKey(p1 ? Key::A : Key::Left) ? 1.0f : 0.0f),
              (Input::GetKey(p1 ? Key::W : Key::Up) ? 1.0f : 0.0f) -
                  (Input::GetKey(p1 ? Key::S : Key::Down) ? 1.0f : 0.0f)};
    return ClampToUnit(k.normalized() * std::min(1.0f, k.magnitude()) +
                       Input::GetGamepadLeftStick(p1 ? 0 : 1));
}

void Joystick::PollDevices() {
    if (pointerHeld_) return;
    Vector2 v = ClampToUnit(DeviceDirection() + scripted_);
    if (v.x != 0 || v.y != 0) {
        deviceHeld_ = true;
        SetAxes(v);
    } else if (deviceHeld_) {
        deviceHeld_ = false;
        SetAxes({});
        Released();
    }
}

void Joystick::Fields(FieldVisitor& v) {
    SR_FIELD(v, handle);
    SR_FIELD(v, handleRange);
    SR_FIELD(v, deadZone);
    SR_FIELD(v, keys);
}

}  // namespace engine
