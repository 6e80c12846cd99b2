#include "game/fighter/PlayerController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::PlayerController);

namespace MyGame {

void PlayerController::Start() {
    stickman = GetComponent<Stickman>();
    tap_ = ServiceLocator::GetService<HumanInputTap>(false);
    if (Joystick) releaseSubscription_ = Joystick->Released.SubscribeScoped([this] { OnJoystickRelease(); });
}

void PlayerController::Update() {
    const bool released = released_;
    released_ = false;
    if (!Joystick || !stickman) return;
    float h = Joystick->Horizontal(), v = Joystick->Vertical();
    bool superHit = released;
    if (tap_) tap_->Exchange(stickman->SecondPlayer ? 1 : 0, h, v, superHit);
    // The super hit first: it reads the axes the stick held before it was let go (a thrown
    // weapon flies the way the stick pointed).
    if (superHit) stickman->UseSuperHit();
    stickman->hAxis = h;
    stickman->vAxis = v;
}

void PlayerController::OnJoystickRelease() {
    // A stopped clock (the pause menu, a question over the fight) takes no super hit: the keys
    // that steer a fighter also move the focus there. Nor does a key pressed then and let go
    // once the clock runs again (the arrow that took over a device and closed the prompt).
    if (engine::Time::timeScale() == 0 || (Joystick && Joystick->pushBeganWhileStopped())) return;
    released_ = true;
}

void PlayerController::OnDisable() {
    releaseSubscription_.Reset();
    released_ = false;
}

void PlayerController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, Joystick);
    SR_FIELD(v, stickman);
}

}  // namespace MyGame
