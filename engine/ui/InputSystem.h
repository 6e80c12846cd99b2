#pragma once
// Collects input events between frames and turns them into the state Input reports for one
// engine frame. Events wait in a queue until BeginFrame, so "went down this frame" flags are
// exact per frame. When a key, button or finger would change twice within one frame (pressed
// and released between two frames), the second change and everything after it waits for the
// next frame: a quick tap is seen as down on one frame and up on the next, never lost.
//
// Add this system before the UISystem so the interface reads the committed state.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/Key.h"
#include "engine/ui/Touch.h"

union SDL_Event;

namespace engine {

class InputSystem final : public EngineSystem {
  public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxGamepads = 4;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system Input reads; null when none exists.
    static InputSystem* Current() { return current_; }

    void BeginFrame() override;

    // Feeding. Positions are screen pixels (view pixels, origin top-left, y down).
    void Push(const InputEvent& e);
    void PushKey(Key key, bool down);
    void PushMouseMove(Vector2 position);
    void PushMouseButton(MouseButton button, bool down, Vector2 position);
    void PushTouch(InputEvent::Type type, int64_t fingerId, Vector2 position);
    void PushGamepadAdded(int64_t instanceId);
    void PushGamepadRemoved(int64_t instanceId);
    void PushGamepadButton(int64_t instanceId, GamepadButton button, bool down);
    void PushGamepadAxis(int64_t instanceId, GamepadAxis axis, float value);
    void PushFocusLost();

    // Translates an SDL event (keyboard, mouse, touch, game controller, focus); true if used.
    // Game controllers are opened on SDL_CONTROLLERDEVICEADDED and closed when removed, so
    // SDL_INIT_GAMECONTROLLER must be initialised for hot-plugging to work.
    bool HandleSdlEvent(const SDL_Event& event);
    // Adds game-controller mappings in SDL's text format (one per line; blank lines and lines
    // starting with '#' are skipped) to those SDL already knows; a mapping for a pad that is
    // already open applies at once. Returns how many were taken; the lines SDL refused are
    // counted in `refused` (with the first one's message in `problem`).
    static int AddGamepadMappings(std::string_view text, int& refused, std::string& problem);
    // Maps window coordinates to screen pixels (the SDL backend's letterbox); identity if unset.
    void SetWindowToScreen(std::function<Vector2(Vector2)> map) { windowToScreen_ = std::move(map); }

    // Committed state of the current frame.
    int frame() const { return frame_; }
    bool KeyHeld(engine::Key k) const { return Valid(k) && keys_[Index(k)].held; }
    bool KeyDown(engine::Key k) const { return Valid(k) && keys_[Index(k)].downFrame == frame_; }
    bool KeyUp(engine::Key k) const { return Valid(k) && keys_[Index(k)].upFrame == frame_; }

    Vector2 mousePosition() const { return mousePosition_; }
    // False until the first mouse event: a touch screen or a headless run has no mouse to hover.
    bool mousePresent() const { return mousePresent_; }
    bool MouseHeld(MouseButton b) const { return mouse_[Index(b)].held; }
    bool MouseDown(MouseButton b) const { return mouse_[Index(b)].downFrame == frame_; }
    bool MouseUp(MouseButton b) const { return mouse_[Index(b)].upFrame == frame_; }

    // Primary pointer: the first finger while one is down, otherwise the left mouse button.
    Vector2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointer_.held; }
    bool pointerDown() const { return pointer_.downFrame == frame_; }
    bool pointerUp() const { return pointer_.upFrame == frame_; }

    int touchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }

    // Gamepads by slot, in order of connection; a removed pad frees its slot for the next one.
    bool GamepadConnected(int slot) const { return ValidPad(slot) && pads_[slot].connected; }
    float GamepadAxisRaw(int slot, GamepadAxis axis) const;
    bool GamepadButtonHeld(int slot, GamepadButton b) const;
    bool GamepadButtonDown(int slot, GamepadButton b) const;
    bool GamepadButtonUp(int slot, GamepadButton b) const;
    // A gamepad took the slot, or left it, in this frame's events.
    bool GamepadAddedThisFrame(int slot) const { return ValidPad(slot) && padAddedFrame_[slot] == frame_; }
    bool GamepadRemovedThisFrame(int slot) const {
        return ValidPad(slot) && padRemovedFrame_[slot] == frame_;
    }

  private:
    struct ButtonState {
        bool held = false;
        int downFrame = -1, upFrame = -1;
        bool ChangedThisFrame(int frame) const { return downFrame == frame || upFrame == frame; }
        void Set(bool down, int frame) {
            if (held == down) return;
            held = down;
            (down ? downFrame : upFrame) = frame;
        }
    };
    struct Pad {
        bool connected = false;
        int64_t instanceId = -1;
        std::array<float, kGamepadAxisCount> axes{};
        std::array<ButtonState, kGamepadButtonCount> buttons{};
    };

    static bool Valid(engine::Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
    static size_t Index(engine::Key k) { return static_cast<size_t>(k); }
    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    static bool ValidPad(int slot) { return slot >= 0 && slot < kMaxGamepads; }

    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    int FindTouch(int64_t id) const;
    int FindPad(int64_t instanceId) const;
    void AgeTouches();
    void UpdatePointer();
    void ReleaseAll();
    void CloseSdlControllers();

    static InputSystem* current_;
    InputSystem* previous_ = nullptr;

    int frame_ = 0;
    std::vector<InputEvent> queue_;
    std::array<ButtonState, kKeyCount> keys_{};
    std::array<ButtonState, kMouseButtonCount> mouse_{};
    Vector2 mousePosition_;
    bool mousePresent_ = false;
    std::array<Touch, kMaxTouches> touches_{};
    std::array<int, kMaxTouches> touchBeganFrame_{};
    int touchCount_ = 0;
    ButtonState pointer_;
    Vector2 pointerPosition_;
    bool pointerIsTouch_ = false;
    int64_t pointerTouchId_ = 0;
    std::array<Pad, kMaxGamepads> pads_{};
    std::array<int, kMaxGamepads> padAddedFrame_{-1, -1, -1, -1};
    std::array<int, kMaxGamepads> padRemovedFrame_{-1, -1, -1, -1};
    struct OpenController {
        int64_t instanceId = -1;
        void* controller = nullptr;  // SDL_GameController*
    };
    std::array<OpenController, 8> sdlControllers_{};
    std::function<Vector2(Vector2)> windowToScreen_;
};

}  // namespace engine
