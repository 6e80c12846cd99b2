/*
 * Asks the service locator on every call and keeps nothing cached.
 */
#include "game/hud/MatchControls.h"

#include "game/core/ServiceLocator.h"

namespace MyGame::UI {

MatchControls* MatchLogic() {
    return ServiceLocator::GetService<MatchControls>(false);
}

}  // namespace MyGame::UI
