/*
 * Steers a Stickman by writing its hAxis and vAxis each frame. Update picks one behaviour: fight a
 * foe in range, else follow the sorted route, else walk to the finish. Walk does the steering
 * towards route points and the finish, and asks for a jump when the way is blocked, drops away or
 * brings no headway. A jump is a timer, jumpHold_, which Update turns into a raised stick at the
 * end of the frame, over the vAxis the behaviour chose. step_ is untouched by a fight, so the
 * route resumes at the same point.
 */
#include "game/match/CampaignAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/hud/BoostersPanel.h"
#include "game/hud/ConfirmBoosterPanel.h"
#include "game/hud/UIManager.h"
#include "game/level_objects/ButtonTrigger.h"
#include "game/level_objects/Finish.h"
#include "game/level_objects/MovingObject.h"
#include "game/level_objects/RoutePoint.h"
#include "game/match/GameLogicManager.h"
#include "game/services/RewardedAdScreen.h"

SR_REGISTER_COMPONENT(MyGame::CampaignAutopilot);

namespace MyGame {

using engine::Physics2D;
using engine::Vector2;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Must stay above the vertical stick that Walk and Fight use (at most 0.45), so that a held jump
// wins the max at the end of Update.
constexpr float kJumpAxis = 0.8f;

// What the fighter can stand on or bump into: everything but fighters, weapons and the drawn lines.
int GroundMask() {
    // Built on the first call and kept, so the layer names must be set up by then.
    static const int mask =
        ~engine::LayerMask::GetMask({"Player", "Enemy", "PlayerWeapon", "EnemyWeapon", "PlayerGrenade",
                                     "EnemyGrenade", "DeadStickman", "Line", "HintLine"}) &
        Physics2D::DefaultRaycastLayers;
    return mask;
}

bool Hazard(const engine::Collider2D* c) {
    return c->CompareTag("Spikes") || c->CompareTag("Water") || c->CompareTag("Fire") || c->CompareTag("Saw");
}

Vector2 Center(const Stickman* s) {
    return s->Center ? Vector2(s->Center->transform()->position()) : Vector2(s->transform()->position());
}

float FeetY(const Stickman* s) {
    // With both feet set the lower one counts; with neither, a point 1.5 below the root stands in.
    float y = s->transform()->position().y - 1.5f;
    if (s->leftFoot) y = s->leftFoot->transform()->position().y;
    if (s->rightFoot) y = std::min(y, s->rightFoot->transform()->position().y);
    return y;
}

}  // namespace

void CampaignAutopilot::Start() {
    self_ = GetComponent<Stickman>();
    route_.clear();
    for (RoutePoint* p : engine::FindObjectsOfType<RoutePoint>()) route_.emplace_back(p);
    // Stable, so points with equal order keep the sequence in which they were found.
    std::stable_sort(route_.begin(), route_.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    step_ = 0;
    bestDistance_ = INFINITY;
}

Stickman* CampaignAutopilot::NearestFoe(Vector2 me) const {
    fighters_.clear();
    engine::FindObjectsOfType(fighters_);
    Stickman* best = nullptr;
    // Starting from engageRange lets one comparison do both jobs: at the default of 7, a foe at
    // 7.0 is ignored, and of two at 5 and 6 the nearer wins.
    float bestDistance = engageRange;
    for (Stickman* s : fighters_) {
        if (s == self_.get() || !s->IsAlive() || !s->CompareTag("Enemy")) continue;
        const float d = Vector2::Distance(me, Center(s));
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void CampaignAutopilot::Jump() {
    // Only from the ground: a stick held up in the air would jump again the moment a foot lands.
    const Ragdoll* r = self_->ragdoll();
    // A hold already running is left alone, so an ordinary jump cannot cut short the long hold for
    // a super jump.
    if (jumpHold_ <= 0 && (!r || r->leftFootOnGround || r->rightFootOnGround)) jumpHold_ = jumpSeconds;
}

bool CampaignAutopilot::BlockedAhead(Vector2 me, float dir) const {
    const Vector2 from{me.x, FeetY(self_.get()) + 0.45f};
    const auto hit = Physics2D::Raycast(from, {dir, 0}, 1.6f, GroundMask());
    // Tells walls from slopes, with the cut near 45 degrees: a 30 degree slope has a normal.x of
    // 0.5 and is walked up, an upright wall has 1 and counts as blocked.
    return hit && std::fabs(hit.normal.x) > 0.7f;
}

bool CampaignAutopilot::GapAhead(Vector2 me, float dir) const {
    // The ray starts 0.6 above the feet and is 3.0 long, so ground up to 2.4 below the feet still
    // counts as floor.
    const Vector2 from{me.x + dir * 1.4f, FeetY(self_.get()) + 0.6f};
    const bool triggers = Physics2D::queriesHitTriggers();
    // Hazards may be trigger colliders, so triggers must be hit here. The setting is shared with
    // other queries, hence the old value is put back straight after the cast.
    Physics2D::setQueriesHitTriggers(true);
    const auto hit = Physics2D::Raycast(from, Vector2::down(), 3.0f, GroundMask());
    Physics2D::setQueriesHitTriggers(triggers);
    return !hit || Hazard(hit.collider);
}

bool CampaignAutopilot::Walk(float goalX, Vector2 me, float slack, bool leap) {
    Stickman* s = self_.get();
    const float dx = goalX - me.x;
    // On arrival the axes are left as they were; a caller that wants the fighter to stand still
    // must zero them.
    if (std::fabs(dx) < slack) return false;
    const float dir = dx > 0 ? 1.0f : -1.0f;
    // A goal that shifts by no more than 0.5 counts as the same one, so a slightly moving target
    // does not keep restarting the stuck timer.
    if (std::fabs(goalX - goal_) > 0.5f) {
        goal_ = goalX;
        bestDistance_ = INFINITY;
        sinceHeadway_ = 0;
    }
    s->hAxis = dir;
    s->vAxis = 0.15f;
    if (!leap) return true;
    if (BlockedAhead(me, dir) || GapAhead(me, dir)) Jump();
    // No headway for a while (a lip, a crate, a slope too steep): jump; after a few jumps that
    // did not help, hold on for the super jump.
    if (std::fabs(dx) < bestDistance_ - 0.3f) {
        bestDistance_ = std::fabs(dx);
        sinceHeadway_ = 0;
        stuckJumps_ = 0;
    } else if ((sinceHeadway_ += engine::Time::deltaTime()) > stuckSeconds) {
        // Restarting at half makes the retries quicker: with the default 1.5 seconds, jumps come
        // after about 1.5 and 2.25 seconds, and the third try, at 3.0, is the long hold.
        sinceHeadway_ = 0.5f * stuckSeconds;
        if (++stuckJumps_ >= 3) {
            stuckJumps_ = 0;
            // Set directly and not through Jump, so neither the ground test nor a running short
            // hold prevents it.
            jumpHold_ = std::max(jumpHold_, s->TimeToSuperJump + 0.1f);
        } else {
            Jump();
        }
    }
    return true;
}

// Returns true while a point steers the fighter, false once the route is used up. Finished or
// unusable points are passed over within the same call.
bool CampaignAutopilot::FollowRoute(Vector2 me) {
    Stickman* s = self_.get();
    while (step_ < static_cast<int>(route_.size())) {
        RoutePoint* p = route_[static_cast<size_t>(step_)].get();
        const auto next = [&] {
            ++step_;
            // Without this the small best distance of the last point would make the walk to the
            // next one look stuck.
            bestDistance_ = INFINITY;
            sinceHeadway_ = 0;
        };
        if (!p) {
            next();
            continue;
        }
        const Vector2 at = p->transform()->position();
        if (p->action == "press") {
            auto* button = p->target ? p->target->GetComponent<Objects::ButtonTrigger>() : nullptr;
            // The point is done when the button reports itself activated, not on arrival; until
            // then the fighter waits at its x.
            if (!button || button->activated) {
                next();
                continue;
            }
            const float x = button->transform()->position().x;
            if (!Walk(x, me, 0.2f)) s->hAxis = 0;
            return true;
        }
        if (p->action == "ride") {
            auto* mover = p->target ? p->target->GetComponent<MovingObject>() : nullptr;
            // The mover's first point is where to board and its last where to get off, so both
            // must exist.
            if (!mover || mover->points.empty() || !mover->points.front() || !mover->points.back()) {
                next();
                continue;
            }
            const Vector2 board = mover->points.front()->transform()->position();
            const Vector2 alight = mover->points.back()->transform()->position();
            const Vector2 deck = mover->transform()->position();
            const bool aboard = std::fabs(me.x - deck.x) < 1.2f && me.y > deck.y;
            if (aboard) {
                riding_ = true;
                // Drops a jump still being held, which could carry the fighter off the deck.
                jumpHold_ = 0;
                if (Vector2::Distance(deck, alight) < 0.4f) {
                    riding_ = false;
                    next();
                    continue;
                }
                // Stay over the middle of the deck.
                const float off = deck.x - me.x;
                // Within 0.3 of the middle the stick rests; beyond that it follows the offset up
                // to 0.6, so 0.5 off gives 0.5 and 1.1 off gives 0.6.
                s->hAxis = std::fabs(off) > 0.3f ? std::clamp(off, -0.6f, 0.6f) : 0.0f;
                s->vAxis = 0;
                return true;
            }
            if (riding_ && me.y < deck.y) riding_ = false;  // fell off: board again
            // Wait beside the boarding place until the deck is there, then step on.
            const float side = board.x > me.x ? -1.0f : 1.0f;
            if (Vector2::Distance(deck, board) < 1.0f) {
                // Step on: a jump would carry the fighter far over the deck.
                Walk(deck.x, me, 0.1f, false);
            } else if (!Walk(board.x + side * 2.0f, me, 0.3f)) {
                s->hAxis = 0;
                s->vAxis = 0;
            }
            return true;
        }
        if (!Walk(at.x, me, 0.8f)) {
            next();
            continue;
        }
        return true;
    }
    return false;
}

void CampaignAutopilot::Fight(Stickman* foe, Vector2 me) {
    Stickman* s = self_.get();
    const Vector2 d = Center(foe) - me;
    const float dir = d.x >= 0 ? 1.0f : -1.0f;
    const float aim = std::atan2(d.y, d.x);
    // Only the horizontal distance counts, so a foe straight overhead is swung at, not approached.
    if (std::fabs(d.x) > reach) {
        s->hAxis = std::cos(aim);
        s->vAxis = std::clamp(std::sin(aim), -0.45f, 0.45f);
        if (BlockedAhead(me, dir)) Jump();
        return;
    }
    // One sweepPeriod is a full turn of the phase at any frame rate. With the defaults, 0.125
    // seconds from phase 0 is a quarter turn, and the stick points 1.5 radians off the foe.
    phase_ += engine::Time::deltaTime() * kTwoPi / sweepPeriod;
    const float a = aim + sweepAngle * std::sin(phase_);
    s->hAxis = std::cos(a);
    s->vAxis = std::clamp(std::sin(a), -0.6f, 0.45f);
    s->UseSuperHit();
}

void CampaignAutopilot::AskForHealth() {
    Stickman* s = self_.get();
    // An advert in a window waits for its "Collect" button once it has run.
    if (healthAsked_ > 0)
        if (auto* ad = engine::FindObjectOfType<RewardedAdScreen>();
            ad && ad->WatchedToEnd() && !ad->IsFinished())
            ad->Close();
    // One request at a time: the next only once the last one has healed.
    if (s->CurrentHealth() > healthBoosterBelow) waitingForHealth_ = false;
    // With the defaults, falling to 30 asks once; healing above 35 clears the wait, a second fall
    // asks again, and a third is refused.
    if (waitingForHealth_ || healthAsked_ >= healthBoosters || s->CurrentHealth() > healthBoosterBelow)
        return;
    // Through the buttons a person presses: the heart of the boosters window, then the advert.
    auto* ui = ServiceLocator::GetService<Managers::UIManager>(false);
    if (!ui || !ui->BoostersPanel || !ui->BoostersPanel->IsOn() || !ui->ConfirmBoosterPanel) return;
    auto* boosters = ui->BoostersPanel->GetComponentInChildren<UI::Panels::BoostersPanel>(true);
    auto* confirm = ui->ConfirmBoosterPanel->GetComponentInChildren<UI::Panels::ConfirmBoosterPanel>(true);
    if (!boosters || !confirm) return;
    // Counted only after both panels are found, so a frame without them uses up no request.
    ++healthAsked_;
    waitingForHealth_ = true;
    boosters->OnBoosterButtonClick(static_cast<int>(Managers::GameLogicManager::BoosterType::Health));
    confirm->OnWatchAdClick();
}

void CampaignAutopilot::Update() {
    Stickman* s = self_.get();
    if (!s || !s->IsAlive()) return;
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
        level && level->Completed()) {
        s->hAxis = s->vAxis = 0;
        return;
    }
    // Frozen for the count-down: nothing to do yet.
    if (s->stickBody && s->stickBody->isKinematic()) return;
    AskForHealth();
    const Vector2 me = Center(s);
    // Counted down before the decisions, so a jump asked for in this frame keeps its full time.
    jumpHold_ -= engine::Time::deltaTime();
    if (Stickman* foe = NearestFoe(me)) {
        Fight(foe, me);
    } else if (!FollowRoute(me)) {
        auto* finish = engine::FindObjectOfType<Finish>();
        if (finish) Walk(finish->transform()->position().x, me, 0.05f);
    }
    // Has to come last, because Walk, Fight and the ride write vAxis anew and would wipe out a
    // held jump.
    if (jumpHold_ > 0) s->vAxis = std::max(s->vAxis, kJumpAxis);
}

void CampaignAutopilot::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, engageRange);
    SR_FIELD(v, reach);
    SR_FIELD(v, sweepPeriod);
    SR_FIELD(v, sweepAngle);
    SR_FIELD(v, stuckSeconds);
    SR_FIELD(v, jumpSeconds);
    SR_FIELD(v, healthBoosterBelow);
    SR_FIELD(v, healthBoosters);
}

}  // namespace MyGame
