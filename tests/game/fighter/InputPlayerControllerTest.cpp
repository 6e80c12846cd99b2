#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFixture.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Weapon.h"

using engine::Vector2;
using MyGame::PlayerController;
using MyGame::Stickman;

namespace {

// Counts the super-hit requests the fighter passes on.
class CountingWeapon : public MyGame::Weapon {
  public:
    SR_COMPONENT(CountingWeapon)
    int superHits = 0;
    void SuperHit() override { ++superHits; }
};

// A fighter with a PlayerController and a 200x200 joystick in the lower-left part of a
// 1280x720 screen, centred at screen (200, 520).
class PlayerControllerTest : public ui_test::UiFixture {
  protected:
    engine::Joystick* joystick = nullptr;
    Stickman* fighter = nullptr;
    PlayerController* controller = nullptr;
    CountingWeapon* weapon = nullptr;
    const Vector2 centre{200, 520};

    void Build(bool withJoystick) {
        auto* canvas = MakeCanvas();
        auto* image = MakeImage("Joystick", canvas->transform(), {0, 0}, {300, 300}, {300, 300});
        joystick = image->gameObject()->AddComponent<engine::Joystick>();
        joystick->keys = engine::JoystickKeys::Player1;

        auto* o = engine::GameObject::Create("Fighter");
        fighter = o->AddComponent<Stickman>();
        controller = o->AddComponent<PlayerController>();
        if (withJoystick) controller->Joystick = joystick;
        weapon = engine::GameObject::Create("Weapon")->AddComponent<CountingWeapon>();
        Frame();
        fighter->rightWeapon = weapon;
    }
};

TEST_F(PlayerControllerTest, CopiesTheAxesAndFiresOneSuperHitPerLiftedFinger) {
    Build(true);
    ASSERT_EQ(controller->stickman.get(), fighter);

    MouseDown(centre + Vector2(100, 0));  // half the radius to the right
    EXPECT_NEAR(fighter->hAxis, joystick->Horizontal(), 1e-6f);
    EXPECT_GT(fighter->hAxis, 0.3f);
    EXPECT_NEAR(fighter->vAxis, 0.0f, 1e-4f);
    input->PushMouseMove(centre + Vector2(0, -100));  // screen y down: stick up
    Frame();
    EXPECT_GT(fighter->vAxis, 0.3f);
    EXPECT_EQ(weapon->superHits, 0);

    MouseUp(centre + Vector2(0, -100));
    EXPECT_EQ(weapon->superHits, 1);
    EXPECT_EQ(fighter->hAxis, 0.0f);
    EXPECT_EQ(fighter->vAxis, 0.0f);
    Frame(5);
    EXPECT_EQ(weapon->superHits, 1) << "one release, one super hit";

    Click(centre, centre);
    EXPECT_EQ(weapon->superHits, 2);
}

TEST_F(PlayerControllerTest, KeysBackToNeutralCountAsALiftedFinger) {
    Build(true);
    input->PushKey(engine::Key::W, true);
    input->PushKey(engine::Key::D, true);
    Frame();
    EXPECT_GT(fighter->vAxis, 0.5f);
    EXPECT_GT(fighter->hAxis, 0.5f);
    input->PushKey(engine::Key::D, false);
    Frame();
    EXPECT_EQ(weapon->superHits, 0) << "still held up";
    input->PushKey(engine::Key::W, false);
    Frame(3);
    EXPECT_EQ(weapon->superHits, 1);
    EXPECT_EQ(fighter->vAxis, 0.0f);
}

// The pause menu and the questions over a fight stop the clock and take the arrows and the
// stick for their focus: letting go then is no super hit; once the clock runs again it is.
TEST_F(PlayerControllerTest, AStoppedClockTakesNoSuperHit) {
    Build(true);
    auto tapUp = [this] {
        input->PushKey(engine::Key::W, true);
        Frame();
        input->PushKey(engine::Key::W, false);
        Frame(3);
    };
    engine::Time::setTimeScale(0);
    tapUp();
    Click(centre, centre);
    EXPECT_EQ(weapon->superHits, 0);
    // Pressed while the clock stood still, let go once it runs: the key answered the card.
    input->PushKey(engine::Key::W, true);
    Frame();
    engine::Time::setTimeScale(1);
    Frame();
    EXPECT_GT(fighter->vAxis, 0.5f) << "a key held on steers";
    input->PushKey(engine::Key::W, false);
    Frame(3);
    EXPECT_EQ(weapon->superHits, 0);
    tapUp();
    EXPECT_EQ(weapon->superHits, 1);
}

TEST_F(PlayerControllerTest, WithoutAJoystickTheAxesAreLeftAlone) {
    Build(false);
    fighter->hAxis = 0.3f;
    fighter->vAxis = -0.7f;
    Click(centre + Vector2(100, 0), centre + Vector2(100, 0));
    Frame(3);
    EXPECT_EQ(fighter->hAxis, 0.3f);
    EXPECT_EQ(fighter->vAxis, -0.7f);
    EXPECT_EQ(weapon->superHits, 0);
}

TEST_F(PlayerControllerTest, ADisabledControllerStopsReactingToReleasesForGood) {
    Build(true);
    controller->setEnabled(false);
    Click(centre, centre);
    EXPECT_EQ(weapon->superHits, 0);
    // Enabled again it steers, but its release subscription was made once, at start.
    controller->setEnabled(true);
    MouseDown(centre + Vector2(100, 0));
    EXPECT_GT(fighter->hAxis, 0.3f);
    MouseUp(centre + Vector2(100, 0));
    EXPECT_EQ(weapon->superHits, 0);
}

}  // namespace
