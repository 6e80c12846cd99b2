#pragma once
// A way mark for a fighter that plays a campaign level on its own (the bots of a headless run):
// it passes the level's route points in `order` before it makes for the finish. `action` says
// what the point asks: "walk" (get past it), "press" (step on the pressure button `target`
// until it is down) or "ride" (board the mover `target` at its first waypoint and stay on it
// until it reaches its last). A person never sees them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MyGame {

class RoutePoint : public engine::Component {
  public:
    SR_COMPONENT(RoutePoint)

    int order = 0;
    std::string action = "walk";
    engine::Ref<engine::GameObject> target;

    // Whether `action` is one of the actions above.
    static bool KnownAction(const std::string& action);

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
