/*
 * Verifies that a busy interface stops allocating memory once it has warmed up. The test builds
 * the whole menu, runs it long enough for buffers to grow, takes the window through a hide and a
 * show, and only then counts allocations over further frames. The same frame function serves
 * warm-up and measurement, so the measured frames repeat input that has been seen before.
 */
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIScrollbar.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A menu-like interface: a window with a scrolling row of labelled buttons and a scroll bar,
// plus a joystick held by a moving finger and a hovering mouse.
TEST_F(UiFixture, SteadyFramesDoNotAllocate) {
    Canvas* canvas = MakeCanvas();
    RectTransform* window = MakeRect("Window", canvas->transform(), {0.5f, 0.5f}, {}, {1400, 800});
    window->gameObject()->AddComponent<UIImage>()->shape = UIShape::RoundedRect;
    auto* win = window->gameObject()->AddComponent<UIWindow>();
    UIImage* viewImage = MakeImage("View", window->transform(), {0.5f, 0.5f}, {}, {1200, 400});
    viewImage->gameObject()->AddComponent<UIRectMask>();
    RectTransform* content = MakeRect("Content", viewImage->transform(), {0, 0.5f}, {}, {100, 300});
    content->pivot = {0, 0.5f};
    auto* row = content->gameObject()->AddComponent<HorizontalLayout>();
    row->spacing = 20;
    row->resizeToContent = true;
    // Twelve buttons of 250 with eleven gaps of 20 come to 3220 units against a viewport of 1200,
    // so the row overflows and the mask and scroll bar have real work.
    for (int i = 0; i < 12; ++i) {
        UIImage* b = MakeImage("Level", content->transform(), {0.5f, 0.5f}, {}, {250, 250});
        b->gameObject()->AddComponent<UIButton>();
        auto* t = MakeRect("Name", b->transform(), {0.5f, 0.5f}, {}, {250, 60})
                      ->gameObject()
                      ->AddComponent<UIText>();
        t->text = "LEVEL " + std::to_string(i + 1);
    }
    UIImage* barImage = MakeImage("Bar", window->transform(), {0.5f, 0}, {0, 60}, {1200, 30});
    auto* bar = barImage->gameObject()->AddComponent<UIScrollbar>();
    bar->handle = MakeRect("Handle", barImage->transform(), {0, 0}, {}, {});
    auto* view = viewImage->gameObject()->AddComponent<UIScrollView>();
    view->content = content;
    view->horizontalScrollbar = bar;
    UIImage* pad = MakeImage("Joystick", canvas->transform(), {0, 0}, {300, 300}, {300, 300});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    stick->handle = MakeRect("Handle", pad->transform(), {0.5f, 0.5f}, {}, {100, 100});
    stick->keys = JoystickKeys::Player1;

    auto frame = [&](int i) {
        // Input repeats every 40 frames: the mouse sweeps 400..790 pixels across the row and the
        // finger 200..239, then both jump back.
        float x = static_cast<float>(i % 40);
        input->PushMouseMove({400 + 10 * x, 360});
        input->PushTouch(InputEvent::Type::TouchMove, 5, {200 + x, 520});
        Frame();
    };
    // Pressed once at the pad's centre and never released. The moves reuse finger 5, so the
    // joystick stays held through every later frame.
    input->PushTouch(InputEvent::Type::TouchDown, 5, {200, 520});
    for (int i = 0; i < 120; ++i) frame(i);  // warm-up: buffers grow to their working size
    // Hiding and showing belong to the warm-up too. Thirty frames are half a second, enough for
    // each transition to finish before the next step.
    win->SetOn(false);
    for (int i = 0; i < 30; ++i) frame(i);
    win->SetOn(true);
    for (int i = 0; i < 30; ++i) frame(i);
    // Guards against an idle stick: the last warm-up frame, i = 29, leaves the finger 29 pixels
    // right of the centre.
    ASSERT_NE(stick->Horizontal(), 0.0f);

    {
        // A counter that saw nothing would make the final check pass for no reason, so one known
        // allocation must register first. The inner scope ends this probe before the real count
        // begins.
        ui_test::CountAllocations probe;  // the counter sees allocations at all
        auto p = std::make_unique<int>(1);
        ASSERT_EQ(probe.count(), 1);
    }
    ui_test::CountAllocations count;
    // 120 frames cover the 40-frame input cycle three times, including its jumps back.
    for (int i = 0; i < 120; ++i) frame(i);
    EXPECT_EQ(count.count(), 0);
}

}  // namespace
