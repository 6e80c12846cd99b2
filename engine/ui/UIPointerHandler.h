#pragma once
// Interface controls implement this next to Component to receive pointer events from the
// EventSystem. A press goes to the first handler found from the element under the pointer up
// through its parents; a click is raised when the release lands on the same handler.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int64_t pointerId = 0;  // -1 for the mouse, otherwise the finger id
    Vector2 position;       // screen pixels
    Vector2 pressPosition;
    Vector2 delta;  // since the previous event of this pointer
};

class UIPointerHandler {
  public:
    virtual ~UIPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Drag handlers (joystick, scroll bar, scroll view) say so; a drag that starts on another
    // handler's element cancels that handler's press.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
