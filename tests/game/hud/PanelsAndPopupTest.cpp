// The sliding panel and the floating popup text.
#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "game/hud/Popup.h"
#include "game/hud/SlidingUIPanel.h"

using namespace hud_test;

namespace {

// Builds one panel on its own canvas, apart from the match scene, and keeps its rectangle so that
// the tests can read how far it has moved.
class SlidingPanel : public HudTest {
  protected:
    MyGame::UI::UIPanel* MakePanel(float effectTime, bool effect = true) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The batch holds back waking until the function returns, so the panel wakes with its
        // position, effectTime and effect already set. The start position it remembers, and
        // whether it begins switched off, depend on these.
        engine::Engine::ActivationBatch batch;
        engine::GameObject* o = engine::GameObject::Create("Panel", canvas->transform());
        rect = o->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {0, -1000};
        auto* panel = o->AddComponent<MyGame::UI::UIPanel>();
        panel->effectTime = effectTime;
        panel->effect = effect;
        return panel;
    }
    engine::RectTransform* rect = nullptr;
};

TEST_F(SlidingPanel, SlidesOverItsEffectTimeAndRestsAtItsStart) {
    auto* panel = MakePanel(0.5f);
    EXPECT_EQ(panel->initialPos, engine::Vector2(0, -1000));
    panel->Show();
    Frames(14);  // with the step of the frame it started in: 15 of 30
    // Motion is linear at 60 frames a second: 0.5 s is 30 steps, so 15 of them cover half of the
    // 1000 units, from -1000 to -500.
    EXPECT_NEAR(rect->anchoredPosition.y, -500, 1);
    EXPECT_TRUE(panel->sliding());
    Frames(15);
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 1e-3f);
    EXPECT_FALSE(panel->sliding());
    EXPECT_NEAR(panel->distance, 1000, 1e-3f);

    // Closing half-way and showing again turns back from where it is, for a whole effectTime.
    panel->Close();
    Frames(14);
    EXPECT_NEAR(rect->anchoredPosition.y, -500, 1);
    panel->Show();
    // The distance is measured from where the panel stands, not from its start: at about -500
    // there are 500 units left.
    EXPECT_NEAR(panel->distance, 500, 1.5f);
    // Show() makes the first step itself, so 28 frames bring it to 29 of 30 and the panel still
    // slides; the next frame ends it. The 500 units take the full 0.5 s, at half the speed of the
    // first slide.
    Frames(28);
    EXPECT_TRUE(panel->sliding());
    Frames(1);
    EXPECT_FALSE(panel->sliding());
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 1e-3f);
}

// No frame is run here after Show() or Close(), so each jump has to be complete when the call
// returns.
TEST_F(SlidingPanel, ZeroEffectTimeJumpsInTheFirstFrame) {
    auto* panel = MakePanel(0);
    panel->Show();
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(0, 0));
    EXPECT_FALSE(panel->sliding());
    panel->Close();
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(0, -1000));
}

// With effect off, the panel is inactive as soon as it wakes, and Show() and Close() only toggle
// the object; the position stays at its start value throughout.
TEST_F(SlidingPanel, WithoutEffectItIsSwitchedOnAndOff) {
    auto* panel = MakePanel(0.5f, false);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->Show();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(0, -1000)) << "it does not move";
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(SlidingPanel, APopupFollowsItsPointFadesAndGoes) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* o = engine::GameObject::Create("Popup");
    o->AddComponent<engine::RectTransform>()->sizeDelta = {200, 60};
    auto* text = o->AddComponent<engine::UIText>();
    auto* popup = o->AddComponent<MyGame::UI::Popup>();
    // The reference turns empty when the object is destroyed, which lets the last check ask about
    // it after the raw pointers have gone stale.
    engine::Ref<engine::GameObject> alive(o);
    popup->popupString = "-25";
    popup->collisionPoint = {1, 2, 0};
    popup->distance = 60;
    Frame();
    EXPECT_EQ(text->text, "-25");
    EXPECT_NE(o->transform()->parent(), nullptr) << "under the canvas";
    const float startY = o->GetComponent<engine::RectTransform>()->screenRect().center().y;
    // Opaque for the first twentieth of its life (0.03 s of 0.6 s), then fading.
    EXPECT_NEAR(text->color.a, 1, 1e-4f);
    Frames(17);  // 0.3 s in
    // Transparency is 1.05 less the share of life spent: 18 frames are 0.3 s of 0.6 s, giving
    // 0.55. After the first frame it is still above 1, and the text's alpha stops at 1.
    EXPECT_NEAR(popup->transparency, 1.05f - 0.3f / 0.6f, 0.01f);
    EXPECT_NEAR(text->color.a, 0.55f, 0.01f);
    EXPECT_LT(o->GetComponent<engine::RectTransform>()->screenRect().center().y, startY) << "rising";
    Frames(15);  // 0.55 s: on its way down to 0.05 at 0.6 s
    // The popup's own clock allows a tight tolerance here; the next check uses the nominal 0.55 s,
    // where both forms give about 0.133.
    EXPECT_NEAR(text->color.a, 1.05f - popup->time / 0.6f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.05f + 0.05f / 0.6f, 0.01f);
    // These bring the total to 37 frames, about 0.617 s, just past the 0.6 s life.
    Frames(4);
    EXPECT_FALSE(alive) << "gone after its time";
}

}  // namespace
