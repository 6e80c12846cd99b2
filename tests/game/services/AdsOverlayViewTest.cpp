/*
 * Drives the rewarded advert overlay through simulated mouse input and checks what the player sees
 * and what the caller of Show is told. The fixture opens an advert over a full-screen game button,
 * so each test starts with the countdown already running. Frames advance the countdown, a press on
 * the close button ends the advert, and the verdict lands in `finished`. The last test opens the
 * view by itself, without a provider, to check its translated lines.
 */
#include <memory>

#include "AdsFixture.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/services/LocalRewardedAdProvider.h"
#include "game/services/RewardedAdOverlayView.h"

using MyGame::LocalRewardedAdProvider;
using MyGame::RewardedAdOverlayView;

namespace {

// The on-screen advert, pressed with the mouse like a player would.
class AdsOverlayViewTest : public AdsFixture {
  protected:
    engine::NullRenderBackend backend{{1280, 720}};
    engine::InputSystem* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine::UISystem* ui = engine.AddSystem(std::make_unique<engine::UISystem>(&backend));
    RewardedAdOverlayView* view = nullptr;
    // The factory keeps a raw pointer before handing ownership to the provider, so `view` is only
    // for use while the advert is open; the tests stop reading it once they have pressed the
    // button that closes it.
    LocalRewardedAdProvider provider{LocalRewardedAdProvider::Settings{"Sponsored break", 2, false}, [this] {
                                         auto v = std::make_unique<RewardedAdOverlayView>();
                                         view = v.get();
                                         return v;
                                     }};
    std::vector<bool> finished;
    int gameButtonClicks = 0;

    // The open screen reports when it goes: close it while `finished` still exists.
    ~AdsOverlayViewTest() override {
        // Screen() is null once a test has closed the advert, so there is then nothing left to
        // destroy.
        if (auto* screen = provider.Screen()) engine::DestroyImmediate(screen->gameObject());
    }

    AdsOverlayViewTest() {
        engine::Screen::SetSize({1280, 720});
        // A game button in the middle of the screen, under where the advert will be.
        auto* canvas = engine::GameObject::Create("GameCanvas")->AddComponent<engine::Canvas>();
        auto* rt = engine::GameObject::Create("GameButton", canvas->transform())
                       ->AddComponent<engine::RectTransform>();
        // The button fills the canvas, so a press that got past the advert at any point would
        // raise `gameButtonClicks`.
        rt->Stretch();
        rt->gameObject()->AddComponent<engine::UIImage>();
        rt->gameObject()->AddComponent<engine::UIButton>()->onClick.Subscribe([this] { ++gameButtonClicks; });

        provider.Initialize("", [] {});
        provider.Load("unit", [](bool, std::string_view) {});
        provider.Show("unit", [this](bool watched) { finished.push_back(watched); });
        Frames(1);
    }

    // Press and release go into separate frames, so the UI sees the button go down and then come
    // up, as in a real click.
    void Press(engine::Vector2 p) {
        input->PushMouseButton(engine::MouseButton::Left, true, p);
        Frames(1);
        input->PushMouseButton(engine::MouseButton::Left, false, p);
        Frames(1);
    }
    engine::Vector2 CloseButtonCentre() const {
        return view->CloseButton()
            ->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->screenRect()
            .center();
    }
};

TEST_F(AdsOverlayViewTest, ShowsOurTitleAndCountdownAndTakesEveryPress) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title()->text, "Sponsored break");
    EXPECT_EQ(view->Countdown()->text, "Reward in 2 s");
    EXPECT_EQ(view->CloseLabel()->text, "Close");
    Press({100, 100});  // on the backdrop, over the game button
    EXPECT_EQ(gameButtonClicks, 0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(AdsOverlayViewTest, CloseBeforeTheEndEarnsNothing) {
    // With the constructor's frame this makes 31 frames, about half a second at 60 per second:
    // some 1.5 s remain and the label still reads 2, so part seconds count upwards. The next 31
    // frames leave just under 1 s, which reads 1.
    Frames(30);
    EXPECT_EQ(view->Countdown()->text, "Reward in 2 s");
    Frames(31);
    EXPECT_EQ(view->Countdown()->text, "Reward in 1 s");
    Press(CloseButtonCentre());
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(provider.Screen(), nullptr);
    EXPECT_EQ(gameButtonClicks, 0);
}

TEST_F(AdsOverlayViewTest, CollectAfterTheEndEarnsTheReward) {
    // The countdown has to run on unscaled time: with the scale at 0, scaled time would leave it
    // at 2 s.
    engine::Time::setTimeScale(0);
    Frames(2 * 60 + 1);
    EXPECT_EQ(view->Countdown()->text, "Reward earned");
    EXPECT_EQ(view->CloseLabel()->text, "Collect");
    Press(CloseButtonCentre());
    EXPECT_EQ(finished, std::vector<bool>{true});
}

// In Russian every line of the advert comes from the word table; the seconds go into their place.
TEST_F(AdsFixture, TheAdvertScreenSpeaksThePlayersLanguage) {
    auto* words =
        engine::GameObject::Create("Localization")->AddComponent<MyGame::Managers::LocalizationManager>();
    words->SetLang("RU");
    RewardedAdOverlayView view;
    // The English title passed in also comes out in Russian, so the view translates its title too.
    view.Open(engine::GameObject::Create("Advert"), "Sponsored break", [] {});
    view.ShowRemaining(3);
    EXPECT_EQ(view.Title()->text, "Рекламная пауза");
    EXPECT_EQ(view.Countdown()->text, "Награда через 3 с");
    EXPECT_EQ(view.CloseLabel()->text, "Закрыть");
    view.ShowWatched();
    EXPECT_EQ(view.Countdown()->text, "Награда получена");
    EXPECT_EQ(view.CloseLabel()->text, "Забрать");
}

}  // namespace
