#pragma once
// The desktop window's event pump, so the game's loop needs no windowing calls of its own.
namespace engine {

class InputSystem;
class SdlRenderBackend;

// Opens the game-controller subsystem, so gamepads plugged in now or later report to the input.
void EnableGamepads();
// Hands every pending event to the window (resizing, fullscreen) or else to the input system;
// the window going to the background or being minimised pauses the engine's application.
// False once the player has closed the window.
bool PumpWindowEvents(SdlRenderBackend& window, InputSystem* input);

}  // namespace engine
