#pragma once
// Drives a fighter without a human: one resumable routine wakes at random intervals, picks the
// nearest opponent, steers at it (through short axis tweens, so the stick moves like a thumb),
// jumps over water, walls and spikes that two ray casts reveal, dodges about at close range and
// tries the super hit at every action. AILevel divides every pause: higher levels decide faster.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/LevelManager.h"
#include "game/fighter/Stickman.h"

namespace MyGame {

class EnemyController : public engine::Component {
  public:
    SR_COMPONENT(EnemyController)

    // Ahead of this distance (units) the AI only dodges about instead of charging.
    static constexpr float kCloseRange = 6;
    // Axis values of a jump: up enough to jump and charge the super jump.
    static constexpr float kJumpAxis = 0.6f;

    int AILevel = 1;                // 1..10
    float maxDelay = 3;             // seconds; the routine's base time unit
    float distanceToActivate = 10;  // a sleeping fighter wakes when a target comes closer
    std::string targetTag;
    // Keeps AILevel even when the match has its AI fighters draw random levels: a bot standing in
    // for a person plays at the level it was given.
    bool keepsLevel = false;
    engine::Ref<Stickman> stickman;
    std::vector<engine::Ref<Stickman>> potentialTargets;
    engine::Ref<engine::GameObject> target;
    engine::Vector2 dir;
    engine::Vector3 rayStartpoint;
    float hTargetAxis = 0, vTargetAxis = 0;
    float distance = 0;
    float minTargetDistance = 0;
    bool active = true;
    engine::Ref<Managers::LevelManager> levelManager;

    // Decisions made so far (the decision steps that ran); for reports and tests.
    int decisionCount() const { return decisionCount_; }

    // Takes a fighter that came later (a new wave) among the opponents, if it is one.
    void AddTarget(Stickman* s);

    engine::Routine AIBehaviour();

    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    enum class Outcome { Pause, Act, Dodge };

    Outcome Decide();
    void FindTarget();
    void Act();
    void PickDodgeAxes();
    void TweenAxis(bool horizontal, float to);
    // Forgets the axis tweens that have ended (done once an action, before it adds its own).
    void DropFinishedAxisTweens(const engine::TweenSystem& tweens);
    float ShortPause() const;
    float Level() const;
    engine::Vector2 AimOrigin() const;

    int decisionCount_ = 0;
    // Axis tweens still running; cancelled when the fighter goes so none writes into it. Kept as
    // handles, which find their tween without a search of the tween list. A copy of the
    // controller starts with none (the tweens belong to the original).
    struct AxisTweens : std::vector<engine::TweenHandle> {
        AxisTweens() = default;
        AxisTweens(const AxisTweens&) : std::vector<engine::TweenHandle>() {}
        AxisTweens& operator=(const AxisTweens&) { return *this; }
    };
    AxisTweens axisTweens_;
};

}  // namespace MyGame
