/*
 * Enters the component types a fighter is put together from, including its progress bars and blood
 * effect, into the engine's registry in a single call, which must come before the first look-up of
 * one of them by name.
 */
#include "game/fighter/FighterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/fighter/BloodEffect.h"
#include "game/fighter/Body.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/IKController.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/fighter/StickmanAnimator.h"
#include "game/hud/ProgressBar.h"

namespace MyGame {

void FighterComponents::Register() {
    engine::ComponentRegistry::Register<Stickman>();
    engine::ComponentRegistry::Register<Ragdoll>();
    engine::ComponentRegistry::Register<Body>();
    engine::ComponentRegistry::Register<StickmanAnimator>();
    engine::ComponentRegistry::Register<BloodEffect>();
    engine::ComponentRegistry::Register<KeyboardFighterControl>();
    // The leading :: names the two IK classes in the global namespace, outside MyGame.
    engine::ComponentRegistry::Register<::Hinge2DIkSolver>();
    engine::ComponentRegistry::Register<::IKController>();
    engine::ComponentRegistry::Register<UI::Elements::ProgressBar>();
}

}  // namespace MyGame
