/*
 * Covers a window's switch between shown and hidden: when its events fire, what it looks like on
 * the way, and what happens if the switch is repeated, reversed or cut short by destruction. The
 * fixture logs both events as strings, so a test can compare the whole sequence and catch an extra
 * or missing one. Timing is counted in frames of 1/60 second against a transition of 0.25 second,
 * which is 15 frames.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIWindow.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class Windows : public UiFixture {
  protected:
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {}, {800, 600});
    UIWindow* window = panel->gameObject()->AddComponent<UIWindow>();
    std::vector<std::string> log;

    Windows() {
        window->Shown.Subscribe([this] { log.push_back("shown"); });
        window->Hidden.Subscribe([this] { log.push_back("hidden"); });
    }
};

TEST_F(Windows, ShowAndHideRaiseTheirEventWhenTheTransitionEnds) {
    // A second argument of false skips the transition: the event is raised and the object switched
    // off inside the call, with no frame run.
    window->SetOn(false, false);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    log.clear();

    window->SetOn(true);
    EXPECT_TRUE(window->IsOn());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(window->transitioning());
    Frame(14);  // 0.233 s of 0.25
    EXPECT_TRUE(log.empty());
    EXPECT_LT(panel->transform()->localScale().x, 1.0f);
    EXPECT_LT(panel->gameObject()->GetComponent<UICanvasGroup>()->alpha, 1.0f);
    // Sixteen frames in all, 0.267 s, so the transition has passed its end with a frame to spare
    // against rounding.
    Frame(2);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    EXPECT_FALSE(window->transitioning());
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->gameObject()->GetComponent<UICanvasGroup>()->alpha, 1.0f);

    log.clear();
    window->Toggle();
    EXPECT_FALSE(window->IsOn());
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "stays visible while it fades out";
    Frame(16);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "its scale is back for the next show";
}

TEST_F(Windows, SwitchingToTheCurrentStateDoesNothing) {
    // The window begins shown without having raised an event, so the log starts empty.
    ASSERT_TRUE(window->IsOn());
    window->SetOn(true);
    window->SetOn(true, false);
    EXPECT_FALSE(window->transitioning());
    Frame(20);
    EXPECT_TRUE(log.empty());

    window->SetOn(false);
    // Neither restarts the transition nor adds a second event.
    window->SetOn(false);  // already heading there
    Frame(20);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
    window->SetOn(false);
    Frame(20);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
}

TEST_F(Windows, RunsInUnscaledTimeWhileTheGameIsPaused) {
    Time::setTimeScale(0);
    window->SetOn(false);
    Frame(16);
    // The scale is set through a static call, so it is put back before the test ends and cannot
    // slow whatever runs next.
    Time::setTimeScale(1);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
}

TEST_F(Windows, ReversingMidwayRaisesOnlyTheFinalEvent) {
    window->SetOn(false);
    Frame(10);  // two thirds of the way out
    float halfway = window->progress();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    window->SetOn(true);
    EXPECT_TRUE(window->IsOn());
    // Ten frames out need about ten back. After eight the window is still moving and has raised
    // nothing, and the abandoned hide must not report either.
    Frame(8);
    EXPECT_TRUE(log.empty());
    Frame(3);  // 11 frames, not a full 15: it came back from where it was
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(Windows, AClosingWindowLetsPressesThrough) {
    // The panel needs a graphic to be hit at all. The check before closing proves the point is
    // covered, so the later miss comes from the closing and not from an empty spot.
    panel->gameObject()->AddComponent<UIImage>();
    ASSERT_TRUE(EventSystem::IsPointerOverUI({640, 360}));
    window->SetOn(false);
    // One frame in, the window is still fading and yet already ignores the pointer.
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI({640, 360}));
}

TEST_F(Windows, AWindowStartingInactiveCanBeShown) {
    // Switching the object off directly also makes the window read as off, so the SetOn below is a
    // real change and raises its event.
    panel->gameObject()->SetActive(false);
    ASSERT_FALSE(window->IsOn());
    window->SetOn(true, false);
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
}

}  // namespace

namespace {

TEST_F(Windows, DestroyedMidTransitionIsDropped) {
    window->SetOn(false);
    // Three of 15 frames leave the hide unfinished. The next 20 run past the point where it would
    // have ended, and the destroyed window must stay silent.
    Frame(3);
    Destroy(panel->gameObject());
    Frame(20);
    EXPECT_TRUE(log.empty());
}

}  // namespace
