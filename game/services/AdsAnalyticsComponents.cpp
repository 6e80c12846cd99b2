/*
 * Enters both manager types in the component registry, one call each, and keeps no state of its
 * own.
 */
#include "game/services/AdsAnalyticsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace MyGame {

void AdsAnalyticsComponents::Register() {
    engine::ComponentRegistry::Register<Managers::AdsManager>();
    engine::ComponentRegistry::Register<Managers::AnalyticsManager>();
}

}  // namespace MyGame
