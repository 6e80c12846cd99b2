#pragma once
// Builds fighter templates in code: the thirteen body parts with bodies, capsule colliders,
// hinges with natural limits, fills, outlines and bone overlays; grab joints on the hands; IK
// on the hands (through a fist bone) and feet with targets and poles; the hand targets under
// PointsRoot; the centre; health and jump bars; stun, heal and shield effects; blood; sound.
//
// Layout (fighter root = torso centre, y up, units): the feet's soles sit FootDepth below it.
#include <vector>

#include "game/fighter/FighterLook.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class FighterTemplate {
  public:
    // Fills `root` with a complete fighter in the given look.
    static void Build(engine::GameObject& root, const FighterLook& look);
    // The skins of the catalogue, in catalogue order (entry 0 the plain, tintable one).
    static const std::vector<FighterLook>& Skins();
    // Registers the blood effect and every skin's fighter template (once; later calls no-op).
    static void RegisterAll();
    // Distance from the root down to the soles for a look (place the root this high).
    static float FootDepth(const FighterLook& look);
};

}  // namespace MyGame
