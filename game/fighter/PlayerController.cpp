#include "game/fighter/PlayerController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::PlayerController);

namespace MyGame {

void PlayerController::Start() {
    stickman = GetComponent<Stickman>();
    if (Joystick) releaseSubscription_ = Joystick->Released.SubscribeScoped([this] { OnJoystickRelease(); });
}

void PlayerController::Update() {
    if (!Joystick || !stickman) return;
    stickman->hAxis = Joystick->Horizontal();
    stickman->vAxis = Joystick->Vertical();
}

void PlayerController::OnJoystickRelease() {
    // A stopped clock (the pause menu, a question over the fight) takes no super hit: the keys
    // that steer a fighter also move the focus there.
    if (engine::Time::timeScale() == 0) return;
    if (stickman) stickman->UseSuperHit();
}

void PlayerController::OnDisable() {
    releaseSubscription_.Reset();
}

void PlayerController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, Joystick);
    SR_FIELD(v, stickman);
}

}  // namespace MyGame
