/*
 * Runs the training room as one component: Start settles the weapon and dummy, builds the HUD,
 * spawns both fighters, and Update then refreshes the figures every frame. The chosen weapon, the
 * fighter and the dummy are separate: choices change the first, and the spawn methods replace the
 * others. The new dummy's fighter may not exist at once, so Update looks for it and only then
 * listens to its damage. A reset reloads the whole scene, so what must outlive it is kept in
 * file-level variables instead of members.
 */
#include "game/menus/TrainingRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/camera/Camera2DFollow.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/PlayerDataManager.h"
#include "game/fighter/FighterServices.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/SandboxExit.h"
#include "game/fighter/SandboxScene.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/level_objects/RagdollSpawner.h"
#include "game/localisation_audio/LocalisationAudioScenes.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/match/MatchFeedback.h"
#include "game/menus/CatalogueWords.h"
#include "game/menus/MenuWidgets.h"
#include "game/services/AdsManager.h"
#include "game/weapons/Weapon.h"

SR_REGISTER_COMPONENT(MyGame::TrainingRoom);

namespace MyGame {

using engine::GameObject;
using engine::Vector2;
using W = UI::HudWidgets;
namespace S = UI::HudStyle;

namespace {
constexpr Vector2 Centre{0.5f, 0.5f}, TopLeft{0, 1}, TopCentre{0.5f, 1}, TopRight{1, 1};
constexpr Vector2 BottomLeft{0, 0}, BottomRight{1, 0};
constexpr float DummyX = 3.5f;
// The hanging dummy's bar stands tall: nearer the player's start it stays clear of the stats
// panel in the top right corner.
constexpr float HangingDummyX = -0.6f;
constexpr float ReloadWidth = 420;
// What a reset keeps: the weapon and the dummy chosen. A room entered from the menu starts
// with the menu's weapon and the standing dummy.
int keptWeapon = -1;
bool keptHanging = false;
// Set by Reset just before the scene loads and cleared by the next Start, which is how that Start
// tells a reset from a fresh entry.
bool resetting = false;

// Falls back to the English text both when there is no localisation manager and when it has no
// word for the key.
std::string Word(const std::string& key, const std::string& english) {
    const auto* words = Managers::LocalizationManager::Instance();
    auto w = words ? words->GetWord(key) : std::nullopt;
    return w ? *w : english;
}
}  // namespace

// The scene is described by a function that builds it on loading. The room's component is created
// last, when the word table and the arena it relies on are already there.
engine::SceneDefinition TrainingRoom::Definition() {
    return {SceneName, [](engine::Scene& scene) {
                // Each scene brings its own word table, as the menu and the matches do.
                LocalisationAudioScenes::BuildWordTable(scene);
                SandboxScene::BuildWalledArena(5.6f);
                GameObject::Create("MatchFeedback")->AddComponent<MatchFeedback>();
                GameObject::Create("TrainingRoom")->AddComponent<TrainingRoom>();
            }};
}

bool TrainingRoom::Locked(int index) const {
    return FighterServices::WeaponLocked(index);
}

void TrainingRoom::Start() {
    const int count = FighterServices::WeaponCount();
    const auto* data = Managers::GameDataManager::Instance();
    // On a fresh entry the choices left from an earlier visit are dropped, as these variables live
    // as long as the program.
    if (!resetting) {
        keptWeapon = -1;
        keptHanging = false;
    }
    resetting = false;
    // A kept weapon wins over the menu's. The test is for more than 0, so neither -1 (nothing
    // kept) nor 0 (the random entry) counts as a choice.
    int w = keptWeapon > 0 ? keptWeapon : data ? data->Player1SelectedWeapon : 0;
    // A random, out of range, locked or unavailable weapon gives way to the first available one. A
    // reset while a locked weapon is on show therefore does not come back to it.
    if (w <= 0 || w >= count || Locked(w) || !FighterServices::WeaponAvailable(w))
        w = FighterServices::FirstAvailableWeapon();
    // With an empty catalogue count - 1 would be -1, and std::clamp needs its upper bound to be no
    // lower than its lower one; max makes the range 0 to 0.
    weapon_ = std::clamp(w, 0, std::max(0, count - 1));
    hanging_ = keptHanging;
    // The HUD comes first because SpawnPlayer hands the joystick made there to the fighter's
    // controller.
    BuildHud();
    SpawnPlayer();
    SpawnDummy();
    Refresh();
}

// ---- the fighters ------------------------------------------------------------------------

void TrainingRoom::SpawnPlayer() {
    // Also used to swap weapons: an existing fighter is replaced by a new one at the same x, but
    // set on the ground even if the old one was in the air. The first one starts at -3.
    engine::Vector3 at{-3, 0, 0};
    if (player_) {
        at = player_->transform()->position();
        engine::Destroy(player_->gameObject());
    }
    const auto* data = Managers::GameDataManager::Instance();
    GameObject* o = SandboxScene::SpawnFighter(data ? data->Player1SelectedSkin : 1, at.x,
                                               SandboxScene::GroundTop, "Player");
    if (!o) return;
    player_ = o->GetComponent<Stickman>();
    if (player_) {
        // Turned off so that the index below decides the weapon.
        player_->RandomWeapon = false;
        player_->weaponIndex = weapon_;  // read at its start, in the next frame
    }
    auto* control = o->AddComponent<PlayerController>();
    // Each new fighter gets a new controller, which has to be tied to the one joystick again.
    control->Joystick = joystick_;
    if (auto* cam = GameObject::FindWithTag("MainCamera")) {
        auto* follow = cam->GetComponent<Camera2DFollow>();
        // The follower is added once and reused by later spawns, which only change its target. The
        // zoom limits are set just when it is added here, so a follower already on the camera
        // keeps its own.
        if (!follow) {
            follow = cam->AddComponent<Camera2DFollow>();
            follow->minOrthoSize = 5.6f;
            follow->maxOrthoSize = 8;
        }
        follow->SetTarget(o->transform());
        follow->SetActive(true);
    }
}

// The old dummy's subscription is ended before the dummy is destroyed, and dummy_ is cleared so
// that Update searches for the new one. The hits and the total are not cleared: changing the dummy
// carries the figures on.
void TrainingRoom::SpawnDummy() {
    hit_.Reset();
    if (dummyRoot_) engine::Destroy(dummyRoot_.get());
    dummy_ = nullptr;
    if (hanging_) {
        // The level objects' dummy: a ragdoll hung by its hands from a bar.
        if (GameObject* tpl = engine::Templates::Find("TrainingDummy")) {
            dummyRoot_ = engine::Instantiate(tpl, {HangingDummyX, SandboxScene::GroundTop, 0}, 0);
            // On the other side from the player, as the standing one: its sword spares its body.
            if (auto* spawner = dummyRoot_ ? dummyRoot_->GetComponent<Objects::RagdollSpawner>() : nullptr) {
                // Set right after the copy is made, since the spawner makes its ragdoll at its
                // start and these must be in place by then.
                spawner->side = "Enemy";
                spawner->unarmed = true;  // a dummy takes blows and never deals them
            }
        }
    } else {
        dummyRoot_ = SandboxScene::SpawnFighter(0, DummyX, SandboxScene::GroundTop, "Enemy");
        if (dummyRoot_)
            if (auto* s = dummyRoot_->GetComponent<Stickman>()) s->Unarmed = true;  // before its Start
    }
}

// The ring holds the latest 256 hits: after slot 255 the index returns to 0 and the oldest entry
// is overwritten. The total is summed apart, so it does not depend on what the ring still holds.
void TrainingRoom::OnDummyHit(float damage) {
    hits_[nextHit_] = {engine::Time::time(), damage};
    nextHit_ = (nextHit_ + 1) % hits_.size();
    total_ += damage;
}

// Sums the hits no older than DpsWindow and divides by the time since the earliest of them. Hits
// of 10 and 20 made 1.5 and 0.5 seconds ago give 30 / 1.5 = 20.
float TrainingRoom::damagePerSecond() const {
    const float now = engine::Time::time();
    float sum = 0, first = now;
    // The order in the ring does not matter, as each entry is judged by its own time. Unused slots
    // carry a time of -1e9 and fall outside the window; with no hits at all the result is 0 / 1 =
    // 0.
    for (const Hit& h : hits_)
        if (now - h.time <= DpsWindow) {
            sum += h.damage;
            first = std::min(first, h.time);
        }
    // Over the window, or since the first hit of a shorter burst (at least a second).
    return sum / std::clamp(now - first, 1.0f, DpsWindow);
}

void TrainingRoom::Update() {
    // The dummy: the standing fighter, or the ragdoll the spawner hangs (made at its start).
    if (!dummy_ && dummyRoot_) {
        // The standing dummy carries its Stickman on the root. The hanging one has it on the
        // spawner's ragdoll, which can still be missing in the first frames, so the search is
        // repeated until it succeeds.
        Stickman* s = dummyRoot_->GetComponent<Stickman>();
        if (!s)
            if (auto* spawner = dummyRoot_->GetComponent<Objects::RagdollSpawner>();
                spawner && spawner->ragdoll)
                s = spawner->ragdoll->GetComponent<Stickman>();
        if (s) {
            dummy_ = s;
            // Both dummies wear the same red, whatever the player's skin.
            if (auto* r = s->gameObject()->GetComponentInChildren<Ragdoll>())
                r->ApplyBodyColor(engine::Color(0.92f, 0.22f, 0.2f, 1));
            engine::Ref<TrainingRoom> self(this);
            // The scoped subscription is kept in hit_, which is what lets SpawnDummy end it with
            // Reset.
            hit_ = s->Damaged.SubscribeScoped([self](Stickman*, float damage) {
                if (self) self->OnDummyHit(damage);
            });
        }
    }
    // Refreshed every frame and not only on a hit, because the damage per second falls and the
    // reload bar fills as time passes.
    Refresh();
}

// ---- choices -----------------------------------------------------------------------------

void TrainingRoom::NextWeapon(int step) {
    const int count = FighterServices::WeaponCount();
    // With one entry there is nothing but the random one to step to, and count - 1 would be a zero
    // divisor below.
    if (count <= 1) return;
    // Index 0 is the random entry: the room shows real weapons only.
    int w = weapon_;
    // The bound ends the search when no weapon is available; without it the loop would go round
    // for ever.
    for (int tries = 0; tries < count; ++tries) {
        // Wraps within 1 to count - 1. With count 5, a step of 1 from 4 gives 4 % 4 = 0, so 1; a
        // step of -1 from 1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, so 4. The added count - 1 is
        // needed because a negative remainder stays negative in C++.
        w = 1 + ((w - 1 + step) % (count - 1) + (count - 1)) % (count - 1);
        if (FighterServices::WeaponAvailable(w)) break;
    }
    weapon_ = w;
    keptWeapon = w;
    // A locked weapon is shown with its offer; the fighter keeps what it holds.
    if (!Locked(w)) SpawnPlayer();
    Refresh();
}

void TrainingRoom::SetHanging(bool hanging) {
    hanging_ = hanging;
    keptHanging = hanging;
    SpawnDummy();
    Refresh();
}

// This component goes with its scene, so the choices are copied out and the flag raised before the
// load. The new room starts with its damage figures at zero.
void TrainingRoom::Reset() {
    keptWeapon = weapon_;
    keptHanging = hanging_;
    resetting = true;
    engine::SceneManager::LoadScene(SceneName);
}

void TrainingRoom::Unlock() {
    // The index is copied now, since the player may step to another weapon before the reward
    // arrives.
    const int index = weapon_;
    engine::Ref<TrainingRoom> self(this);
    Managers::AdsManager::Instance()->ShowRewardedVideo("unlock_weapon", [self, index] {
        auto* player = Managers::PlayerDataManager::Instance();
        auto& locks = player->WeaponsLocked;
        // An index beyond the saved list is ignored.
        if (static_cast<size_t>(index) < locks.size()) locks[static_cast<size_t>(index)] = false;
        player->SaveData();
        // The unlock is saved even if the room has been left. The fighter is given the weapon only
        // if the room is still there and still shows it.
        if (self && self->weapon_ == index) {
            self->SpawnPlayer();
            self->Refresh();
        }
    });
}

// ---- what the player reads ---------------------------------------------------------------

void TrainingRoom::BuildHud() {
    GameObject* root = GameObject::Create("TrainingCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::Transform* canvas = root->transform();
    engine::Ref<TrainingRoom> self(this);
    // Wraps a button's action so that it runs only while this room exists, and hands it the room
    // as a reference.
    auto onClick = [self](engine::UIButton* b, auto fn) {
        b->onClick.Subscribe([self, fn] {
            if (self) fn(*self);
        });
    };

    engine::UIImage* title = W::Image("TrainingTitle", canvas, TopLeft, {S::Margin + 190, -(S::Margin + 40)},
                                      {380, 80}, S::Chip, engine::UIShape::RoundedRect, 40);
    W::Label(title->transform(), "Training", 44, "training_title", true, S::Gold);

    // The weapon switcher, top centre.
    engine::RectTransform* switcher =
        W::Rect("WeaponSwitcher", canvas, TopCentre, {0, -(S::Margin + 60)}, {760, 120});
    W::Image("Back", switcher->transform(), Centre, {}, {560, 96}, S::Chip, engine::UIShape::RoundedRect, 40);
    weaponName_ =
        W::Label(W::Rect("Name", switcher->transform(), Centre, {}, {500, 80})->transform(), "", 44);
    onClick(UI::MenuWidgets::Arrow("PreviousWeapon", switcher->transform(), {-340, 0}, 96, -1),
            [](TrainingRoom& t) { t.NextWeapon(-1); });
    onClick(UI::MenuWidgets::Arrow("NextWeapon", switcher->transform(), {340, 0}, 96, 1),
            [](TrainingRoom& t) { t.NextWeapon(1); });
    engine::UIImage* locked = W::Image("LockedNote", canvas, TopCentre, {0, -(S::Margin + 200)}, {640, 140},
                                       {0.05f, 0.06f, 0.10f, 0.82f}, engine::UIShape::RoundedRect, 28);
    W::Label(W::Rect("Text", locked->transform(), Centre, {-120, 0}, {340, 70})->transform(), "Locked", 38,
             "training_locked", false, S::SubText);
    onClick(W::Button("UnlockButton", locked->transform(), Centre, {160, 0}, {260, 96}, S::Accent, "Unlock",
                      "players_unlock", 40),
            [](TrainingRoom& t) { t.Unlock(); });
    // Kept so that Refresh can show the note and its unlock button together, just for a locked
    // weapon.
    lockedNote_ = locked->gameObject();

    // The figures, top right.
    engine::UIImage* card = W::Image("Figures", canvas, TopRight, {-(S::Margin + 250), -(S::Margin + 150)},
                                     {500, 300}, S::Chip, engine::UIShape::RoundedRect, 32);
    engine::Transform* c = card->transform();
    W::Label(W::Rect("DpsLabel", c, Centre, {-60, 100}, {340, 56})->transform(), "Damage per second", 32,
             "training_dps", false, S::SubText);
    dps_ = W::Label(W::Rect("Dps", c, Centre, {180, 100}, {120, 56})->transform(), "0", 40);
    W::Label(W::Rect("TotalLabel", c, Centre, {-60, 30}, {340, 56})->transform(), "Total damage", 32,
             "training_total", false, S::SubText);
    total_Text_ = W::Label(W::Rect("Total", c, Centre, {180, 30}, {120, 56})->transform(), "0", 40);
    // Has no word key, like the dummy button below: Refresh chooses between two words for it by
    // the current state.
    reloadText_ = W::Label(W::Rect("ReloadLabel", c, Centre, {0, -45}, {440, 56})->transform(), "Super hit",
                           32, {}, false, S::SubText);
    W::Image("ReloadBack", c, Centre, {0, -105}, {ReloadWidth, 28}, S::Unlit, engine::UIShape::RoundedRect,
             14);
    // Same place and size as its track when full; Refresh changes its width and position.
    engine::UIImage* fill = W::Image("ReloadFill", c, Centre, {0, -105}, {ReloadWidth, 28}, S::Gold,
                                     engine::UIShape::RoundedRect, 14);
    reloadBar_ = fill->GetComponent<engine::RectTransform>();
    reloadFill_ = fill->gameObject();

    // The buttons, bottom right; the joystick, bottom left.
    engine::UIButton* dummy =
        W::Button("DummyButton", canvas, BottomRight, {-(S::Margin + 690), S::Margin + 56},
                  {440, S::ButtonHeight}, S::Primary, "Standing dummy", {}, 40);
    dummyButtonText_ = dummy->GetComponentInChildren<engine::UIText>();
    onClick(dummy, [](TrainingRoom& t) { t.SetHanging(!t.hanging()); });
    onClick(W::Button("ResetButton", canvas, BottomRight, {-(S::Margin + 345), S::Margin + 56},
                      {220, S::ButtonHeight}, S::Accent, "Reset", "training_reset", 44),
            [](TrainingRoom& t) { t.Reset(); });
    onClick(W::Button("MenuButton", canvas, BottomRight, {-(S::Margin + 110), S::Margin + 56},
                      {220, S::ButtonHeight}, S::Neutral, "Menu", "match_menu", 44),
            [](TrainingRoom&) { engine::SceneManager::LoadScene(GameScenes::MainMenu); });

    constexpr float Pad = 300;
    engine::UIImage* pad = W::Image("Joystick", canvas, BottomLeft, {S::Margin + 170, S::Margin + 170},
                                    {Pad, Pad}, {1, 1, 1, 0.10f}, engine::UIShape::Circle);
    // The pad has to receive the pointer for the stick to be dragged.
    pad->raycastTarget = true;
    engine::UIImage* knob = W::Image("Handle", pad->transform(), Centre, {}, {130, 130}, {1, 1, 1, 0.42f},
                                     engine::UIShape::Circle);
    auto* stick = pad->gameObject()->AddComponent<engine::Joystick>();
    stick->handle = knob->GetComponent<engine::RectTransform>();
    stick->keys = engine::JoystickKeys::Player1;
    joystick_ = stick;
}

// Writes the present state into the HUD. Each widget is tested before use, so one that is missing
// is passed over.
void TrainingRoom::Refresh() {
    const WeaponData* w = FighterServices::Weapon(weapon_);
    const bool locked = Locked(weapon_);
    if (weaponName_ && w) {
        const auto* words = Managers::LocalizationManager::Instance();
        auto name = words ? words->GetWord(UI::CatalogueWords::KeyFor("weapon", w->Name)) : std::nullopt;
        // A weapon without a translation is shown under its catalogue name.
        weaponName_->text = name ? *name : w->Name;
        weaponName_->color = locked ? S::SubText : S::Text;
    }
    if (lockedNote_) lockedNote_->SetActive(locked);
    char text[32];
    if (dps_) {
        std::snprintf(text, sizeof text, "%.0f", damagePerSecond());
        dps_->text = text;
    }
    if (total_Text_) {
        std::snprintf(text, sizeof text, "%.0f", total_);
        total_Text_->text = text;
    }
    // The button names what a press would bring, not what is there now: while the dummy hangs it
    // offers the standing one.
    if (dummyButtonText_)
        dummyButtonText_->text = hanging_ ? Word("training_standing", "Standing dummy")
                                          : Word("training_hanging", "Hanging dummy");
    // The super hit's reload, of the weapon in the fighter's hand.
    float share = 0;
    bool ready = false;
    // Read from the hand and not from weapon_, as the two differ while a locked weapon is on show.
    // With no fighter, or nothing in the hand that is a Weapon, the share stays 0.
    if (player_)
        if (const auto* held = dynamic_cast<const Weapon*>(player_->rightWeapon.get())) {
            // A weapon with no reload time counts as ready, which also avoids dividing by zero.
            share = held->superHitReloadingTime > 0
                        ? std::clamp(held->superHitTimer / held->superHitReloadingTime, 0.0f, 1.0f)
                        : 1.0f;
            ready = share >= 1;
        }
    if (reloadBar_) {
        // The bar is placed by its centre, so it must move as it grows to keep its left end still.
        // At a share of 0.25 it is 105 wide and centred on -210 + 52.5 = -157.5, which puts the
        // left end at -210.
        reloadBar_->sizeDelta = {ReloadWidth * share, 28};
        reloadBar_->anchoredPosition = {-ReloadWidth / 2 + ReloadWidth * share / 2, -105};
    }
    if (reloadFill_) reloadFill_->SetActive(share > 0);
    if (reloadText_)
        reloadText_->text =
            ready ? Word("training_ready", "Super hit ready") : Word("training_reload", "Super hit");
}

}  // namespace MyGame
