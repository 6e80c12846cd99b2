#pragma once
// The match logic as the interface panels reach it: looked up through the service locator and
// never created (a scene without one skips the call).
#include "game/core/GameLogicManager.h"
#include "game/core/ServiceLocator.h"

namespace MyGame::UI {

inline Managers::GameLogicManager* MatchLogic() {
    return ServiceLocator::GetService<Managers::GameLogicManager>(false);
}

}  // namespace MyGame::UI
