/*
 * Finds the first enabled live component that also implements OpponentMaker, by dynamic_cast,
 * since the interface itself does not derive from Component.
 */
#include "game/level_objects/OpponentMaker.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace MyGame::Objects {

OpponentMaker* OpponentMaker::Find() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (engine::Component* c : engine::Engine::Current().liveComponents())
        if (c->isActiveAndEnabled())
            if (auto* maker = dynamic_cast<OpponentMaker*>(c)) return maker;
    return nullptr;
}

}  // namespace MyGame::Objects
