#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiFixture.h"
#include "game/fighter/TouchController.h"

using engine::Vector2;
using MyGame::Managers::EndTouchParams;
using MyGame::Managers::StartTouchParams;
using MyGame::Managers::TouchController;
using MyGame::Managers::TouchingParams;

namespace {

// A touch source with recorders on its three events, and one interface button in the top-left
// corner of a 1280x720 screen.
class TouchControllerTest : public ui_test::UiFixture {
  protected:
    TouchController* touch = nullptr;
    std::vector<StartTouchParams> started;
    std::vector<TouchingParams> moved;
    std::vector<EndTouchParams> finished;
    const Vector2 onButton{60, 60};

    void SetUp() override {
        auto* canvas = MakeCanvas();
        MakeImage("Button", canvas->transform(), {0, 1}, {90, -90}, {120, 120});
        touch = engine::GameObject::Create("Touch")->AddComponent<TouchController>();
        touch->TouchStarted.Subscribe([this](const StartTouchParams& p) { started.push_back(p); });
        touch->Touching.Subscribe([this](const TouchingParams& p) { moved.push_back(p); });
        touch->TouchFinished.Subscribe([this](const EndTouchParams& p) { finished.push_back(p); });
        Frame();
    }
    void Drag(Vector2 to) {
        input->PushMouseMove(to);
        Frame();
    }
};

TEST_F(TouchControllerTest, DragRaisesStartMovesAndFinishWithTheirPositions) {
    ASSERT_FALSE(TouchController::IsPointerOverUIObject({600, 400}));
    ASSERT_TRUE(TouchController::IsPointerOverUIObject(onButton));

    MouseDown({600, 400});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].StartPosition, Vector2(600, 400));
    EXPECT_TRUE(touch->isDragging);
    EXPECT_TRUE(moved.empty()) << "no Touching on the frame of the press";

    Drag({605, 400});  // 5 px: below the threshold
    EXPECT_TRUE(moved.empty());
    Drag({610, 400});  // 10 px since the start: just reaches it
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].StartPosition, Vector2(600, 400));
    EXPECT_EQ(moved[0].CurrentPosition, Vector2(610, 400));
    EXPECT_EQ(moved[0].PreviousPosition, Vector2(600, 400));
    EXPECT_EQ(moved[0].EndPosition, Vector2(0, 0));
    // The drag time grows before Touching is tested: press frame plus two frames.
    EXPECT_NEAR(moved[0].Duration, 3.0f / 60.0f, 1e-4f);

    Drag({615, 400});  // measured from the last Touching now: 5 px
    EXPECT_EQ(moved.size(), 1u);
    Drag({620, 400});
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].PreviousPosition, Vector2(610, 400));

    MouseUp({620, 400});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].StartPosition, Vector2(600, 400));
    EXPECT_EQ(finished[0].EndPosition, Vector2(620, 400));
    // ...but after the release is handled: the release frame itself does not count.
    EXPECT_NEAR(finished[0].Duration, 5.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(touch->isDragging);
}

TEST_F(TouchControllerTest, PressesAndReleasesOverInterfaceElementsAreIgnored) {
    Click(onButton, onButton);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(touch->isDragging);

    // Started outside, ended on the button: the drag stays open.
    MouseDown({600, 400});
    Drag({300, 300});
    Drag(onButton);
    MouseUp(onButton);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(moved.empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(touch->isDragging);
    // Without the pointer held the position no longer follows it, so nothing more moves.
    const size_t moves = moved.size();
    Drag({900, 100});
    EXPECT_EQ(moved.size(), moves);
}

TEST_F(TouchControllerTest, ThresholdCanBeMeasuredOnA1080WideReferenceScreen) {
    struct Case {
        float screenWidth;
        bool relative;
        float pixels;
        bool raises;
    };
    const Case cases[] = {
        {2160, true, 20, true},                         // counts as 10
        {2160, true, 19, false},                        // counts as 9.5
        {2160, false, 10, true}, {540, true, 5, true},  // a small screen: 5 px count as 10
        {540, true, 4, false},
    };
    ui->SetBackend(nullptr);  // else the interface copies the backend's size over ours each frame
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screenWidth << " wide, relative " << c.relative << ", " << c.pixels << " px");
        engine::Screen::SetSize({c.screenWidth, 720});
        touch->relativeToScreenSize = c.relative;
        moved.clear();
        MouseDown({200, 300});
        Drag({200 + c.pixels, 300});
        EXPECT_EQ(moved.size(), c.raises ? 1u : 0u);
        MouseUp({200 + c.pixels, 300});
    }
    engine::Screen::SetSize({1280, 720});
}

TEST_F(TouchControllerTest, AutoCancelEndsTheDragAfterItsFirstMoveWithoutFinishing) {
    touch->autoCancelDrag = true;
    MouseDown({600, 400});
    Drag({620, 400});
    Drag({640, 400});
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_FALSE(touch->isDragging);
    MouseUp({640, 400});
    // The release still ends "a" drag: it is outside any interface element.
    EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
