/*
 * Shows the on-screen controls of a replay and decides how many game frames the engine runs. Start
 * hides the match's own controls, builds the canvas and hands Pace to the engine. Apart from
 * leaving for the menu, buttons and keys just change paused_, step_ and fast_; Pace turns these
 * into a frame count and calls Refresh, which brings the buttons, the end note and the timeline in
 * line. The position and the end of the replay are read from MatchReplay.
 */
#include "game/match/ReplayControls.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/HudIcons.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIManager.h"
#include "game/match/KillCam.h"
#include "game/match/MatchReplay.h"

SR_REGISTER_COMPONENT(MyGame::ReplayControls);

namespace MyGame {

using engine::Vector2;
using W = UI::HudWidgets;
namespace S = UI::HudStyle;

namespace {
constexpr Vector2 Bottom{0.5f, 0}, TopLeft{0, 1}, TopCentre{0.5f, 1};
constexpr float BarWidth = 620, BarHeight = 26;
// Widgets are placed by their centre, so half a button's height is added to leave the margin free
// below the row.
constexpr float Row = S::Margin + S::ButtonHeight / 2;
}  // namespace

void ReplayControls::Start() {
    replay_ = MatchReplay::Current();
    // The match's own controls would steer nothing: they make way.
    if (auto* ui = ServiceLocator::GetService<Managers::UIManager>(false)) {
        for (auto& j : ui->joys)
            if (j) j->gameObject()->SetActive(false);
        if (ui->PauseButton) ui->PauseButton->gameObject()->SetActive(false);
    }
    Build();
    if (engine::Engine::HasCurrent()) {
        // The engine keeps the function below, so it holds a Ref and not a plain pointer: once the
        // component is gone, the due frames pass through unchanged.
        engine::Ref<ReplayControls> self(this);
        engine::Engine::Current().SetPace([self](int due) { return self ? self->Pace(due) : due; });
        tookPace_ = true;
    }
    Refresh();
}

void ReplayControls::OnDestroy() {
    if (tookPace_ && engine::Engine::HasCurrent()) engine::Engine::Current().SetPace({});
}

void ReplayControls::Build() {
    engine::GameObject* root = engine::GameObject::Create("ReplayCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 30;
    engine::Transform* canvas = root->transform();
    engine::Ref<ReplayControls> self(this);
    auto onClick = [self](engine::UIButton* b, void (ReplayControls::*fn)()) {
        b->onClick.Subscribe([self, fn] {
            if (self) (self.get()->*fn)();
        });
    };

    engine::UIImage* chip = W::Image("ReplayTitle", canvas, TopLeft, {S::Margin + 170, -(S::Margin + 40)},
                                     {340, 80}, S::Chip, engine::UIShape::RoundedRect, 40);
    W::Label(chip->transform(), "Replay", 44, "replay_title", true, S::Gold);

    engine::UIImage* note = W::Image("ReplayEnd", canvas, TopCentre, {0, -(S::Margin + 200)}, {640, 96},
                                     S::Chip, engine::UIShape::RoundedRect, 40);
    W::Label(note->transform(), "End of the replay", 48, "replay_end");
    endNote_ = note->gameObject();

    constexpr Vector2 Small{230, S::ButtonHeight};
    // Pause and play share one place and one handler; Refresh shows one of them, depending on
    // paused_.
    engine::UIButton* pause =
        W::Button("ReplayPause", canvas, Bottom, {-700, Row}, Small, S::Neutral, "Pause", "replay_pause");
    engine::UIButton* play =
        W::Button("ReplayPlay", canvas, Bottom, {-700, Row}, Small, S::Accent, "Play", "replay_play");
    engine::UIButton* step =
        W::Button("ReplayStep", canvas, Bottom, {-450, Row}, Small, S::Neutral, "Step", "replay_step");
    engine::UIButton* speed =
        W::Button("ReplaySpeed", canvas, Bottom, {-230, Row}, {170, S::ButtonHeight}, S::Primary, "x1", {});
    engine::UIButton* menu =
        W::Button("ReplayMenu", canvas, Bottom, {750, Row}, Small, S::Neutral, "Menu", "match_menu");
    onClick(pause, &ReplayControls::TogglePause);
    onClick(play, &ReplayControls::TogglePause);
    onClick(step, &ReplayControls::Step);
    onClick(speed, &ReplayControls::ToggleSpeed);
    onClick(menu, &ReplayControls::Leave);
    pauseButton_ = pause->gameObject();
    playButton_ = play->gameObject();
    speedText_ = speed->GetComponentInChildren<engine::UIText>();

    W::Image("ReplayTimeline", canvas, Bottom, {230, Row}, {BarWidth, BarHeight}, S::Unlit,
             engine::UIShape::RoundedRect, BarHeight / 2);
    // Starts with no width at the timeline's left edge, x = 230 - 310 = -80; Refresh widens it.
    engine::UIImage* fill = W::Image("ReplayPlayed", canvas, Bottom, {230 - BarWidth / 2, Row},
                                     {0, BarHeight}, S::Gold, engine::UIShape::RoundedRect, BarHeight / 2);
    fill_ = fill->GetComponent<engine::RectTransform>();
}

void ReplayControls::Refresh() {
    if (pauseButton_) pauseButton_->SetActive(!paused_);
    if (playButton_) playButton_->SetActive(paused_);
    if (speedText_) speedText_->text = fast_ ? "x2" : "x1";
    // The kill-cam has the screen's top while it plays.
    const bool ended = replay_ && replay_->ended() && !(KillCam::Current() && KillCam::Current()->playing());
    if (endNote_) endNote_->SetActive(ended);
    if (fill_ && replay_) {
        // At least 1, so that a recording of no frames does not divide by zero.
        const int total = std::max(1, replay_->totalFrames());
        const float share =
            std::clamp(static_cast<float>(replay_->frame()) / static_cast<float>(total), 0.0f, 1.0f);
        // The bar's centre moves right by half of what the width gains. At share 0.5 the width is
        // 310 and the centre 230 - 310 + 155 = 75, so the left edge stays at -80.
        const float w = BarWidth * share;
        fill_->sizeDelta = {w, BarHeight};
        fill_->anchoredPosition = {230 - BarWidth / 2 + w / 2, Row};
    }
}

void ReplayControls::TogglePause() {
    paused_ = !paused_;
    // Drops a step not yet taken, which would otherwise run at the next pause.
    step_ = false;
    Refresh();
}

void ReplayControls::Step() {
    // Also stops a running replay. The flag below asks for one frame, and Pace uses it up.
    paused_ = true;
    step_ = true;
    Refresh();
}

void ReplayControls::ToggleSpeed() {
    fast_ = !fast_;
    Refresh();
}

void ReplayControls::Leave() {
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false)) level->ToMenu();
}

// Gets the number of game frames due and returns how many to run. A result of 0 holds the match,
// while the keys and the bar still work.
int ReplayControls::Pace(int due) {
    // The keys of the frame before (held frames read input too).
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Space)) TogglePause();
    if (Input::GetKeyDown(Key::Right)) Step();
    if (Input::GetKeyDown(Key::Num2)) ToggleSpeed();
    if (Input::GetKeyDown(Key::Escape)) {
        Leave();
        return 0;
    }
    Refresh();
    // No game frame while the kill-cam shows the death again: after it the replay goes on
    // where it was.
    if (KillCam::Current() && KillCam::Current()->playing() && KillCam::Current()->showing()) return 0;
    // Checked before the pause, so that Step cannot go past the recording's last frame.
    if (replay_ && replay_->ended()) return 0;
    if (paused_) {
        // A step runs its one frame whatever number is due, even 0.
        const int n = step_ ? 1 : 0;
        step_ = false;
        return n;
    }
    return fast_ ? due * 2 : due;
}

}  // namespace MyGame
