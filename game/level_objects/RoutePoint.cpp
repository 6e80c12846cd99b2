/*
 * Exposes the route point's fields and checks action names by exact, case-sensitive match; an
 * empty name is not a known action.
 */
#include "game/level_objects/RoutePoint.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::RoutePoint);

namespace MyGame {

bool RoutePoint::KnownAction(const std::string& action) {
    return action == "walk" || action == "press" || action == "ride";
}

void RoutePoint::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, order);
    SR_FIELD(v, action);
    SR_FIELD(v, target);
}

}  // namespace MyGame
