/*
 * Drives a Joystick from every source it accepts here (mouse, touch, keys, gamepad and script) and
 * checks that they all end in the same two axes and the same Released event. The fixture
 * subscribes to Released and stores the axes as they read inside the callback, which tests both
 * how often it is raised and that the axes are already reset by then. Input goes in through the
 * UiFixture helpers or the input queue, and a frame has to run before the axes reflect it.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A 300-unit joystick (200 px, radius 100 px) centred at screen (300, 400), with a handle.
class Joysticks : public UiFixture {
  protected:
    // These initializers run in declaration order and depend on it: MakeStick uses canvas, and
    // handle is read from the finished stick.
    Canvas* canvas = MakeCanvas();
    Joystick* stick = MakeStick("Left", {300, 400});
    RectTransform* handle = stick->handle;
    Vector2 centre{300, 400};
    std::vector<Vector2> atRelease;  // the axes as subscribers read them

    Joysticks() { Track(stick, atRelease); }

    // The canvas is 1920 x 1080 on a 1280 x 720 screen, hence the factor 1.5, and its y axis
    // points up while the screen's points down. Screen (300, 400) becomes canvas (450, 480),
    // counted from the bottom-left because of the {0, 0} anchor.
    Joystick* MakeStick(const std::string& name, Vector2 screenCentre) {
        // Screen (x, y) -> canvas (1.5 x, 1080 - 1.5 y).
        UIImage* pad = MakeImage(name, canvas->transform(), {0, 0},
                                 {1.5f * screenCentre.x, 1080 - 1.5f * screenCentre.y}, {300, 300});
        pad->shape = UIShape::Circle;
        auto* j = pad->gameObject()->AddComponent<Joystick>();
        j->handle = MakeRect("Handle", pad->transform(), {0.5f, 0.5f}, {}, {100, 100});
        return j;
    }
    // Reads Direction() inside the callback, so an event raised before the axes were reset would
    // store a non-zero vector. The vector is captured by reference and must outlive any release
    // that j can still raise.
    static void Track(Joystick* j, std::vector<Vector2>& out) {
        j->Released.Subscribe([j, &out] { out.push_back(j->Direction()); });
    }
    void Expect(Vector2 axes, float tol = 1e-3f) {
        EXPECT_NEAR(stick->Horizontal(), axes.x, tol);
        EXPECT_NEAR(stick->Vertical(), axes.y, tol);
    }
};

// Axes are the offset from the centre divided by the 100 px radius: 50 px gives 0.5. The handle
// moves in canvas units, so the same 50 px becomes 75, and the rim lies at 150.
TEST_F(Joysticks, PointerDrivesTheAxesWithinTheUnitCircle) {
    MouseDown(centre + Vector2{50, 0});
    Expect({0.5f, 0});
    EXPECT_NEAR(handle->anchoredPosition.x, 75, 1e-2f) << "handle under the finger (canvas units)";
    MouseMove(centre + Vector2{0, -50});  // screen up is joystick up
    Expect({0, 0.5f});
    MouseMove(centre + Vector2{300, -300});  // far outside: clamped to the rim
    Expect({0.70711f, 0.70711f});
    EXPECT_NEAR(handle->anchoredPosition.magnitude(), 150, 1e-2f) << "the handle stays within the radius";
    EXPECT_TRUE(atRelease.empty());

    MouseUp(centre + Vector2{300, -300});
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
    ASSERT_EQ(atRelease.size(), 1u);
    EXPECT_EQ(atRelease[0], Vector2(0, 0)) << "the release is raised after the axes are back at 0";
    EXPECT_EQ(handle->anchoredPosition, Vector2(0, 0));
}

// Each joystick follows the finger that pressed it. In the second frame finger 2 lifts while
// finger 1 moves, and only the right joystick may reset and raise its release.
TEST_F(Joysticks, TwoFingersSteerTwoJoysticks) {
    Joystick* right = MakeStick("Right", {1000, 400});
    std::vector<Vector2> rightReleases;
    Track(right, rightReleases);
    input->PushTouch(InputEvent::Type::TouchDown, 1, centre + Vector2{-100, 0});
    input->PushTouch(InputEvent::Type::TouchDown, 2, Vector2{1000, 400} + Vector2{0, 100});
    Frame();
    Expect({-1, 0});
    EXPECT_NEAR(right->Vertical(), -1, 1e-3f);
    input->PushTouch(InputEvent::Type::TouchUp, 2, {1000, 500});
    input->PushTouch(InputEvent::Type::TouchMove, 1, centre + Vector2{0, 100});
    Frame();
    EXPECT_EQ(right->Vertical(), 0.0f);
    EXPECT_EQ(rightReleases.size(), 1u);
    Expect({0, -1});
    EXPECT_TRUE(atRelease.empty()) << "the other finger still holds the left joystick";
}

// Held keys add up to a direction that is cut to length 1, so D and W give 0.70711 on each axis.
// The release comes when the last key goes up, not when D alone does.
TEST_F(Joysticks, KeysDriveTheSameControlAndReleaseAtNeutral) {
    stick->keys = JoystickKeys::Player1;
    input->PushKey(Key::D, true);
    Frame();
    Expect({1, 0});
    EXPECT_TRUE(stick->isHeld());
    input->PushKey(Key::W, true);
    Frame();
    Expect({0.70711f, 0.70711f});   // diagonals are not longer than straight
    // Up stays held until the end of the test, so the neutral reading after W goes up proves that
    // it does not steer a Player1 joystick.
    input->PushKey(Key::Up, true);  // player 2's keys
    input->PushKey(Key::D, false);
    Frame();
    Expect({0, 1});
    EXPECT_TRUE(atRelease.empty());
    input->PushKey(Key::W, false);
    Frame();
    Expect({0, 0});
    ASSERT_EQ(atRelease.size(), 1u);
    EXPECT_EQ(atRelease[0], Vector2(0, 0));
    Frame();
    EXPECT_EQ(atRelease.size(), 1u) << "neutral keys raise the release once";
}

// Left and Right sum to zero, which counts as not held. Since the joystick never left neutral,
// there is no release to raise either.
TEST_F(Joysticks, OpposingKeysCancel) {
    stick->keys = JoystickKeys::Player2;
    input->PushKey(Key::Left, true);
    input->PushKey(Key::Right, true);
    Frame();
    Expect({0, 0});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_TRUE(atRelease.empty());
}

// Pad 100 takes slot 0 and pad 200 slot 1, the one Player2 reads. With a dead zone of 0.2, a tilt
// of -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5. Falling back into the dead zone and losing the pad
// both count as letting go, and each raises one release.
TEST_F(Joysticks, GamepadStickWithDeadZoneDrivesItsPlayer) {
    stick->keys = JoystickKeys::Player2;  // gamepad 1
    input->PushGamepadAdded(100);
    input->PushGamepadAdded(200);
    input->PushGamepadAxis(100, GamepadAxis::LeftX, 1.0f);   // pad 0 belongs to player 1
    input->PushGamepadAxis(200, GamepadAxis::LeftX, 0.15f);  // inside the dead zone
    Frame();
    Expect({0, 0});
    EXPECT_FALSE(stick->isHeld());
    input->PushGamepadAxis(200, GamepadAxis::LeftX, -0.6f);
    input->PushGamepadAxis(200, GamepadAxis::LeftY, 0.0f);
    Frame();
    Expect({-0.5f, 0});
    input->PushGamepadAxis(200, GamepadAxis::LeftX, -0.1f);  // drifts back into the dead zone
    Frame();
    Expect({0, 0});
    ASSERT_EQ(atRelease.size(), 1u);
    EXPECT_EQ(atRelease[0], Vector2(0, 0));

    input->PushGamepadAxis(200, GamepadAxis::LeftX, -1.0f);
    Frame();
    input->PushGamepadRemoved(200);  // unplugged while tilted
    Frame();
    Expect({0, 0});
    EXPECT_EQ(atRelease.size(), 2u);
}

TEST_F(Joysticks, AFingerTakesOverFromTheKeys) {
    stick->keys = JoystickKeys::Player1;
    input->PushKey(Key::A, true);
    Frame();
    Expect({-1, 0});
    // The finger replaces the key's direction and is not added to it: A is still held, yet the
    // horizontal axis reads 0.
    MouseDown(centre + Vector2{0, -100});
    Expect({0, 1});
    MouseUp(centre);
    EXPECT_EQ(atRelease.size(), 1u);
    Expect({-1, 0});  // the key is still held and steers again after the release
}

// Switching the object off clears the axes at once, with no frame in between. The later mouse-up
// then finds nothing held, so subscribers hear of no release.
TEST_F(Joysticks, DeactivatingLetsGoWithoutARelease) {
    MouseDown(centre + Vector2{60, 0});
    stick->gameObject()->SetActive(false);
    Expect({0, 0});
    MouseUp(centre);
    EXPECT_TRUE(atRelease.empty());
    stick->gameObject()->SetActive(true);
    stick->keys = JoystickKeys::Player1;
    input->PushKey(Key::S, true);
    Frame();
    Expect({0, -1});
}

TEST_F(Joysticks, AxesAreFreshBeforeUpdateRuns) {
    // The fighters copy the axes in Update; the joystick must already show this frame's input.
    struct Reader : Component {
        SR_COMPONENT(Reader)
        Joystick* j = nullptr;
        std::vector<float> seen;
        void Update() override { seen.push_back(j->Horizontal()); }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    reader->j = stick;
    MouseDown(centre + Vector2{100, 0});
    MouseUp(centre + Vector2{100, 0});
    // MouseDown and MouseUp each run one frame, so Update stored one value per call. A joystick
    // refreshed after Update would lag by a frame and give 0 first, then 1.
    ASSERT_EQ(reader->seen.size(), 2u);
    EXPECT_NEAR(reader->seen[0], 1.0f, 1e-5f);
    EXPECT_EQ(reader->seen[1], 0.0f);
}

}  // namespace

namespace {

TEST_F(Joysticks, BotsSteerThroughTheSamePath) {
    // (3, 4) has length 5 and is scaled to length 1, which gives (0.6, 0.8).
    stick->SetScriptedDirection({3, 4});  // longer than the rim: clamped
    Frame();
    Expect({0.6f, 0.8f});
    // A zero direction is how a script lets go; it raises the same single release as a lifted
    // finger.
    stick->SetScriptedDirection({});
    Frame();
    Expect({0, 0});
    ASSERT_EQ(atRelease.size(), 1u);
    EXPECT_EQ(atRelease[0], Vector2(0, 0));
}

}  // namespace
