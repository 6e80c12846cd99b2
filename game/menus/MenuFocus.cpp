/*
 * Turns key and gamepad presses into moving, pressing and going back in the menus, and keeps a
 * frame over the control in focus. Update reads the input and calls Navigate, Submit or Back;
 * LateUpdate then fits the frame to whatever is focused. The window in front is not stored by the
 * menu but worked out by Scope from the open panels, and EnsureFocus compares it with scope_ to
 * drop a focus left from another window. visible_ gates the drawing, while chosen_ tells a focus
 * the player moved from a default that may still be replaced.
 */
#include "game/menus/MenuFocus.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggleSwitch.h"
#include "engine/ui/UIWindow.h"
#include "game/common/PanelFocus.h"
#include "game/hud/ControlsPanel.h"
#include "game/menus/MainMenu.h"

SR_REGISTER_COMPONENT(MyGame::UI::MenuFocus);

namespace MyGame::UI {

using engine::GameObject;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

namespace {

constexpr int Pads = 4;
bool (&AnyPadDown)(GamepadButton) = PanelFocus::AnyPadDown;

// An object without a RectTransform counts as lying at the origin.
engine::Vector2 CentreOf(GameObject* o) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    return rt ? rt->canvasRect().center() : engine::Vector2{};
}

// Depth first, parent before children, so the list follows the hierarchy and its front is the
// first control built. An inactive object cuts off its whole subtree.
void CollectControls(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeSelf()) return;
    if (o->GetComponent<engine::UIButton>() || o->GetComponent<engine::UIToggleSwitch>()) out.push_back(o);
    for (engine::Transform* c : o->transform()->children()) CollectControls(c->gameObject(), out);
}

}  // namespace

// Accepts null, so a Ref that has gone empty can be passed straight in. An object with both a
// button and a toggle is judged by the button, the same precedence Submit uses.
bool MenuFocus::Usable(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    if (auto* b = o->GetComponent<engine::UIButton>()) return b->interactable;
    if (auto* t = o->GetComponent<engine::UIToggleSwitch>()) return t->interactable;
    return false;
}

// The window in front: the opponent search over the players window, else the last open window.
GameObject* MenuFocus::Scope() const {
    if (!menu) return nullptr;
    auto* players = menu->selectPlayersPanel.get();
    if (players && players->window() && players->window()->IsOn() && players->searchForOpponentPanel &&
        players->searchForOpponentPanel->gameObject()->activeInHierarchy())
        return players->searchForOpponentPanel->gameObject();
    // The first open window wins, so the order matters: the main window comes last and counts only
    // when none of the others is on.
    engine::UIWindow* windows[] = {menu->settingsPanel.get(), menu->selectLevelPanel.get(),
                                   menu->campaignPanel.get(), players ? players->window() : nullptr,
                                   menu->mainPanel.get()};
    for (engine::UIWindow* w : windows)
        if (w && w->IsOn()) return w->gameObject();
    return nullptr;
}

// The list holds raw pointers, so EnsureFocus and Navigate refill it right before reading it
// rather than trusting an earlier frame's. A null scope leaves it empty.
void MenuFocus::Collect(GameObject* scope) {
    candidates_.clear();
    if (scope) CollectControls(scope, candidates_);
    std::erase_if(candidates_, [](GameObject* o) { return !Usable(o); });
}

void MenuFocus::EnsureFocus(GameObject* scope) {
    // A new window, or none at all, forgets the old focus and the player's choice, so the default
    // is picked afresh.
    if (scope != scope_.get()) {
        scope_ = scope;
        focused_ = nullptr;
        chosen_ = false;
    }
    // Until the player moves it, the focus keeps to the window's default: a window may still
    // be making its controls (the level buttons appear at its first frame).
    if (chosen_ && Usable(focused_.get())) return;
    // Also reached when the chosen control has been hidden or disabled. chosen_ stays set then, so
    // the default picked below holds from the next call on.
    Collect(scope);
    GameObject* pick = candidates_.empty() ? nullptr : candidates_.front();
    // The window's go-on control where it has one, else its first level, else its first control.
    for (GameObject* o : candidates_)
        if (o->name() == "PlayButton" || o->name() == "CampaignButton") {
            pick = o;
            break;
        }
    // Level buttons are looked for only when the scope has neither go-on control; otherwise they
    // would take the focus from it.
    if (pick && pick->name() != "PlayButton" && pick->name() != "CampaignButton")
        for (GameObject* o : candidates_)
            if (o->name() == "LevelButton") {
                pick = o;
                break;
            }
    focused_ = pick;
}

void MenuFocus::Navigate(Move move) {
    GameObject* scope = Scope();
    // Settles the focus first, so the first press starts from the window's default control and
    // moves on from there.
    EnsureFocus(scope);
    visible_ = true;
    if (!focused_ || move == Move::None) return;
    Collect(scope);
    const engine::Vector2 from = CentreOf(focused_.get());
    const engine::Vector2 dir = move == Move::Left    ? engine::Vector2{-1, 0}
                                : move == Move::Right ? engine::Vector2{1, 0}
                                : move == Move::Up    ? engine::Vector2{0, 1}
                                                      : engine::Vector2{0, -1};
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (GameObject* o : candidates_) {
        if (o == focused_.get()) continue;
        const engine::Vector2 d = CentreOf(o) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Needs more than one unit of progress, which rules out controls level with this one. For
        // the rest, 100 ahead and 0 aside scores 100, while 60 ahead and 30 aside scores 60 + 75 =
        // 135 and loses.
        if (along <= 1) continue;  // not that way
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats a little closer but off to the side.
        const float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best) focused_ = best;
    // Set even when nothing lay that way: the player has used the focus, so it stops following the
    // default.
    chosen_ = true;
}

// Works with the frame still hidden too: the default control is then focused, shown and pressed in
// one go.
void MenuFocus::Submit() {
    EnsureFocus(Scope());
    visible_ = true;
    GameObject* o = focused_.get();
    if (!o) return;
    if (auto* b = o->GetComponent<engine::UIButton>())
        b->Click();
    else if (auto* t = o->GetComponent<engine::UIToggleSwitch>())
        t->Toggle();
}

// Undoes one step: the search is cancelled, a level window returns to the players window, and
// other windows return to the main one. In the main window nothing happens; with no window open,
// ToMenuClick is called.
void MenuFocus::Back() {
    if (!menu) return;
    visible_ = true;
    auto* players = menu->selectPlayersPanel.get();
    GameObject* scope = Scope();
    if (players && players->searchForOpponentPanel && scope == players->searchForOpponentPanel->gameObject())
        players->CancelSearchOnlineGame();
    else if ((menu->campaignPanel && scope == menu->campaignPanel->gameObject()) ||
             (menu->selectLevelPanel && scope == menu->selectLevelPanel->gameObject()))
        menu->ToSelectPlayersClick();
    else if (menu->mainPanel && scope != menu->mainPanel->gameObject())
        menu->ToMenuClick();
}

// Keys and d-pad are tested first and return at once; the stick is read only when none of them
// went down this frame.
MenuFocus::Move MenuFocus::ReadMove() {
    if (Input::GetKeyDown(Key::Left) || AnyPadDown(GamepadButton::DpadLeft)) return Move::Left;
    if (Input::GetKeyDown(Key::Right) || AnyPadDown(GamepadButton::DpadRight)) return Move::Right;
    if (Input::GetKeyDown(Key::Up) || AnyPadDown(GamepadButton::DpadUp)) return Move::Up;
    if (Input::GetKeyDown(Key::Down) || AnyPadDown(GamepadButton::DpadDown)) return Move::Down;
    // A flick of the stick moves once; it must come back before it moves again.
    engine::Vector2 stick;
    // The stick pushed furthest speaks for all connected pads.
    for (int i = 0; i < Pads; ++i)
        if (Input::IsGamepadConnected(i)) {
            const engine::Vector2 s = Input::GetGamepadLeftStick(i);
            if (s.magnitude() > stick.magnitude()) stick = s;
        }
    const Move moves[4] = {Move::Left, Move::Right, Move::Up, Move::Down};
    const bool pushed[4] = {stick.x<-0.6f, stick.x> 0.6f, stick.y > 0.6f, stick.y < -0.6f};
    Move result = Move::None;
    // A direction fires only on the frame it passes 0.6. With x going 0, 0.8, 0.9, 0.3, 0.8 it
    // fires at both 0.8 readings. On a diagonal such as (0.7, 0.7) the later entry, Up, wins over
    // Right.
    for (int i = 0; i < 4; ++i) {
        if (pushed[i] && !stickHeld_[i]) result = moves[i];
        stickHeld_[i] = pushed[i];
    }
    return result;
}

void MenuFocus::Update() {
    // A binding being chosen takes the keys and buttons for itself.
    if (UI::Panels::ControlsPanel::Capturing()) return;
    // The move comes before the press, so when both arrive in one frame the newly focused control
    // is pressed.
    const Move move = ReadMove();
    if (move != Move::None) Navigate(move);
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) || AnyPadDown(GamepadButton::A))
        Submit();
    else if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Backspace) ||
             AnyPadDown(GamepadButton::B))
        Back();
    // A pointer in use hides the frame again: the focus is for keys and pads.
    if (Input::GetPointerDown()) visible_ = false;
}

void MenuFocus::LateUpdate() {
    if (!frame) return;
    // Repeated every frame while visible, so the frame follows a window change or a control that
    // vanished without any key being used.
    if (visible_) EnsureFocus(Scope());
    GameObject* o = focused_.get();
    const bool show = visible_ && o && o->activeInHierarchy();
    if (frame->gameObject()->activeSelf() != show) frame->gameObject()->SetActive(show);
    if (!show) return;
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Over the control, in the space of the frame's parent (the canvas itself).
    const engine::Rect r = rt->canvasRect();
    // Anchors at (0, 0) measure from the parent's lower left corner, hence the subtraction of its
    // min. With a min of (-960, -540), a control centred at (0, 0) gets the position (960, 540).
    const engine::Rect p = engine::RectTransform::PlacementOf(frame->transform()->parent()).rect;
    frame->SetAnchors({0, 0}, {0, 0});
    frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = r.center() - p.min();
    // Both anchors are one point, so sizeDelta is the full size: a 360 by 420 control with a
    // margin of 10 gets a frame of 380 by 440.
    frame->sizeDelta = {r.width + 2 * frameMargin, r.height + 2 * frameMargin};
    frame->transform()->SetAsLastSibling();
}

void MenuFocus::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, menu);
    SR_FIELD(v, frame);
    SR_FIELD(v, frameMargin);
}

}  // namespace MyGame::UI
