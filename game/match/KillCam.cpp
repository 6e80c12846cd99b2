#include "game/match/KillCam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "game/fighter/Stickman.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/match/MatchReplay.h"
#include "game/weapon_slot/WeaponSlot.h"

SR_REGISTER_COMPONENT(MyGame::KillCam);

namespace MyGame {

using engine::Vector2;

namespace {
KillCam* current = nullptr;
}

KillCam* KillCam::Current() {
    return current;
}

void KillCam::Awake() {
    current = this;
    // Everything the ring needs, once: capturing never allocates.
    parts_.reserve(kParts);
    seen_.reserve(kParts);
    poses_.resize(static_cast<size_t>(kFrames) * kParts);
    fighters_.reserve(16);
    // Frames that are drawn are kept (headless runs draw none, so never show one).
    if (auto* render = engine::RenderSystem::Current()) {
        render->AddOverlay(this);
        overlayAdded_ = true;
    }
}

void KillCam::OnDestroy() {
    then_ = nullptr;  // the scene goes: no result panel to show any more
    Finish();
    if (overlayAdded_)
        if (auto* render = engine::RenderSystem::Current()) render->RemoveOverlay(this);
    if (current == this) current = nullptr;
}

// ---- keeping the drawn poses -------------------------------------------------------------

void KillCam::DrawOverlay(engine::RenderBackend&) {
    // The frame has just been drawn: the transforms are the poses it showed.
    if (state_ != State::Showing) Capture();
    // Driven by the drawing, not the game's frames: a replay held at its end still shows it.
    Advance();
}

int KillCam::PartIndex(engine::Renderer* r) {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].get() == r) return static_cast<int>(i);
    if (parts_.size() >= static_cast<size_t>(kParts)) {
        // A part gone since frees its place for a newcomer.
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!parts_[i]) {
                parts_[i] = r;
                return static_cast<int>(i);
            }
        return -1;
    }
    parts_.emplace_back(r);
    return static_cast<int>(parts_.size()) - 1;
}

void KillCam::Collect(engine::Transform* t) {
    if (!t || !t->gameObject()->activeInHierarchy() || seen_.size() >= static_cast<size_t>(kParts)) return;
    // Every renderer of the part: a limb is a fill and an outline on one object.
    for (const auto& owned : t->gameObject()->components()) {
        auto* r = dynamic_cast<engine::Renderer*>(owned.get());
        if (!r || !r->isActiveAndEnabled() || seen_.size() >= static_cast<size_t>(kParts)) continue;
        if (std::find(seen_.begin(), seen_.end(), r) == seen_.end()) seen_.push_back(r);
    }
    for (engine::Transform* c : t->children()) Collect(c);
}

void KillCam::Capture() {
    // Fighters keep their place in the table for the match, also once fallen.
    static std::vector<Stickman*> found;
    found.clear();
    engine::FindObjectsOfType(found);
    for (Stickman* s : found) {
        const bool known = std::any_of(fighters_.begin(), fighters_.end(),
                                       [s](const engine::Ref<Stickman>& r) { return r.get() == s; });
        if (!known && fighters_.size() < static_cast<size_t>(kFighters)) fighters_.emplace_back(s);
    }
    seen_.clear();
    Frame& f = frames_[static_cast<size_t>(next_)];
    const Frame& before = frames_[static_cast<size_t>((next_ - 1 + kFrames) % kFrames)];
    f.time = engine::Time::unscaledTime();
    f.fighterCount = static_cast<int>(fighters_.size());
    for (size_t slot = 0; slot < fighters_.size(); ++slot) {
        Stickman* s = fighters_[slot].get();
        // One gone from the scene stays where it was last drawn.
        f.fighters[slot] = static_cast<int>(slot) < before.fighterCount ? before.fighters[slot] : Vector2{};
        if (!s || !s->gameObject()->activeInHierarchy()) continue;
        const size_t from = seen_.size();
        Collect(s->transform());
        // Where the fighter is drawn: the middle of its parts (the root may stay behind when
        // the body falls apart).
        Vector2 sum;
        for (size_t i = from; i < seen_.size(); ++i) {
            const engine::Affine2D& m = seen_[i]->DrawnLocalToWorld();
            sum += Vector2{m.tx, m.ty};
        }
        const engine::Vector3 p = s->transform()->position();
        f.fighters[slot] =
            seen_.size() > from ? sum / static_cast<float>(seen_.size() - from) : Vector2{p.x, p.y};
        for (WeaponSlot* w : {s->leftWeapon.get(), s->rightWeapon.get()})
            if (w && w->transform()->root() != s->transform()->root()) Collect(w->transform());
    }
    Pose* out = &poses_[static_cast<size_t>(next_) * kParts];
    int n = 0;
    for (engine::Renderer* r : seen_) {
        const int index = PartIndex(r);
        if (index < 0) continue;
        out[n].part = static_cast<uint16_t>(index);
        out[n].world = r->DrawnLocalToWorld();
        ++n;
    }
    f.poses = n;
    next_ = (next_ + 1) % kFrames;
    kept_ = std::min(kept_ + 1, kFrames);
}

// ---- showing them again ------------------------------------------------------------------

bool KillCam::Begin(Stickman* fallen, std::function<void()> then) {
    if (!overlayAdded_ || kept_ < 10 || state_ != State::Recording) return false;
    then_ = std::move(then);
    fallen_ = fallen;
    MakeNote();
    deathTime_ = engine::Time::unscaledTime();
    state_ = State::Waiting;
    return true;
}

int KillCam::FrameAt(double time) const {
    int best = -1;
    double bestTime = -1e300;
    for (int k = 0; k < kept_; ++k) {
        const int slot = (next_ - 1 - k + kFrames) % kFrames;
        const double t = frames_[static_cast<size_t>(slot)].time;
        if (t <= time && t > bestTime) {
            best = slot;
            bestTime = t;
        }
    }
    if (best < 0 && kept_ > 0) best = (next_ - kept_ + kFrames) % kFrames;  // before the oldest
    return best;
}

float KillCam::shownBeforeDeath() const {
    return static_cast<float>(deathTime_ - shown_);
}

bool KillCam::AnyPress() const {
    using engine::Input;
    for (int k = 1; k < engine::kKeyCount; ++k)
        if (Input::GetKeyDown(static_cast<engine::Key>(k))) return true;
    for (int pad = 0; pad < 2; ++pad)
        for (int b = 0; b < engine::kGamepadButtonCount; ++b)
            if (Input::GetGamepadButtonDown(pad, static_cast<engine::GamepadButton>(b))) return true;
    return Input::GetPointerDown() || Input::GetMouseButtonDown(engine::MouseButton::Right);
}

void KillCam::Advance() {
    if (state_ == State::Recording) return;
    const double now = engine::Time::unscaledTime();
    if (state_ == State::Waiting) {
        // The blow and the fall right after it are kept too.
        if (now - deathTime_ < kAfter) return;
        state_ = State::Showing;
        held_ = !(MatchReplay::Current() && MatchReplay::Current()->playingBack());
        showFrom_ = now;
        shown_ = deathTime_ - kSeconds;
        // The two to frame: the fallen fighter and the nearest other, found in the last frame.
        const int last = (next_ - 1 + kFrames) % kFrames;
        const Frame& f = frames_[static_cast<size_t>(last)];
        fallenIndex_ = otherIndex_ = -1;
        for (int i = 0; i < static_cast<int>(fighters_.size()) && i < f.fighterCount; ++i)
            if (fighters_[static_cast<size_t>(i)].get() == fallen_.get()) fallenIndex_ = i;
        float nearest = 1e30f;
        for (int i = 0; i < f.fighterCount; ++i) {
            if (i == fallenIndex_ || fallenIndex_ < 0) continue;
            const float d = (f.fighters[i] - f.fighters[fallenIndex_]).magnitude();
            if (d < nearest) {
                nearest = d;
                otherIndex_ = i;
            }
        }
        camera_ = engine::Camera::main();
        if (note_) note_->SetActive(true);
        return;  // the press that may have caused the death is not a skip
    }
    if (AnyPress()) {
        Finish();
        return;
    }
    shown_ = deathTime_ - kSeconds + (now - showFrom_) * kSlowMotion;
    if (shown_ > deathTime_ + kAfter) {
        Finish();
        return;
    }
    const int slot = FrameAt(shown_);
    if (slot >= 0) Show(frames_[static_cast<size_t>(slot)], slot);
    // The decided match stands still meanwhile, so that what is shown is still there to draw
    // (a fallen fighter's parts are cleared away a few seconds after the fall). Set after the
    // frame's updates, it holds the next frame; a recording keeps it as the frame's time scale.
    // A replay is held by its controls instead: its frames must stay the recorded ones.
    if (held_) engine::Time::setTimeScale(0);
}

void KillCam::Show(const Frame& f, int slot) {
    for (const auto& part : parts_)
        if (part) part->ClearDrawnPose();
    const Pose* poses = &poses_[static_cast<size_t>(slot) * kParts];
    for (int i = 0; i < f.poses; ++i)
        if (engine::Renderer* r = parts_[poses[i].part].get()) r->SetDrawnPose(poses[i].world);
    // Close on the two: their middle, tall enough for both and a margin.
    Vector2 a = fallenIndex_ >= 0 && fallenIndex_ < f.fighterCount ? f.fighters[fallenIndex_] : Vector2{};
    Vector2 b = otherIndex_ >= 0 && otherIndex_ < f.fighterCount ? f.fighters[otherIndex_] : a;
    // A little below their middle: the ground they stand on is in the picture.
    const Vector2 centre = (a + b) * 0.5f - Vector2{0, 0.6f};
    const float size = std::clamp(
        std::max(std::fabs(a.y - b.y), std::fabs(a.x - b.x) * 9.0f / 16.0f) * 0.5f + 2.2f, 3.0f, 10.0f);
    // Eased towards the goal so the framing glides with the fighters.
    const bool first = viewSize_ <= 0;
    viewCentre_ = first ? centre : viewCentre_ + (centre - viewCentre_) * 0.15f;
    viewSize_ = first ? size : viewSize_ + (size - viewSize_) * 0.15f;
    if (camera_) camera_->SetDrawnView(viewCentre_, viewSize_);
}

// The note is made when first needed, never at the scene's start: code that looks for the
// match's canvas must find the match's own.
void KillCam::MakeNote() {
    if (!note_) {
        engine::GameObject* root = engine::GameObject::Create("KillCamCanvas");
        root->AddComponent<engine::Canvas>()->sortingOrder = 25;
        engine::UIImage* chip =
            UI::HudWidgets::Image("KillCamNote", root->transform(), {0.5f, 1}, {0, -200}, {760, 90},
                                  UI::HudStyle::Chip, engine::UIShape::RoundedRect, 40);
        UI::HudWidgets::Label(chip->transform(), "Any key skips", 44, "killcam_skip", true,
                              UI::HudStyle::Gold);
        note_ = root;
        root->SetActive(false);
    }
}

void KillCam::Finish() {
    if (state_ == State::Recording) return;
    state_ = State::Recording;
    kept_ = 0;  // the match is decided: what follows is never shown again
    for (const auto& part : parts_)
        if (part) part->ClearDrawnPose();
    if (camera_) camera_->ClearDrawnView();
    if (note_) note_->SetActive(false);
    if (held_) engine::Time::setTimeScale(1);
    held_ = false;
    viewSize_ = 0;
    auto then = std::move(then_);
    then_ = nullptr;
    if (then) then();
}

}  // namespace MyGame
