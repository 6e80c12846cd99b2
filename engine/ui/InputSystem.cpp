/*
 * Collects raw events in a queue and turns them into a steady picture of the input once per frame.
 * The Push methods only append; BeginFrame advances the frame number, ages the touches, applies
 * the queue in order and finally derives the primary pointer. Changes are stamped with the frame
 * number, and the down and up queries compare that stamp with the current frame. When a control
 * would change twice in one frame, the second event and everything behind it wait for the next, so
 * short taps are not lost.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>

namespace engine {

InputSystem* InputSystem::current_ = nullptr;

// Systems nest: the newest becomes current and remembers the one before it.
InputSystem::InputSystem() : previous_(current_) {
    current_ = this;
    queue_.reserve(256);
}

InputSystem::~InputSystem() {
    CloseSdlControllers();
    // Hands back to the previous system only if this one is still current; nested systems should
    // be destroyed in reverse order of creation.
    if (current_ == this) current_ = previous_;
}

void InputSystem::Push(const InputEvent& e) {
    queue_.push_back(e);
}

void InputSystem::PushKey(engine::Key key, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.code = static_cast<int>(key);
    e.down = down;
    Push(e);
}

void InputSystem::PushMouseMove(Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = position;
    Push(e);
}

// The position travels with the button, so a click lands in the right place even without a move
// event before it.
void InputSystem::PushMouseButton(MouseButton button, bool down, Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseButton;
    e.code = static_cast<int>(button);
    e.down = down;
    e.position = position;
    Push(e);
}

// The type must be TouchDown, TouchMove or TouchUp; it is stored unchecked.
void InputSystem::PushTouch(InputEvent::Type type, int64_t fingerId, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.id = fingerId;
    e.position = position;
    Push(e);
}

void InputSystem::PushGamepadAdded(int64_t instanceId) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAdded;
    e.id = instanceId;
    Push(e);
}

void InputSystem::PushGamepadRemoved(int64_t instanceId) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadRemoved;
    e.id = instanceId;
    Push(e);
}

// Takes the device's instance id, not a slot. The slot is looked up when the event is applied, so
// a button from an unknown device is dropped then.
void InputSystem::PushGamepadButton(int64_t instanceId, GamepadButton button, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadButton;
    e.id = instanceId;
    e.code = static_cast<int>(button);
    e.down = down;
    Push(e);
}

void InputSystem::PushGamepadAxis(int64_t instanceId, GamepadAxis axis, float value) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAxis;
    e.id = instanceId;
    e.code = static_cast<int>(axis);
    e.value = value;
    Push(e);
}

void InputSystem::PushFocusLost() {
    InputEvent e;
    e.type = InputEvent::Type::FocusLost;
    Push(e);
}

// The order matters: the new frame number must be in place before anything is stamped, and ended
// touches must go before new events arrive, so that their ids and places are free again.
void InputSystem::BeginFrame() {
    ++frame_;
    AgeTouches();
    // Stops at the first event that has to wait and keeps the rest in order. Down, up, down of one
    // key in a single batch is spread over three frames.
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    UpdatePointer();
}

// An ended touch stays readable for the frame it ended in and is dropped here at the start of the
// next. The others close the gap without changing order, and touchBeganFrame_ moves along because
// it shares their index.
void InputSystem::AgeTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase == TouchPhase::Ended) continue;
        touches_[kept] = touches_[i];
        touchBeganFrame_[kept] = touchBeganFrame_[i];
        touches_[kept].phase = TouchPhase::Stationary;
        touches_[kept].deltaPosition = {};
        ++kept;
    }
    touchCount_ = kept;
}

int InputSystem::FindTouch(int64_t id) const {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[i].fingerId == id) return i;
    return -1;
}

int InputSystem::FindPad(int64_t instanceId) const {
    for (int i = 0; i < kMaxGamepads; ++i)
        if (pads_[i].connected && pads_[i].instanceId == instanceId) return i;
    return -1;
}

// Returns false only to make the event wait for the next frame. Events that are invalid or have no
// effect must return true, or they would block the queue for good.
bool InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Key: {
            if (e.code <= 0 || e.code >= kKeyCount) return true;
            ButtonState& k = keys_[static_cast<size_t>(e.code)];
            // Repeated downs of a held key are used up here, before the frame check, so they never
            // hold up the queue.
            if (k.held == e.down) return true;
            if (k.ChangedThisFrame(frame_)) return false;
            k.Set(e.down, frame_);
            return true;
        }
        case T::MouseButton: {
            if (e.code < 0 || e.code >= kMouseButtonCount) return true;
            ButtonState& b = mouse_[static_cast<size_t>(e.code)];
            // Tested before the position is stored, so a waiting click does not move the mouse
            // early.
            if (b.held != e.down && b.ChangedThisFrame(frame_)) return false;
            mousePosition_ = e.position;
            mousePresent_ = true;
            b.Set(e.down, frame_);
            return true;
        }
        case T::MouseMove:
            mousePosition_ = e.position;
            mousePresent_ = true;
            return true;
        case T::TouchDown: {
            int i = FindTouch(e.id);
            if (i >= 0) return touches_[i].phase != TouchPhase::Ended;  // a reused id waits a frame
            // The dropped finger's later moves and release find no touch and are ignored as well.
            if (touchCount_ == kMaxTouches) return true;                // more fingers than we track
            Touch& t = touches_[touchCount_];
            t = Touch{e.id, TouchPhase::Began, e.position, {}, e.position};
            touchBeganFrame_[touchCount_] = frame_;
            ++touchCount_;
            return true;
        }
        case T::TouchMove: {
            int i = FindTouch(e.id);
            if (i < 0 || touches_[i].phase == TouchPhase::Ended) return true;
            Touch& t = touches_[i];
            // Adds up over the frame: moves from 100 to 104 to 110 leave a delta of 10.
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            // A touch that began this frame stays Began even if it moves, so the start is not
            // hidden from readers.
            if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            return true;
        }
        case T::TouchUp: {
            int i = FindTouch(e.id);
            if (i < 0 || touches_[i].phase == TouchPhase::Ended) return true;
            // A tap that starts and ends within one frame shows Began now and Ended in the next.
            if (touchBeganFrame_[i] == frame_) return false;
            Touch& t = touches_[i];
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            t.phase = TouchPhase::Ended;
            return true;
        }
        case T::GamepadAdded: {
            // A device already known keeps its slot. A new one takes the lowest free slot, and is
            // ignored if there is none.
            if (FindPad(e.id) >= 0) return true;
            for (size_t i = 0; i < pads_.size(); ++i)
                if (!pads_[i].connected) {
                    pads_[i] = Pad{};
                    pads_[i].connected = true;
                    pads_[i].instanceId = e.id;
                    padAddedFrame_[i] = frame_;
                    break;
                }
            return true;
        }
        case T::GamepadRemoved: {
            int i = FindPad(e.id);
            if (i >= 0) {
                // Only this slot is emptied; the other gamepads keep their slot numbers, which the
                // player assignments rely on.
                pads_[static_cast<size_t>(i)] = Pad{};
                padRemovedFrame_[static_cast<size_t>(i)] = frame_;
            }
            return true;
        }
        case T::GamepadButton: {
            int i = FindPad(e.id);
            if (i < 0 || e.code < 0 || e.code >= kGamepadButtonCount) return true;
            ButtonState& b = pads_[i].buttons[static_cast<size_t>(e.code)];
            if (b.held == e.down) return true;
            if (b.ChangedThisFrame(frame_)) return false;
            b.Set(e.down, frame_);
            return true;
        }
        case T::GamepadAxis: {
            int i = FindPad(e.id);
            if (i < 0 || e.code < 0 || e.code >= kGamepadAxisCount) return true;
            // Axes have no press to miss, so nothing waits and the last value in the frame wins.
            pads_[i].axes[static_cast<size_t>(e.code)] = std::clamp(e.value, -1.0f, 1.0f);
            return true;
        }
        case T::FocusLost:
            ReleaseAll();
            return true;
    }
    return true;
}

// Touches and gamepads are left as they are.
void InputSystem::ReleaseAll() {
    // Keys let go while another window had the focus never send their up events.
    for (ButtonState& k : keys_) k.Set(false, frame_);
    for (ButtonState& b : mouse_) b.Set(false, frame_);
}

// Follows one source at a time. A finger that has become the pointer keeps it until it lifts,
// whatever other fingers or the mouse do.
void InputSystem::UpdatePointer() {
    if (pointerIsTouch_) {
        int i = FindTouch(pointerTouchId_);
        if (i >= 0) pointerPosition_ = touches_[i].position;
        // The missing touch is tested first, as -1 must not be used as an index.
        if (i < 0 || touches_[i].phase == TouchPhase::Ended) {
            pointer_.Set(false, frame_);
            pointerIsTouch_ = false;
        }
        return;
    }
    // A finger cannot take over while the mouse button holds the pointer, and only one that began
    // this frame qualifies; a finger already resting is not picked up.
    if (!pointer_.held) {
        for (int i = 0; i < touchCount_; ++i)
            if (touches_[i].phase == TouchPhase::Began) {
                pointerIsTouch_ = true;
                pointerTouchId_ = touches_[i].fingerId;
                pointerPosition_ = touches_[i].position;
                pointer_.Set(true, frame_);
                return;
            }
    }
    pointerPosition_ = mousePosition_;
    // Uses the held state, not the press, so a left button still down after a finger lifts starts
    // a new pointer press in the next frame.
    bool left = mouse_[Index(MouseButton::Left)].held;
    if (left != pointer_.held && !pointer_.ChangedThisFrame(frame_)) pointer_.Set(left, frame_);
}

float InputSystem::GamepadAxisRaw(int slot, GamepadAxis axis) const {
    int a = static_cast<int>(axis);
    if (!GamepadConnected(slot) || a < 0 || a >= kGamepadAxisCount) return 0;
    return pads_[slot].axes[static_cast<size_t>(a)];
}

bool InputSystem::GamepadButtonHeld(int slot, GamepadButton b) const {
    int i = static_cast<int>(b);
    return GamepadConnected(slot) && i >= 0 && i < kGamepadButtonCount && pads_[slot].buttons[i].held;
}

// True for the single frame in which the press was applied, which may be later than the frame it
// was pushed in.
bool InputSystem::GamepadButtonDown(int slot, GamepadButton b) const {
    int i = static_cast<int>(b);
    return GamepadConnected(slot) && i >= 0 && i < kGamepadButtonCount &&
           pads_[slot].buttons[i].downFrame == frame_;
}

// Never true in the same frame as a press of that button, since Apply makes the second change
// wait.
bool InputSystem::GamepadButtonUp(int slot, GamepadButton b) const {
    int i = static_cast<int>(b);
    return GamepadConnected(slot) && i >= 0 && i < kGamepadButtonCount &&
           pads_[slot].buttons[i].upFrame == frame_;
}

}  // namespace engine
