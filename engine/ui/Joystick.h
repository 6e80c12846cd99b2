#pragma once
// The on-screen joystick, the one steering control the fighters read. A finger (or the mouse)
// pressed on it drives the two axes, -1..1 each and clamped to the unit circle, measured from
// the joystick's centre in units of its radius; the handle follows within that radius. Lifting
// the finger puts both axes back to exactly 0 and then raises Released, so subscribers read 0.
//
// On a desktop the keyboard and a gamepad drive the same control (`keys` names the player whose
// devices steer it, see InputDevices): while no finger holds it, their direction sets the axes,
// and their return to neutral raises Released like a lift of the finger; the player's super-hit
// key or button raises Released too. So game code has one path whatever the device. Axes are
// updated at the start of the frame, before Update.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

enum class JoystickKeys { None, Player1, Player2 };

class Joystick final : public Component, public UIPointerHandler {
  public:
    SR_COMPONENT(Joystick)

    Ref<RectTransform> handle;  // child anchored at the joystick's centre
    float handleRange = 1;      // share of the radius the handle may travel
    float deadZone = 0;         // pointer offsets below this (0..1) read as 0
    JoystickKeys keys = JoystickKeys::None;
    Event<> Released;

    Joystick() = default;
    Joystick(const Joystick& o);
    ~Joystick() override;

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    Vector2 Direction() const { return axes_; }
    bool isHeld() const { return pointerHeld_ || deviceHeld_; }
    // Whether the push that ends (or last ended) began while the clock stood still: a key that
    // answered a card over the game (took a device, moved a focus) is let go after the game runs
    // again, and that release is no move of the game's.
    bool pushBeganWhileStopped() const { return pushBeganStopped_; }

    // Keyboard and gamepad, once per frame (the UISystem calls it after pointer handling).
    void PollDevices();
    // A bot or a scripted run steers like a device: the direction applies from the next frame
    // on while no finger holds the joystick; setting it back to zero raises Released.
    void SetScriptedDirection(Vector2 direction) { scripted_ = direction; }
    Vector2 scriptedDirection() const { return scripted_; }
    // The direction the bound keys and gamepad give now (zero with no binding).
    Vector2 DeviceDirection() const;
    // The player (0 or 1) whose devices steer it, -1 for none.
    int player() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;
    void OnPointerUp(const PointerEventData& d) override;

  private:
    void FollowPointer(Vector2 screen);
    void SetAxes(Vector2 v);
    float Radius() const;

    Vector2 axes_;
    bool pointerHeld_ = false;
    int64_t pointerId_ = 0;
    bool deviceHeld_ = false;
    bool pushBeganStopped_ = false;
    Vector2 scripted_;
};

}  // namespace engine
