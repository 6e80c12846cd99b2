#pragma once
// Turns the mouse and every finger into pointer events for interface controls: press, release,
// click (press and release on the same control), hover enter/exit and drags. Several fingers
// work at once (two joysticks on one screen). Run by the UISystem at the start of each frame,
// right after the input system has committed the frame's input, so controls (the joystick) are
// up to date before any Update reads them.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class Component;
class GameObject;

class EventSystem {
  public:
    // Movement in screen pixels before a press turns into a drag of an enclosing drag handler.
    float dragThreshold = 10;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current() { return current_; }
    // True when the screen point is over an active raycast-target interface element.
    static bool IsPointerOverUI(Vector2 screenPoint);

    void Process();
    // Forgets every pointer (scene change); controls get no further events from them.
    void Reset();

    // The handler a press at `screenPoint` would reach (null if none); `dragOnly` looks for a
    // drag handler instead.
    static Component* FindHandlerAt(Vector2 screenPoint, bool dragOnly = false);

  private:
    struct Pointer {
        bool inUse = false;
        int64_t id = 0;
        bool pressed = false;
        bool dragging = false;
        Vector2 position, pressPosition;
        Ref<Component> pressTarget, dragTarget, hoverTarget;
    };
    static constexpr int64_t kMouseId = -1;
    static constexpr int kMaxPointers = 12;

    Pointer* Slot(int64_t id);
    void Press(Pointer& p, Vector2 pos);
    void Move(Pointer& p, Vector2 pos);
    void Release(Pointer& p, Vector2 pos);
    void Hover(Pointer& p, Component* target);
    PointerEventData Data(const Pointer& p, Vector2 delta) const;

    static EventSystem* current_;
    EventSystem* previous_ = nullptr;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::array<bool, kMaxPointers> seen_{};
};

}  // namespace engine
