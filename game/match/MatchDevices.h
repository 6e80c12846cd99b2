#pragma once
// Hands the input devices to the human fighters of a match. The usual devices first (the
// left-hand keys and the first gamepad for player 1, the right-hand keys and the second gamepad
// for player 2; one player alone has the whole keyboard). Two people on one screen then join
// through the device prompt: the first device that presses something plays player 1, the next
// one player 2 (a finger on a half of the screen takes the joystick on that half); Enter or the
// button keeps the usual devices for whoever has not joined. A gamepad that comes or goes during
// the match stops the clock and opens the prompt again: the player who lost one presses a button
// on another device (or goes on with what they still have), a new one can be picked up by
// either player. An online match cannot stop: the player's axes rest until the gamepad returns.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputDevices.h"
#include "game/hud/UIManager.h"

namespace MyGame {

class MatchDevices : public engine::Component {
  public:
    SR_COMPONENT(MatchDevices)

    enum class State { Playing, Joining, Reassigning };
    MatchDevices() = default;
    // A copy (from a template) starts afresh.
    MatchDevices(const MatchDevices& o) : Component(o) {}

    State state() const { return state_; }
    // Whether a prompt holds the match, or closed in this frame (the pause key leaves it alone).
    static bool Prompting();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Open(bool everyone, int lostPlayer, bool gamepadCame, bool joining = false);
    // A card of the match over the prompt (the rate prompt at the start, the pause menu): its
    // keys are its own, the prompt waits for it to go.
    bool CardInFront() const;
    void Close();
    void Join(int player, engine::InputDevice device);
    void ShowRows();
    int Players() const;
    // The device's name as a row shows it.
    static std::string Describe(const engine::PlayerDevices& devices, int touchSide);
    void PutJoystick(int player, int side);

    State state_ = State::Playing;
    std::array<bool, 2> waiting_{};  // the players the prompt waits for
    std::array<int, 2> touchSide_{0, 1};
    std::array<engine::PlayerDevices, 2> before_{};  // what each player had when the prompt opened
    engine::Ref<Managers::UIManager> ui_;
    engine::Event<>::Subscription goOn_;
    float resumeScale_ = 1;
    int framesInMatch_ = 0;
    bool joinPending_ = false;  // two players join once nothing else is in front
};

}  // namespace MyGame
