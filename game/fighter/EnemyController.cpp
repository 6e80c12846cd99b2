/*
 * Steers a computer-controlled fighter through the same axes and super moves its Stickman offers.
 * Start gathers the targets and starts AIBehaviour, which loops over Decide, Act and pauses that
 * shorten as AILevel rises. Decide picks the nearest target, probes for water and obstacles, and
 * leaves its wish in hTargetAxis and vTargetAxis; Act then tweens the Stickman's real axes towards
 * those values. The tween handles are kept so that OnDestroy can cancel callbacks that hold this.
 */
#include "game/fighter/EnemyController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::EnemyController);

namespace MyGame {

using engine::Random;
using engine::Vector2;
namespace Wait = engine::Wait;

namespace {
constexpr float kWaterLookAhead = 6;
constexpr float kWaterRayLength = 30;
constexpr float kObstacleRayStart = 2;
constexpr float kObstacleRayLength = 6;

// A ray that hit nothing counts as no match, so the collider is read only on a hit.
bool HitTagged(const engine::RaycastHit2D& hit, std::initializer_list<std::string_view> tags) {
    if (!hit) return false;
    for (std::string_view t : tags)
        if (hit.collider->CompareTag(t)) return true;
    return false;
}
}  // namespace

void EnemyController::Start() {
    stickman = GetComponent<Stickman>();
    active = stickman ? stickman->Active : false;
    potentialTargets.clear();
    // Takes in the fighters present now; one that appears later has to come through AddTarget.
    for (Stickman* s : engine::FindObjectsOfType<Stickman>())
        if (s != stickman.get() && s->CompareTag(targetTag)) potentialTargets.emplace_back(s);
    axisTweens_.reserve(32);  // level 10 keeps about a dozen running
    // The routine opens with a wait, so the level and levelManager set below are in place before
    // its first Decide.
    StartRoutine(AIBehaviour());
    // The match settings are looked up, never created: a scene without them keeps its level.
    if (auto* settings = engine::FindObjectOfType<Managers::GameDataManager>();
        settings && settings->RandomAILevel && !keepsLevel)
        AILevel = Random::Range(1, 11);
    if (AILevel < 1) {
        engine::Log::Warning("EnemyController on '" + gameObject()->name() + "': AILevel " +
                             std::to_string(AILevel) + " is below 1; using 1");
        AILevel = 1;
    }
    levelManager = ServiceLocator::GetService<Managers::LevelManager>(false);
}

// Applies the same tests as Start and ignores a fighter already listed, so repeated calls are
// harmless.
void EnemyController::AddTarget(Stickman* s) {
    if (!s || s == stickman.get() || !s->CompareTag(targetTag)) return;
    for (const auto& t : potentialTargets)
        if (t.get() == s) return;
    potentialTargets.emplace_back(s);
}

// The pauses divide by this value; the clamp keeps an AILevel lowered to 0 after Start from
// dividing by zero.
float EnemyController::Level() const {
    return static_cast<float>(std::max(1, AILevel));
}

// With maxDelay 2 and level 4 the pause lies between 0.15 and 0.2 s.
float EnemyController::ShortPause() const {
    return Random::Range(0.3f, 0.4f) * maxDelay / Level();
}

engine::Routine EnemyController::AIBehaviour() {
    co_await Wait::Seconds(maxDelay);
    while (true) {
        const Outcome outcome = Decide();
        if (outcome == Outcome::Act) Act();
        co_await Wait::Seconds(ShortPause());
        // At close range the fighter does not act at once: it picks loose axes, holds them through
        // a random wait, and only then applies them with Act. With maxDelay 2 and level 4 that
        // wait is 0.15 to 2 s.
        if (outcome == Outcome::Dodge) {
            PickDodgeAxes();
            co_await Wait::Seconds(Random::Range(0.3f, 4.0f) * maxDelay / Level());
            Act();
            co_await Wait::Seconds(ShortPause());
        }
    }
}

void EnemyController::FindTarget() {
    // With no live candidate the distance stays infinite and target keeps its earlier value.
    minTargetDistance = std::numeric_limits<float>::infinity();
    const Vector2 own = transform()->position();
    for (const auto& candidate : potentialTargets) {
        if (!candidate) continue;  // destroyed after its death
        const float d = Vector2::Distance(own, candidate->transform()->position());
        if (d < minTargetDistance) {
            minTargetDistance = d;
            target = candidate->gameObject();
        }
        // Any candidate in range wakes a dormant fighter, not just the nearest. Its body stops
        // being kinematic so that physics moves it again.
        if (stickman && !stickman->Active && d < distanceToActivate) {
            if (auto* body = GetComponent<engine::Rigidbody2D>()) body->setIsKinematic(false);
            stickman->Active = true;
            active = true;
        }
    }
    distance = minTargetDistance;
}

Vector2 EnemyController::AimOrigin() const {
    // A template without a Center aims from the fighter's own position.
    if (stickman && stickman->Center) return stickman->Center->transform()->position();
    return transform()->position();
}

EnemyController::Outcome EnemyController::Decide() {
    ++decisionCount_;
    // Done before FindTarget, which turns active back on only when it wakes a fighter whose own
    // Active is false.
    if (levelManager && levelManager->Completed()) active = false;
    FindTarget();
    if (!active || !target) return Outcome::Pause;

    const Vector2 origin = AimOrigin();
    const Vector2 v = Vector2(target->transform()->position()) - origin;
    // The vertical offset counts half. A target 3 to the right and 1 below gives dir (3, -0.5), a
    // horizontal axis of 1 and a vertical axis of -0.5.
    dir = {v.x, 0.5f * v.y};
    hTargetAxis = std::clamp(v.x, -1.0f, 1.0f);
    vTargetAxis = std::clamp(0.5f * v.y, -1.0f, 1.0f);
    const float s = engine::Mathf::Sign(hTargetAxis);

    // Water below the point ahead: jump forward at half speed.
    rayStartpoint = origin + Vector2(kWaterLookAhead * s, 0);
    // Tested before the obstacle ray, so with both ahead the forward jump over water wins.
    if (HitTagged(engine::Physics2D::Raycast(rayStartpoint, Vector2::down(), kWaterRayLength), {"Water"})) {
        vTargetAxis = kJumpAxis;
        hTargetAxis = s * 0.5f;
        return Outcome::Act;
    }

    // A wall or spikes ahead: stop and jump straight up. Standing still (no direction) looks
    // nowhere, so it sees nothing.
    rayStartpoint = origin + Vector2(kObstacleRayStart * s, 0);
    if (hTargetAxis != 0 &&
        HitTagged(engine::Physics2D::Raycast(rayStartpoint, Vector2(hTargetAxis, 0).normalized(),
                                             kObstacleRayLength),
                  {"CanJump", "Spikes"})) {
        hTargetAxis = 0;
        vTargetAxis = kJumpAxis;
        return Outcome::Act;
    }
    // Dodge makes AIBehaviour replace the axes just computed; Act uses them as they are.
    return distance < kCloseRange ? Outcome::Dodge : Outcome::Act;
}

void EnemyController::PickDodgeAxes() {
    vTargetAxis = Random::Range(-0.5f, 0.6f);
    // The sign points to the target, so the result runs from 0.6 towards it to 0.1 away from it.
    hTargetAxis = engine::Mathf::Sign(hTargetAxis) * Random::Range(-0.1f, 0.6f);
}

// Keeps the list down to running tweens; otherwise it would grow by two with each steering action.
void EnemyController::DropFinishedAxisTweens(const engine::TweenSystem& tweens) {
    std::erase_if(axisTweens_, [&tweens](const engine::TweenHandle& t) { return !tweens.IsTweening(t); });
}

// Needs a stickman, which Act has checked. The duration does not shrink with the level, while the
// pauses do: from level 2 up a new tween can start before the last one has ended, hence a list of
// handles and not one per axis.
void EnemyController::TweenAxis(bool horizontal, float to) {
    const float seconds = maxDelay * Random::Range(0.2f, 0.25f);
    // The callbacks capture only `this` (they fit the small-function buffer: no allocation per
    // action); OnDestroy cancels them before this controller goes.
    engine::TweenHandle tween;
    if (horizontal)
        tween = engine::Tween::Value(stickman->hAxis, to, seconds, [this](float v) {
            if (stickman) stickman->hAxis = v;
        });
    else
        tween = engine::Tween::Value(stickman->vAxis, to, seconds, [this](float v) {
            if (stickman) stickman->vAxis = v;
        });
    axisTweens_.push_back(tween);
}

void EnemyController::Act() {
    if (!stickman) return;
    // A tween that animates the fighter itself (a super hit's dash, say) has the say; the axis
    // tweens are free-standing and never block this themselves.
    engine::TweenSystem& tweens = engine::Tween::System();
    if (!tweens.IsAnimating(gameObject())) {
        DropFinishedAxisTweens(tweens);
        TweenAxis(true, hTargetAxis);
        TweenAxis(false, vTargetAxis);
    }
    // Reads the live axis, which the tweens move over time, and not vTargetAxis, so the jump may
    // come on a later Act than the one that asked for it.
    if (stickman->vAxis > 0.5f) stickman->SuperJump();
    // Tried on every Act, even when a running animation kept the axes from being steered.
    stickman->UseSuperHit();
}

void EnemyController::OnDestroy() {
    for (const engine::TweenHandle& t : axisTweens_) engine::Tween::Cancel(t);
    axisTweens_.clear();
}

void EnemyController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, AILevel);
    SR_FIELD(v, maxDelay);
    SR_FIELD(v, distanceToActivate);
    SR_FIELD(v, targetTag);
    SR_FIELD(v, keepsLevel);
    SR_FIELD(v, stickman);
    SR_FIELD(v, potentialTargets);
    SR_FIELD(v, target);
    SR_FIELD(v, dir);
    SR_FIELD(v, rayStartpoint);
    SR_FIELD(v, hTargetAxis);
    SR_FIELD(v, vTargetAxis);
    SR_FIELD(v, distance);
    SR_FIELD(v, minTargetDistance);
    SR_FIELD(v, active);
    SR_FIELD(v, levelManager);
}

}  // namespace MyGame
