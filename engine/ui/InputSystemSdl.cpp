// The SDL side of the input system: event translation and game controller hot-plugging.
#include <SDL.h>

#include <cstring>

#include "engine/ui/InputDevices.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

// HandleSdlEvent casts SDL's scancodes, buttons and axes straight to the engine enums, so a
// mismatch has to stop the build. These checks are samples; the button and axis ones take the last
// enumerator, whose value shifts when an earlier one is inserted or dropped.
static_assert(static_cast<int>(Key::W) == SDL_SCANCODE_W);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
// keys_ is sized by kKeyCount, so equality here gives each SDL scancode its own entry.
static_assert(kKeyCount == SDL_NUM_SCANCODES);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {
// Sint16 reaches -32768 but only 32767, so each side is divided by its own limit: -32768 gives
// exactly -1, 32767 exactly 1, and 0 stays 0.
float AxisValue(Sint16 v) {
    return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f;
}
}  // namespace

// True means the event belongs to the input system, even when it is deliberately dropped, as key
// repeats and extra mouse buttons are. Only unhandled event types and window events other than
// focus loss return false.
bool InputSystem::HandleSdlEvent(const SDL_Event& ev) {
    auto toScreen = [this](Vector2 window) { return windowToScreen_ ? windowToScreen_(window) : window; };
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more key-downs while a key stays held. They are no new press, so
            // they end here instead of filling the queue.
            if (ev.key.repeat) return true;
            PushKey(static_cast<engine::Key>(ev.key.keysym.scancode), ev.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches come as touches
            PushMouseMove(toScreen({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also synthesises mouse clicks from touches; pushing them would report one tap
            // both as a finger and as the left button.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            // SDL numbers the buttons left 1, middle 2, right 3, which differs from MouseButton,
            // so they are mapped by hand. Other buttons become -1 and are dropped, because mouse_
            // has room for three.
            int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
            if (b < 0) return true;
            PushMouseButton(static_cast<MouseButton>(b), ev.type == SDL_MOUSEBUTTONDOWN,
                            toScreen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised to the window.
            int w = 0, h = 0;
            // In an 800 pixel wide window a finger at x 0.25 is at window pixel 200, which
            // toScreen then maps to the screen. If the event names no known window, the one with
            // mouse focus supplies the size.
            Vector2 p;
            if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID))
                SDL_GetWindowSize(win, &w, &h);
            else if (SDL_Window* focus = SDL_GetMouseFocus())
                SDL_GetWindowSize(focus, &w, &h);
            if (w > 0 && h > 0)
                p = toScreen({ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)});
            else  // no window SDL knows of (a headless run): the screen the interface is laid out on
                p = {ev.tfinger.x * Screen::width(), ev.tfinger.y * Screen::height()};
            auto type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                        : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                  : InputEvent::Type::TouchMove;
            PushTouch(type, static_cast<int64_t>(ev.tfinger.fingerId), p);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // The pad must be open before SDL sends its button and axis events. Those events name
            // it by instance id, not by device index, so the id is read here and kept beside the
            // handle.
            SDL_GameController* gc =
                SDL_GameControllerOpen(ev.cdevice.which);  // `which` is a device index here
            if (!gc) return true;
            int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            for (OpenController& o : sdlControllers_) {
                if (o.controller &&
                    o.instanceId == id) {  // already open (SDL reports opened pads twice at start)
                    // SDL counts opens of the same pad, so this close only gives back the extra
                    // reference; the stored handle stays open.
                    SDL_GameControllerClose(gc);
                    return true;
                }
            }
            bool stored = false;
            // A null controller marks a free entry. With all entries taken the pad is closed again
            // and never announced through PushGamepadAdded.
            for (OpenController& o : sdlControllers_)
                if (!o.controller) {
                    o = {id, gc};
                    stored = true;
                    break;
                }
            if (!stored) {
                SDL_GameControllerClose(gc);
                return true;
            }
            PushGamepadAdded(id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:  // `which` is the instance id here
            // Clearing the entry frees it for another pad and keeps CloseSdlControllers from
            // closing the same handle twice. The removal is pushed even if no entry matched.
            for (OpenController& o : sdlControllers_)
                if (o.controller && o.instanceId == ev.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
                    o = {};
                }
            PushGamepadRemoved(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PushGamepadButton(ev.cbutton.which, static_cast<GamepadButton>(ev.cbutton.button),
                              ev.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            PushGamepadAxis(ev.caxis.which, static_cast<GamepadAxis>(ev.caxis.axis),
                            AxisValue(ev.caxis.value));
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                PushFocusLost();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// `refused` is reset on entry, but `problem` is written only at the first refusal, so the caller's
// old text stays when no line is refused.
int InputSystem::AddGamepadMappings(std::string_view text, int& refused, std::string& problem) {
    int taken = 0;
    refused = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline ends at the text's end; `at` then becomes size + 1 and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        // Advancing before the `continue` statements below lets skipped lines move the loop on
        // too.
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // A shared database lists every platform; only this one's lines apply.
        const size_t platform = line.find("platform:");
        // The 9 is the length of "platform:". Only as many characters as SDL's platform name has
        // are compared, so the comma after it does not matter. Lines for other platforms count as
        // neither taken nor refused; lines without the field go to SDL on each platform.
        if (platform != std::string::npos &&
            line.compare(platform + 9, std::strlen(SDL_GetPlatform()), SDL_GetPlatform()) != 0)
            continue;
        // SDL returns 1 for a new mapping, 0 for an updated one and -1 on error, so updates count
        // as taken.
        if (SDL_GameControllerAddMapping(line.c_str() + first) >= 0) {
            ++taken;
        } else {
            if (refused++ == 0)
                problem = std::string(SDL_GetError()) + " in \"" + line.substr(first, 60) + "\"";
        }
    }
    return taken;
}

// SDL gives an empty string for a scancode without a name, which becomes "?" so a label is never
// blank.
std::string InputDevices::KeyName(Key key) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    return name && *name ? name : "?";
}

// Emptying each entry as it is closed means a second call finds nothing to close. No removal
// events are pushed here.
void InputSystem::CloseSdlControllers() {
    for (OpenController& o : sdlControllers_)
        if (o.controller) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
            o = {};
        }
}

}  // namespace engine
