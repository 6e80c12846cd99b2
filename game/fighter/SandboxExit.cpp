/*
 * Polls the keyboard and two gamepads each frame and turns a press into a scene change or a quit.
 */
#include "game/fighter/SandboxExit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "game/core/GameScenes.h"

SR_REGISTER_COMPONENT(MyGame::SandboxExit);

namespace MyGame {

void SandboxExit::Update() {
    bool pressed = engine::Input::GetKeyDown(engine::Key::Escape);
    // The pads are asked only until one press is found.
    for (int pad = 0; pad < 2 && !pressed; ++pad)
        pressed = engine::Input::GetGamepadButtonDown(pad, engine::GamepadButton::Start);
    if (!pressed) return;
    // A negative build index means that the menu is not in the build list.
    if (engine::SceneManager::BuildIndexOf(GameScenes::MainMenu) >= 0)
        engine::SceneManager::LoadScene(GameScenes::MainMenu);
    else if (engine::Engine::HasCurrent())
        engine::Engine::Current().Quit();
}

}  // namespace MyGame
