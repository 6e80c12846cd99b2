/*
 * Drives buttons and toggle switches with simulated mouse and touch input and checks clicks,
 * states, tints and change events. The fixtures build a small canvas; the tests send screen
 * positions through the helpers and read the widgets back. Canvas units and pixels differ: 300
 * units cover 200 pixels, a scale of 2/3, and the canvas centre (960, 540) is the screen point
 * (640, 360). Layout numbers are in units, pointer positions in pixels.
 */
#include "UiFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggleSwitch.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Members are initialized in the order they are declared, and each one here uses those above it,
// so the order must stay: canvas, image, then button.
class Buttons : public UiFixture {
  protected:
    Canvas* canvas = MakeCanvas();
    // 300 x 150 units at the centre: screen (540..740, 310..410).
    UIImage* image = MakeImage("Button", canvas->transform(), {0.5f, 0.5f}, {}, {300, 150});
    UIButton* button = image->gameObject()->AddComponent<UIButton>();
    int clicks = 0;
    Vector2 inside{640, 360}, inside2{700, 400}, outside{900, 360};

    Buttons() {
        button->onClick.Subscribe([this] { ++clicks; });
    }
};

TEST_F(Buttons, ClicksOnlyWhenPressAndReleaseAreInside) {
    struct Case {
        Vector2 down, up;
        int clicks;
    } cases[] = {
        {inside, inside2, 1},
        {inside, outside, 0},  // slid off before letting go
        {outside, inside, 0},  // pressed elsewhere, released on it
        {outside, outside, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button, so the count starts again for each.
        clicks = 0;
        Click(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.down.x << " -> " << c.up.x;
    }
}

TEST_F(Buttons, TouchesClickAndSeveralFingersDoNotConfuseIt) {
    input->PushTouch(InputEvent::Type::TouchDown, 1, inside);
    input->PushTouch(InputEvent::Type::TouchDown, 2, outside);
    Frame();
    // The second finger never touched the button, so its release must not end or complete the
    // press that finger 1 still holds.
    input->PushTouch(InputEvent::Type::TouchUp, 2, outside);
    Frame();
    EXPECT_EQ(clicks, 0);
    input->PushTouch(InputEvent::Type::TouchUp, 1, inside2);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, NotInteractableIgnoresClicksButStillBlocksTheWorld) {
    button->SetInteractable(false);
    Click(inside, inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), UIButton::State::Disabled);
    EXPECT_EQ(image->tint, button->disabledColor);
    // A disabled button still takes the pointer, so a press on it does not fall through to the
    // world behind the UI.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(inside));
}

TEST_F(Buttons, TintFollowsHoverAndPress) {
    MouseMove(inside);
    EXPECT_EQ(button->state(), UIButton::State::Highlighted);
    EXPECT_EQ(image->tint, button->highlightedColor);
    MouseDown(inside);
    EXPECT_EQ(button->state(), UIButton::State::Pressed);
    EXPECT_EQ(image->tint, button->pressedColor);
    // Sliding off while the mouse is still down drops the pressed look at once, without waiting
    // for the release.
    MouseMove(outside);
    EXPECT_EQ(button->state(), UIButton::State::Normal);
    MouseUp(outside);
    EXPECT_EQ(image->tint, button->normalColor);
}

TEST_F(Buttons, NoMouseNoHover) {
    // Over the whole screen, so wherever an absent mouse would be taken to be, it is on this.
    auto* cover = MakeImage("Cover", canvas->transform(), {0.5f, 0.5f}, {}, {4000, 4000});
    // 4000 units are about 2667 pixels, more than the 1280 x 720 screen, so even the corner (0, 0)
    // lies on this button.
    auto* big = cover->gameObject()->AddComponent<UIButton>();
    Frame();
    EXPECT_EQ(big->state(), UIButton::State::Normal);  // touch screens and headless runs
    // A real mouse at (0, 0) counts as hovering, so the origin cannot double as a mark for having
    // no mouse.
    MouseMove({0, 0});
    EXPECT_EQ(big->state(), UIButton::State::Highlighted);
}

TEST_F(Buttons, ALabelOnTheButtonDoesNotStealTheClick) {
    auto* label = MakeImage("Label", image->transform(), {0.5f, 0.5f}, {}, {100, 50});
    (void)label;  // an image child with raycastTarget: the press goes up to the button
    Click(inside, inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, DraggingAScrollViewCancelsTheButtonPress) {
    auto* view = MakeImage("View", canvas->transform(), {0.5f, 0.5f}, {}, {1200, 600});
    view->gameObject()->AddComponent<UIScrollView>();
    // False keeps the local layout under the new parent. Both are centred, so the button stays at
    // the same place on the screen.
    image->transform()->SetParent(view->transform(), false);
    MouseDown(inside);
    MouseMove(inside + Vector2{30, 0});  // past the drag threshold: the view takes the pointer
    // The release is back inside the button, so only the drag can be the reason for the missing
    // click.
    MouseUp(inside);
    EXPECT_EQ(clicks, 0);
    // The pointer is free again and still over the button, hence Highlighted and not Normal.
    EXPECT_EQ(button->state(), UIButton::State::Highlighted);
    Click(inside, inside + Vector2{4, 0});  // a small wobble is still a click
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ADestroyedButtonMidPressIsForgotten) {
    MouseDown(inside);
    Destroy(button->gameObject());
    // Lets the destruction happen before the release arrives. The button pointer is dead from here
    // on, so only the counter is checked.
    Frame();
    MouseUp(inside);
    EXPECT_EQ(clicks, 0);
}

class Switches : public UiFixture {
  protected:
    Canvas* canvas = MakeCanvas();
    UIImage* track = MakeImage("Switch", canvas->transform(), {0.5f, 0.5f}, {}, {200, 100});
    RectTransform* knob = MakeRect("Knob", track->transform(), {0, 0.5f}, {}, {80, 80});
    // Built in a lambda so that the knob is set as soon as the component exists. It reads track
    // and knob, so it has to be declared after them.
    UIToggleSwitch* sw = [this] {
        auto* s = track->gameObject()->AddComponent<UIToggleSwitch>();
        s->knob = knob;
        return s;
    }();
    std::vector<bool> changes;
    Switches() {
        sw->onValueChanged.Subscribe([this](bool v) { changes.push_back(v); });
    }
};

TEST_F(Switches, ClickFlipsAndReportsTheNewValue) {
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(track->color, sw->offColor);
    Click({640, 360}, {640, 360});
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(track->color, sw->onColor);
    // The track is 200 units wide around x = 960, so its right end is 1060.
    EXPECT_NEAR(knob->canvasRect().x + knob->canvasRect().width, 960 + 100, 1e-3f) << "knob at the right end";
    Click({640, 360}, {640, 360});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Switches, SettingTheSameValueOrWithoutNotifyIsSilent) {
    sw->SetIsOn(false);
    // Changes the state and moves the knob but raises no event. The SetIsOn(true) further down
    // then finds the value already set and is silent too.
    sw->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sw->isOn());
    EXPECT_NEAR(knob->canvasRect().x + 80, 1060, 1e-3f);
    sw->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    // Input is ignored from here on, so the click leaves the switch on.
    sw->interactable = false;
    Click({640, 360}, {640, 360});
    EXPECT_TRUE(sw->isOn());
}

}  // namespace
