/*
 * Pins down how queued input events turn into the state that game code polls. Each fixture test
 * pushes events into an InputSystem owned by its own Engine, ticks one frame, and only then reads
 * the result through the static Input functions. Edges such as key down and key up belong to a
 * single frame, so the number of Frame() calls between a push and a check is part of what is
 * tested. The last tests feed raw SDL events through the translation step, and read Input with no
 * system present.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"

using namespace engine;

namespace {

class InputFrames : public ::testing::Test {
  protected:
    Engine engine;
    // The engine takes ownership and hands back a plain pointer for pushing events. The
    // initializer calls into engine, so engine must stay declared above this member.
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    void Frame() { engine.Tick(1.0f / 60.0f); }
};

// Bundles the three polled answers so one comparison checks them all; a wrong extra edge then
// fails a test just as a missing one does.
struct KeyFlags {
    bool held, down, up;
    bool operator==(const KeyFlags&) const = default;
};
KeyFlags Flags(Key k) {
    return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}

TEST_F(InputFrames, KeyEdgesLastExactlyOneFrame) {
    input->PushKey(Key::W, true);
    // The parentheses around KeyFlags{...} are required: the preprocessor does not treat braces as
    // grouping, so the commas inside would split the macro's arguments.
    EXPECT_EQ(Flags(Key::W), (KeyFlags{false, false, false})) << "nothing changes before the frame begins";
    Frame();
    EXPECT_EQ(Flags(Key::W), (KeyFlags{true, true, false}));
    Frame();
    EXPECT_EQ(Flags(Key::W), (KeyFlags{true, false, false}));
    input->PushKey(Key::W, true);  // a second down while held is no new press
    Frame();
    EXPECT_EQ(Flags(Key::W), (KeyFlags{true, false, false}));
    input->PushKey(Key::W, false);
    Frame();
    EXPECT_EQ(Flags(Key::W), (KeyFlags{false, false, true}));
    Frame();
    EXPECT_EQ(Flags(Key::W), (KeyFlags{false, false, false}));
}

// A press and release that arrive in one gap are spread over two frames, since applying both at
// once would leave a polling game with no frame in which the key is held. The release waits, and
// so does whatever was queued behind it: A is pushed before the first frame but is not seen until
// the second.
TEST_F(InputFrames, TapBetweenTwoFramesIsSeenAsDownThenUp) {
    input->PushKey(Key::Space, true);
    input->PushKey(Key::Space, false);
    input->PushKey(Key::A, true);  // later events keep their order behind the deferred one
    Frame();
    EXPECT_EQ(Flags(Key::Space), (KeyFlags{true, true, false}));
    EXPECT_FALSE(Input::GetKey(Key::A));
    Frame();
    EXPECT_EQ(Flags(Key::Space), (KeyFlags{false, false, true}));
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
}

// No key-up is pushed for D. The focus loss itself has to produce the up edge, so code waiting for
// a release still gets one.
TEST_F(InputFrames, FocusLossLetsGoOfHeldKeys) {
    input->PushKey(Key::D, true);
    Frame();
    input->PushFocusLost();
    Frame();
    EXPECT_EQ(Flags(Key::D), (KeyFlags{false, false, true}));
}

TEST_F(InputFrames, PrimaryPointerFollowsMouseThenFirstFinger) {
    input->PushMouseButton(MouseButton::Left, true, {10, 20});
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 20));
    input->PushMouseMove({30, 40});
    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(30, 40));
    input->PushMouseButton(MouseButton::Left, false, {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());

    // The touch id, 7 here, ties down, move and up events to one finger. With the mouse button
    // already up, this finger becomes the pointer.
    input->PushTouch(InputEvent::Type::TouchDown, 7, {100, 100});
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 100));
    input->PushTouch(InputEvent::Type::TouchDown, 8, {500, 500});  // a second finger is not the pointer
    input->PushTouch(InputEvent::Type::TouchMove, 7, {110, 100});
    Frame();
    EXPECT_EQ(Input::pointerPosition(), Vector2(110, 100));
    EXPECT_FALSE(Input::GetPointerDown());
    // The lift carries its own position, and the pointer reports it in the same frame as the up
    // edge: (120, 100), not the last move's (110, 100).
    input->PushTouch(InputEvent::Type::TouchUp, 7, {120, 100});
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(120, 100));
    // Finger 8 is still down here. It must not inherit the pointer role, or a resting finger would
    // cause a press that nobody made.
    Frame();
    EXPECT_FALSE(Input::GetPointer()) << "the remaining finger did not start as the pointer";
    EXPECT_FALSE(Input::GetPointerDown());
}

// A touch stays listed for one frame after it is lifted, with phase Ended, so touchCount() is
// still 1 in that frame and drops to 0 in the next. As with keys, a lift queued right behind its
// touch-down is held back one frame so that Began is seen first.
TEST_F(InputFrames, TouchPhasesRunBeganMovedStationaryEndedThenGone) {
    input->PushTouch(InputEvent::Type::TouchDown, 3, {5, 5});
    input->PushTouch(InputEvent::Type::TouchUp, 3, {5, 5});  // lifted before the next frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetPointerDown());
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    input->PushTouch(InputEvent::Type::TouchDown, 4, {0, 0});
    Frame();
    input->PushTouch(InputEvent::Type::TouchMove, 4, {3, 4});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vector2(0, 0));
    // No event is pushed before this frame. The finger still counts, but its phase falls back to
    // Stationary and the delta is cleared instead of repeating (3, 4).
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

// Pushes name a pad by its device id (11, 12, 13) while reads name a slot (0, 1). Pad 11 gets slot
// 0 and pad 12 slot 1; once 11 leaves, 13 fills slot 0 and 12 does not shift down.
TEST_F(InputFrames, GamepadsHotPlugIntoTheLowestFreeSlot) {
    input->PushGamepadAdded(11);
    input->PushGamepadAdded(12);
    Frame();
    EXPECT_TRUE(Input::IsGamepadConnected(0));
    EXPECT_TRUE(Input::IsGamepadConnected(1));
    input->PushGamepadButton(12, GamepadButton::A, true);
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(1, GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButton(0, GamepadButton::A));
    Frame();
    EXPECT_FALSE(Input::GetGamepadButtonDown(1, GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(1, GamepadButton::A));

    input->PushGamepadRemoved(11);
    Frame();
    EXPECT_FALSE(Input::IsGamepadConnected(0));
    EXPECT_TRUE(Input::GetGamepadButton(1, GamepadButton::A)) << "the other pad keeps its slot and state";
    // The add has to be queued ahead of the axis event, because an axis event from an unknown pad
    // is dropped.
    input->PushGamepadAdded(13);
    input->PushGamepadAxis(13, GamepadAxis::LeftX, 1.0f);
    Frame();
    EXPECT_TRUE(Input::IsGamepadConnected(0));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(0, GamepadAxis::LeftX), 1.0f);
    EXPECT_EQ(Input::GetGamepadLeftStick(0), Vector2(1, 0));
}

// The dead zone applies to the length of the stick vector, not to each axis. (0.1, 0.1) has length
// 0.141 and reads zero; beyond 0.2 the remaining range is stretched so that output starts at 0 and
// reaches 1 at full tilt. (1, 1) has length 1.414 and is cut to length 1, giving 0.7071 per axis.
TEST(GamepadDeadZone, RadialAndRescaled) {
    struct Case {
        Vector2 raw;
        Vector2 expected;
    } cases[] = {
        {{0.1f, 0.1f}, {0, 0}},              // inside 0.2
        {{0.2f, 0.0f}, {0, 0}},              // on the edge
        {{0.6f, 0.0f}, {0.5f, 0}},           // (0.6 - 0.2) / 0.8
        {{0.0f, -1.0f}, {0, -1}},            // full tilt stays 1
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // corners clamp to the unit circle
    };
    for (const Case& c : cases) {
        Vector2 v = Input::ApplyDeadZone(c.raw, 0.2f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(InputFrames, StickYIsUpAndSmallTiltReadsZero) {
    input->PushGamepadAdded(1);
    input->PushGamepadAxis(1, GamepadAxis::LeftY, -1.0f);  // SDL: pushed up is negative
    Frame();
    EXPECT_NEAR(Input::GetGamepadLeftStick(0).y, 1.0f, 1e-6f);
    // Together the two axes give a length of 0.141, which is inside the dead zone, so both read
    // exactly 0 and not merely something small.
    input->PushGamepadAxis(1, GamepadAxis::LeftY, 0.1f);
    input->PushGamepadAxis(1, GamepadAxis::LeftX, 0.1f);
    Frame();
    EXPECT_EQ(Input::GetGamepadLeftStick(0), Vector2(0, 0));
}

TEST_F(InputFrames, SdlEventsTranslate) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    EXPECT_TRUE(input->HandleSdlEvent(e));
    e.type = SDL_MOUSEBUTTONDOWN;  // a mouse press SDL made up from a touch
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input->HandleSdlEvent(e);
    // Stands in for a window-to-screen mapping: window (100, 60) becomes screen (50, 30), the
    // position checked below.
    input->SetWindowToScreen([](Vector2 w) { return w * 0.5f; });
    // SDL_Event is a union, so it is cleared before another kind of event is filled in. Otherwise
    // the touch mouse id left in `which` would carry over into the motion event.
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 60;
    input->HandleSdlEvent(e);
    e = SDL_Event{};
    e.type = SDL_CONTROLLERAXISMOTION;  // from a pad that was never added: ignored
    e.caxis.which = 99;
    e.caxis.value = 32767;
    input->HandleSdlEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 30));
    EXPECT_FALSE(Input::IsGamepadConnected(0));

    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    e.key.repeat = 1;  // key repeat is no new press
    input->HandleSdlEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKey(Key::Up));
}

// Uses no fixture, so this test creates no InputSystem. The static reads must then give neutral
// values, with nothing left over from the engines of other tests.
TEST(InputWithoutSystem, ReadsIdle) {
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetGamepadLeftStick(0), Vector2(0, 0));
}

}  // namespace
