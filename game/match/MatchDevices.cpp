#include "game/match/MatchDevices.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/DevicePrompt.h"

SR_REGISTER_COMPONENT(MyGame::MatchDevices);

namespace MyGame {

using engine::InputDevice;
using engine::InputDevices;
using engine::KeyboardPart;
using engine::PlayerDevices;
using Managers::GameDataManager;
using Kind = InputDevice::Kind;

namespace {

// Pads that were there before the match are reported in its first frames; they change nothing.
constexpr int kSettleFrames = 30;
MatchDevices* g_prompting = nullptr;
int g_closedFrame = -1;

bool Online() {
    return GameDataManager::Instance()->GameMode() == GameDataManager::GameModeType::Online;
}

Managers::LevelManager* Level() {
    return ServiceLocator::GetService<Managers::LevelManager>(false);
}

// Most frames no gamepad comes or goes: then there is nothing to hand over or ask about.
bool AnyGamepadCameOrWent(const engine::InputSystem& in) {
    for (int slot = 0; slot < engine::InputSystem::kMaxGamepads; ++slot)
        if (in.GamepadAddedThisFrame(slot) || in.GamepadRemovedThisFrame(slot)) return true;
    return false;
}

}  // namespace

bool MatchDevices::Prompting() {
    return g_prompting != nullptr || g_closedFrame == engine::Time::frameCount();
}

int MatchDevices::Players() const {
    return GameDataManager::Instance()->twoPlayers ? 2 : 1;
}

void MatchDevices::Awake() {
    InputDevices::AssignDefaults(Players() == 2);
}

void MatchDevices::OnDestroy() {
    if (g_prompting == this) g_prompting = nullptr;
}

std::string MatchDevices::Describe(const PlayerDevices& d, int touchSide) {
    using UI::Panels::DevicePrompt;
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    if (d.keyboard == KeyboardPart::Left) add(DevicePrompt::Word("device_keys_left", "keys on the left"));
    if (d.keyboard == KeyboardPart::Right) add(DevicePrompt::Word("device_keys_right", "keys on the right"));
    if (d.keyboard == KeyboardPart::Whole) add(DevicePrompt::Word("device_keys", "keyboard"));
    if (d.gamepad >= 0) {
        std::string pad =
            DevicePrompt::Word("device_gamepad", "gamepad") + " " + std::to_string(d.gamepad + 1);
        if (!engine::Input::IsGamepadConnected(d.gamepad))
            pad += " (" + DevicePrompt::Word("device_not_connected", "not connected") + ")";
        add(pad);
    }
    add(touchSide == 0 ? DevicePrompt::Word("device_touch_left", "touch on the left")
                       : DevicePrompt::Word("device_touch_right", "touch on the right"));
    return out;
}

void MatchDevices::ShowRows() {
    if (!ui_ || !ui_->DevicePrompt) return;
    for (int p = 0; p < 2; ++p) {
        const bool shown = p < Players();
        auto& row = ui_->DevicePrompt->rows[static_cast<size_t>(p)];
        if (row) row->gameObject()->SetActive(shown);
        if (!shown) continue;
        if (waiting_[static_cast<size_t>(p)])
            ui_->DevicePrompt->SetRow(p, UI::Panels::DevicePrompt::Word("device_waiting", "press a button"),
                                      true);
        else
            ui_->DevicePrompt->SetRow(
                p, Describe(InputDevices::player(p), touchSide_[static_cast<size_t>(p)]), false);
    }
}

bool MatchDevices::CardInFront() const {
    if (!ui_) return false;
    auto shown = [](engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); };
    return shown(ui_->RateGamePanel.get()) || shown(ui_->PausePanel.get()) ||
           shown(ui_->ConfirmBoosterPanel.get()) || shown(ui_->ResultPanel.get());
}

void MatchDevices::Open(bool everyone, int lostPlayer, bool gamepadCame, bool joining) {
    if (!ui_ || !ui_->DevicePrompt) return;
    state_ = joining ? State::Joining : State::Reassigning;
    g_prompting = this;
    for (int p = 0; p < 2; ++p) before_[static_cast<size_t>(p)] = InputDevices::player(p);
    waiting_ = {everyone || lostPlayer == 0, (everyone || lostPlayer == 1) && Players() > 1};
    Managers::LevelManager* level = Level();
    resumeScale_ = level && level->Paused() ? 0.0f : 1.0f;
    engine::Time::setTimeScale(0);
    if (joining)
        ui_->DevicePrompt->Show("join_title", "Press a button to join", false);
    else if (gamepadCame)
        ui_->DevicePrompt->Show("join_gamepad_came", "A gamepad was connected", true);
    else
        ui_->DevicePrompt->Show("join_gamepad_lost", "A gamepad was disconnected", true);
    ShowRows();
}

void MatchDevices::Join(int p, InputDevice d) {
    // Joining with a device: that device is the player's, nothing else of the usual ones.
    if (state_ == State::Joining) InputDevices::player(p) = {};
    if (d.kind == Kind::Touch)
        touchSide_[static_cast<size_t>(p)] = d.index;
    else
        InputDevices::Give(p, d);
    waiting_[static_cast<size_t>(p)] = false;
    ShowRows();
}

void MatchDevices::PutJoystick(int player, int side) {
    if (!ui_ || ui_->joys.size() < 2 || !ui_->joys[0] || !ui_->joys[1]) return;
    auto* a = ui_->joys[0]->GetComponent<engine::RectTransform>();
    auto* b = ui_->joys[1]->GetComponent<engine::RectTransform>();
    if (!a || !b) return;
    // ui->joys[0] is player 1's; a player who took the other half swaps the two places.
    const bool firstOnLeft = a->anchorMin.x < b->anchorMin.x;
    const bool wantFirstOnLeft = (player == 0) == (side == 0);
    if (firstOnLeft == wantFirstOnLeft) return;
    std::swap(a->anchorMin, b->anchorMin);
    std::swap(a->anchorMax, b->anchorMax);
    std::swap(a->anchoredPosition, b->anchoredPosition);
}

void MatchDevices::Close() {
    if (state_ == State::Playing) return;
    const int players = Players();
    // Whoever has keys and nobody else has any gets the whole keyboard.
    for (int p = 0; p < players; ++p) {
        PlayerDevices& me = InputDevices::player(p);
        const bool otherHasKeys = players > 1 && InputDevices::player(1 - p).keyboard != KeyboardPart::None;
        if (me.keyboard != KeyboardPart::None && !otherHasKeys) me.keyboard = KeyboardPart::Whole;
    }
    if (state_ == State::Joining && players > 1)
        for (int p = 0; p < players; ++p) {
            // Two fingers on one half would share a joystick: the second takes the other one.
            const int side = p == 1 && touchSide_[0] == touchSide_[1] ? 1 - touchSide_[0]
                                                                      : touchSide_[static_cast<size_t>(p)];
            touchSide_[static_cast<size_t>(p)] = side;
        }
    if (state_ == State::Joining && players > 1) PutJoystick(0, touchSide_[0]);
    state_ = State::Playing;
    if (g_prompting == this) g_prompting = nullptr;
    g_closedFrame = engine::Time::frameCount();
    waiting_ = {};
    if (ui_ && ui_->DevicePrompt) ui_->DevicePrompt->Hide();
    engine::Time::setTimeScale(resumeScale_);
}

void MatchDevices::Update() {
    if (!ui_) {
        ui_ = ServiceLocator::GetService<Managers::UIManager>(false);
        if (ui_ && ui_->DevicePrompt) {
            engine::Ref<MatchDevices> self(this);
            goOn_ = ui_->DevicePrompt->GoOn.SubscribeScoped([self] {
                if (self) self->Close();
            });
        }
    }
    ++framesInMatch_;
    const engine::InputSystem* in = engine::InputSystem::Current();
    if (framesInMatch_ == 1) joinPending_ = Players() > 1 && UI::Panels::DevicePrompt::asksToJoin();
    if (joinPending_) {
        // The rate prompt at the start is answered first: one key answers one card. Until
        // then the count-down waits, as it waits for the join.
        if (!CardInFront()) {
            joinPending_ = false;
            Open(true, -1, false, true);
        }
        return;
    }
    if (framesInMatch_ == 1) return;
    if (state_ == State::Playing) {
        if (!in || framesInMatch_ <= kSettleFrames || !AnyGamepadCameOrWent(*in)) return;
        Managers::LevelManager* level = Level();
        if (level && level->Completed()) return;
        for (int slot = 0; slot < engine::InputSystem::kMaxGamepads; ++slot) {
            const int holder = InputDevices::Holder({Kind::Gamepad, slot});
            if (in->GamepadRemovedThisFrame(slot) && holder >= 0 && holder < Players()) {
                // Online cannot stop: the axes rest at zero until the pad is back.
                if (!Online()) Open(false, holder, false);
                return;
            }
            if (in->GamepadAddedThisFrame(slot) && holder < 0) {
                // The first player without a working gamepad picks the new one up.
                for (int p = 0; p < Players(); ++p) {
                    const int pad = InputDevices::player(p).gamepad;
                    if (pad < 0 || !in->GamepadConnected(pad)) {
                        InputDevices::Give(p, {Kind::Gamepad, slot});
                        break;
                    }
                }
                if (!Online()) Open(false, -1, true);
                return;
            }
        }
        return;
    }
    // The prompt is up; a card in front of it takes the keys. One that started the clock again
    // as it closed (the pause menu's Resume) hands it back to the prompt, which holds it.
    if (CardInFront()) return;
    if (engine::Time::timeScale() != 0) {
        resumeScale_ = engine::Time::timeScale();
        engine::Time::setTimeScale(0);
    }
    const InputDevice d = InputDevices::PressedDevice(engine::Screen::width());
    const int next = waiting_[0] ? 0 : waiting_[1] ? 1 : -1;
    if (d.kind != Kind::None) {
        // A device already in the hands of a player who is not being waited for stays theirs;
        // in the join, so does a finger on a half already taken.
        int holder = InputDevices::Holder(d);
        if (state_ == State::Joining && d.kind == Kind::Touch) {
            holder = -1;
            for (int p = 0; p < 2; ++p)
                if (!waiting_[static_cast<size_t>(p)] && touchSide_[static_cast<size_t>(p)] == d.index &&
                    InputDevices::player(p) == PlayerDevices{})
                    holder = p;
        }
        const bool free = holder < 0 || (next >= 0 && holder == next && state_ == State::Reassigning) ||
                          (state_ == State::Joining && holder >= 0 && waiting_[static_cast<size_t>(holder)]);
        if (next >= 0 && free) {
            Join(next, d);
            if (!waiting_[0] && !waiting_[1]) Close();
            return;
        }
        if (next < 0) {
            Close();
            return;
        }
    }
    if (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::Escape))
        Close();
}

}  // namespace MyGame
