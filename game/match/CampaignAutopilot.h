#pragma once
// Plays the human fighter of a campaign level without a person (the bots of a headless run):
// it follows the level's route points (pressing the buttons and riding the movers they name),
// then makes for the finish; it hops onto steps and over gaps and hazards, and fights the
// opponents it meets on the way: it closes in and sweeps its weapon through them, uses the super hit
// whenever it is ready, and asks once for the health booster when it runs low.
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level_objects/RoutePoint.h"

namespace MyGame {

class Stickman;

class CampaignAutopilot : public engine::Component {
  public:
    SR_COMPONENT(CampaignAutopilot)

    float engageRange = 7;      // an opponent this close is fought before going on
    float reach = 3;            // torso to torso: close enough for a swing
    float sweepPeriod = 0.5f;   // seconds for one swing back and forth
    float sweepAngle = 1.5f;    // radians either side of the opponent
    float stuckSeconds = 1.5f;  // no headway for this long: jump
    float jumpSeconds = 0.08f;  // how long the stick is held up for a jump
    // Health at which it asks for the health booster, as a person would, at most
    // `healthBoosters` times a level.
    float healthBoosterBelow = 35;
    int healthBoosters = 2;

    // The route point being made for (the route's length once only the finish is left).
    int step() const { return step_; }

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    Stickman* NearestFoe(engine::Vector2 me) const;
    void Fight(Stickman* foe, engine::Vector2 me);
    // Heads for x = goal; false once there (within `slack`). Without `leap` it never jumps.
    bool Walk(float goalX, engine::Vector2 me, float slack, bool leap = true);
    bool FollowRoute(engine::Vector2 me);
    bool BlockedAhead(engine::Vector2 me, float dir) const;
    bool GapAhead(engine::Vector2 me, float dir) const;
    void Jump();
    void AskForHealth();

    engine::Ref<Stickman> self_;
    std::vector<engine::Ref<RoutePoint>> route_;
    int step_ = 0;
    float phase_ = 0;
    float jumpHold_ = 0;
    float goal_ = INFINITY;  // the x Walk last made for
    float bestDistance_ = 0;
    bool riding_ = false;
    int healthAsked_ = 0;
    bool waitingForHealth_ = false;
    float sinceHeadway_ = 0;
    int stuckJumps_ = 0;
    mutable std::vector<Stickman*> fighters_;
};

}  // namespace MyGame
