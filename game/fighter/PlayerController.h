#pragma once
// Connects an on-screen joystick to the fighter on the same object: copies the two axes into the
// fighter every frame, and fires its super hit whenever the joystick is let go (a lifted finger,
// or keys/gamepad back to neutral, which the joystick reports the same way). Both pass through
// the match's HumanInputTap, if any, in Update: a release is held until then, so a recorded
// match and its replay fire the super hit at the same moment of the frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/fighter/HumanInputTap.h"
#include "game/fighter/Stickman.h"

namespace MyGame {

class PlayerController : public engine::Component {
  public:
    SR_COMPONENT(PlayerController)

    engine::Ref<engine::Joystick> Joystick;  // set by the match before the first frame; may be none
    engine::Ref<Stickman> stickman;          // the fighter on this object, found at start

    PlayerController() = default;
    // A copy (from a template) starts unsubscribed; it subscribes at its own start.
    PlayerController(const PlayerController& o) : Component(o), Joystick(o.Joystick), stickman(o.stickman) {}

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void OnJoystickRelease();

    engine::Ref<HumanInputTap> tap_;
    bool released_ = false;  // a release since the last Update
    // Made once, at start; withdrawn when disabled and not renewed (a re-enabled controller
    // steers but no longer fires on release).
    engine::Event<>::Subscription releaseSubscription_;
};

}  // namespace MyGame
