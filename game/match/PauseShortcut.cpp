#include "game/match/PauseShortcut.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Input.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/match/MatchDevices.h"
#include "game/match/MatchReplay.h"

SR_REGISTER_COMPONENT(MyGame::PauseShortcut);

namespace MyGame {

void PauseShortcut::Update() {
    // A replay pauses where its match paused, and its viewer has controls of their own.
    if (auto* replay = MatchReplay::Current(); replay && replay->playingBack()) return;
    bool pressed = engine::Input::GetKeyDown(engine::Key::Escape);
    for (int pad = 0; pad < 2 && !pressed; ++pad)
        pressed = engine::Input::GetGamepadButtonDown(pad, engine::GamepadButton::Start);
    // The device prompt holds the clock and answers Escape itself.
    if (!pressed || MatchDevices::Prompting()) return;
    // Online has no pause: the other side would not wait.
    if (Managers::GameDataManager::Instance()->GameMode() == Managers::GameDataManager::GameModeType::Online)
        return;
    auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
    if (!level || level->Completed()) return;  // the result panel owns the screen then
    if (level->Paused())
        level->Unpause();
    else
        level->Pause();
}

void PauseShortcut::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (auto* replay = MatchReplay::Current(); replay && replay->playingBack()) return;
    if (Managers::GameDataManager::Instance()->GameMode() == Managers::GameDataManager::GameModeType::Online)
        return;
    auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
    if (level && !level->Completed() && !level->Paused()) level->Pause();
}

}  // namespace MyGame
