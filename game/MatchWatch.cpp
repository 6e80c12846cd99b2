/*
 * Builds a match report by polling the scene after each frame and listening to fighters' events in
 * between. Update enlists newcomers, which subscribes to their damage and death events, then
 * samples every enlisted fighter and checks the living ones against the level's bounds. Event
 * handlers write hits and deaths straight into the shared report, while motion figures gather in
 * the watched entries until Finish turns them into averages and shares. Finish therefore belongs
 * after the last Update.
 */
#include "game/MatchWatch.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/LevelBounds.h"
#include "game/match/GameLogicManager.h"

namespace MyGame {

using nlohmann::json;

namespace {
// Frames after a jump request or a hit that do not count as calm, and after them any flight
// they started: the fighter is calm again once a foot is back on walkable ground.
constexpr int kAfterJump = 60;
constexpr int kAfterHit = 30;
constexpr float kUpright = 20;     // degrees
constexpr float kWalkAxis = 0.2f;  // the animator's own threshold for walking
}  // namespace

// Each call that matches neither player uses up a number, so call it once per fighter: the first
// two others become "ai1" and "ai2". Without a logic manager everyone is numbered this way.
std::string MatchWatch::LabelFor(Stickman* s, Managers::GameLogicManager* logic) {
    if (logic && s == logic->Player1Stickman.get()) return "player1";
    if (logic && s == logic->Player2Stickman.get()) return "player2";
    return "ai" + std::to_string(++aiCount_);
}

void MatchWatch::Enlist(Stickman* s, Managers::GameLogicManager* logic) {
    Watched w;
    w.stickman = s;
    w.label = LabelFor(s, logic);
    w.side = s->CompareTag("Player") ? "Player" : s->CompareTag("Enemy") ? "Enemy" : "";
    if (auto* ai = s->GetComponent<EnemyController>()) w.aiLevel = ai->AILevel;
    if (Ragdoll* r = s->ragdoll())
        for (Body* b : r->BodyParts())
            if (b->bodyType == Body::BodyTypes::Torso) w.torso = b;
    const size_t index = watched_.size();
    const std::string label = w.label;
    watched_.push_back(std::move(w));
    // The handler keeps an index, not a reference, because watched_ may reallocate as later
    // fighters enlist. The index stays valid since entries are not removed. Stamping lastHitFrame
    // here lets the next Sample leave the frames after the blow out of the calm figures.
    damaged_.push_back(s->Damaged.SubscribeScoped([this, label, index](Stickman* hurt, float damage) {
        watched_[index].lastHitFrame = engine::Time::frameCount();
        report_["hits"].push_back({{"frame", engine::Time::frameCount()},
                                   {"fighter", label},
                                   {"damage", damage},
                                   {"by", hurt->lastHitBy()},  // the weapon's or projectile's template
                                   {"opponent_distance", NearestOpponent(hurt)}});
    }));
    died_.push_back(s->Died.SubscribeScoped([this, label](Stickman*) {
        report_["deaths"].push_back({{"frame", engine::Time::frameCount()}, {"fighter", label}});
    }));
}

// Looks only at enlisted fighters, so one that appeared since the last Update is not yet
// considered. The dead and those on the same side are skipped.
float MatchWatch::NearestOpponent(const Stickman* s) const {
    float best = std::numeric_limits<float>::infinity();
    const bool player = s->CompareTag("Player");
    const engine::Vector2 at = s->transform()->position();
    for (const Watched& w : watched_) {
        const Stickman* o = w.stickman.get();
        if (!o || o == s || !o->IsAlive() || o->CompareTag(player ? "Player" : "Enemy")) continue;
        best = std::min(best, engine::Vector2::Distance(at, o->transform()->position()));
    }
    // JSON has no infinity: "nobody" is a distance past any level.
    return std::isinf(best) ? 1e6f : best;
}

void MatchWatch::Sample(Watched& w) {
    Stickman* s = w.stickman.get();
    if (!s || !s->IsAlive() || !s->gameObject()->activeInHierarchy()) return;
    engine::Rigidbody2D* body = s->stickBody;
    if (!body || body->isKinematic()) return;  // frozen for the count-down
    const int frame = engine::Time::frameCount();
    // The bots get their AI after the fighters appear, and an AI may draw its level at start.
    if (auto* ai = s->GetComponent<EnemyController>()) w.aiLevel = ai->AILevel;
    // Holding the axis up renews the stamp each frame, so the waiting time runs from the last
    // frame of the request, not the first.
    if (s->vAxis >= 0.5f) w.lastJumpFrame = frame;
    ++w.frames;
    Ragdoll* r = s->ragdoll();
    const bool footDown = r && (r->leftFootOnGround || r->rightFootOnGround);
    // A jump last requested at frame 100 rules out frames 100 to 159. From frame 160 the fighter
    // still needs a foot down before it counts as calm, because flying was set here.
    if (frame - w.lastJumpFrame < kAfterJump || frame - w.lastHitFrame < kAfterHit) {
        w.flying = true;
        return;
    }
    if (w.flying && !footDown) return;
    w.flying = false;
    ++w.calm;
    if (footDown) ++w.grounded;
    // The torso shows the visible lean; the main body stands in when no torso was found. Comparing
    // through DeltaAngle makes 350 degrees count as 10 off upright.
    const float tilt = w.torso ? w.torso->transform()->rotation() : body->rotation();
    if (std::fabs(engine::Mathf::DeltaAngle(tilt, 0)) <= kUpright) ++w.upright;
    if (std::fabs(s->hAxis) > kWalkAxis) {
        ++w.walking;
        w.walkSpeed += std::fabs(body->velocity().x);
    }
}

void MatchWatch::Update(Managers::GameLogicManager* logic) {
    live_.clear();
    engine::FindObjectsOfType(live_);
    for (Stickman* s : live_) {
        bool known = false;
        for (auto& w : watched_)
            if (w.stickman.get() == s) known = true;
        if (!known) Enlist(s, logic);
    }
    // Sampling follows enlisting, so a newcomer's first frame is included.
    for (Watched& w : watched_) Sample(w);
    const LevelBounds* bounds = logic && logic->CurrentLevelObject()
                                    ? logic->CurrentLevelObject()->GetComponent<LevelBounds>()
                                    : nullptr;
    // Adds one per fighter, so two fighters outside in the same frame count as 2.
    if (bounds && bounds->Fitted())
        for (Stickman* s : live_)
            if (s->IsAlive() && !bounds->Contains(LevelBounds::PositionOf(s))) ++outsideBounds_;
}

void MatchWatch::Finish() {
    json fighters = json::array();
    // Posture shares divide by calm frames, not all frames: 150 grounded out of 200 calm gives
    // 0.75. A fighter with no calm frame gets 0 instead of a division by zero.
    auto share = [](int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; };
    for (const Watched& w : watched_)
        fighters.push_back({{"fighter", w.label},
                            {"side", w.side},
                            {"ai_level", w.aiLevel},
                            {"frames", w.frames},
                            {"calm_frames", w.calm},
                            {"grounded_share", share(w.grounded, w.calm)},
                            {"upright_share", share(w.upright, w.calm)},
                            {"walking_frames", w.walking},
                            {"walk_speed", w.walking > 0 ? w.walkSpeed / w.walking : 0.0}});
    report_["fighters"] = fighters;
    report_["alive_outside_bounds_frames"] = outsideBounds_;
}

}  // namespace MyGame
