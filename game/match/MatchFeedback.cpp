/*
 * Turns what happens to the fighters into feedback: rising damage numbers and vibration. A
 * repeated scan finds the fighters and subscribes once to the damage and death events of each, so
 * those that appear during the match are picked up too. From then on the events drive the work: a
 * hit takes an idle popup from a shared pool, fills it and switches it on. The end of the level is
 * heard separately, through a subscription made at the start. Subscriptions are undone on
 * destruction.
 */
#include "game/match/MatchFeedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/PlayerController.h"
#include "game/hud/HudStyle.h"
#include "game/hud/Popup.h"
#include "game/localisation_audio/VibrationManager.h"

SR_REGISTER_COMPONENT(MyGame::MatchFeedback);

namespace MyGame {

bool MatchFeedback::IsHuman(const Stickman& stickman) {
    return stickman.GetComponent<PlayerController>() != nullptr;
}

void MatchFeedback::Start() {
    level_ = ServiceLocator::GetService<Managers::LevelManager>(false);
    if (level_)
        completed_ = level_->LevelCompleted.Subscribe([](int stars) {
            Managers::VibrationManager::Instance()->Vibrate(stars > 0 ? HapticKind::Success
                                                                      : HapticKind::Failure);
        });
    Scan();
    // The match makes its fighters after this; the next frame looks again.
    framesToScan_ = 0;
}

void MatchFeedback::OnDestroy() {
    if (level_) level_->LevelCompleted.Unsubscribe(completed_);
    // A fighter may be gone before this component, so its reference is tested before its events
    // are touched.
    for (Watched& w : watched_)
        if (w.stickman) {
            w.stickman->Damaged.Unsubscribe(w.damaged);
            w.stickman->Died.Unsubscribe(w.died);
        }
    watched_.clear();
}

void MatchFeedback::Update() {
    // With an interval of 30 the scan runs on every 30th call; with 0 or less, on every call.
    if (--framesToScan_ <= 0) Scan();
}

void MatchFeedback::Scan() {
    framesToScan_ = scanEveryFrames;
    std::erase_if(watched_, [](const Watched& w) { return !w.stickman; });
    found_.clear();
    engine::FindObjectsOfType(found_);
    engine::Ref<MatchFeedback> self(this);
    for (Stickman* s : found_) {
        // A fighter already watched is skipped: a second subscription would show each hit twice.
        if (std::any_of(watched_.begin(), watched_.end(),
                        [s](const Watched& w) { return w.stickman.get() == s; }))
            continue;
        Watched w;
        w.stickman = s;
        // The handler holds a reference, not a bare `this`, and tests it before use.
        w.damaged = s->Damaged.Subscribe([self](Stickman* hit, float damage) {
            if (!self || !hit) return;
            self->ShowDamage(*hit, damage);
            if (IsHuman(*hit)) Managers::VibrationManager::Instance()->Vibrate(HapticKind::LightImpact);
        });
        w.died = s->Died.Subscribe([](Stickman* dead) {
            if (dead && IsHuman(*dead))
                Managers::VibrationManager::Instance()->Vibrate(HapticKind::HeavyImpact);
        });
        watched_.push_back(w);
    }
    std::erase_if(popups_, [](const engine::Ref<UI::Popup>& p) { return !p; });
    // The pool grows with the fighters watched, and does not shrink when they go: 2 fighters at 3
    // each want 6. A negative setting counts as 0, as it would otherwise turn into a huge unsigned
    // number.
    const size_t wanted = watched_.size() * static_cast<size_t>(std::max(popupsPerFighter, 0));
    while (popups_.size() < wanted) MakePopup()->gameObject()->SetActive(false);
}

UI::Popup* MatchFeedback::MakePopup() {
    engine::GameObject* o = engine::GameObject::Create("DamagePopup");
    o->AddComponent<engine::RectTransform>()->sizeDelta = {260, 90};
    auto* text = o->AddComponent<engine::UIText>();
    text->fontSize = 54;
    text->bold = true;
    auto* popup = o->AddComponent<UI::Popup>();
    popup->reuse = true;
    popups_.emplace_back(popup);
    return popup;
}

UI::Popup* MatchFeedback::IdlePopup() {
    // Inactive means idle. If every popup is busy, a new one joins the pool for good.
    for (const engine::Ref<UI::Popup>& p : popups_)
        if (p && !p->gameObject()->activeSelf() && !p->gameObject()->isDestroyPending()) return p.get();
    return MakePopup();
}

engine::GameObject* MatchFeedback::ShowDamage(Stickman& stickman, float damage) {
    if (damage <= 0) return nullptr;
    UI::Popup* popup = IdlePopup();
    engine::GameObject* o = popup->gameObject();
    // The players' own losses in red, what they deal in gold.
    if (auto* text = o->GetComponent<engine::UIText>())
        text->color = IsHuman(stickman) ? UI::HudStyle::Heart : UI::HudStyle::Gold;
    popup->popupTime = popupTime;
    popup->distance = popupRise;
    popup->speedUp = 2.5f;
    char number[16] = {'-'};
    // Digits go in after the minus sign, and the returned pointer marks the end, as no terminator
    // is written: 12.6 gives "-13".
    const auto written = std::to_chars(number + 1, number + sizeof number, std::lround(damage));
    popup->popupString.assign(number, written.ptr);  // short: kept inside the string, no heap
    const engine::Vector3 at = stickman.transform()->position();
    popup->collisionPoint = {at.x, at.y + popupHeight, 0};
    o->SetActive(true);  // a popup shown before starts over
    return o;
}

void MatchFeedback::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, popupTime);
    SR_FIELD(v, popupRise);
    SR_FIELD(v, popupHeight);
    SR_FIELD(v, scanEveryFrames);
    SR_FIELD(v, popupsPerFighter);
}

}  // namespace MyGame
