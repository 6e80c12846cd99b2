#pragma once
// Follows every fighter of a headless match for its report: hits (with how far the nearest
// opponent was, so that a fighter hurt with nobody near shows), deaths, and a sample of each
// fighter's motion every frame (walking speed, torso upright, a foot on walkable ground) taken
// while it neither jumps nor has just been hit, nor is still in the flight that a jump or a blow
// started (until a foot is down again). Also counts frames in which a living fighter
// stood outside the level's bounds, which must never happen.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/fighter/Body.h"
#include "game/fighter/Stickman.h"

namespace MyGame {

namespace Managers {
class GameLogicManager;
}

class MatchWatch {
  public:
    explicit MatchWatch(nlohmann::json& report) : report_(report) {}

    // Call once after every frame.
    void Update(Managers::GameLogicManager* logic);
    // Writes the per-fighter figures into the report.
    void Finish();

  private:
    struct Watched {
        engine::Ref<Stickman> stickman;  // a dead one reads none and so never matches a newcomer
        engine::Ref<Body> torso;
        std::string label, side;
        int aiLevel = 0;
        int lastJumpFrame = -1000000, lastHitFrame = -1000000;
        bool flying = false;  // launched by a jump or a hit and not yet down again
        int frames = 0, calm = 0, grounded = 0, upright = 0, walking = 0;
        double walkSpeed = 0;
    };
    void Enlist(Stickman* s, Managers::GameLogicManager* logic);
    void Sample(Watched& w);
    std::string LabelFor(Stickman* s, Managers::GameLogicManager* logic);
    float NearestOpponent(const Stickman* s) const;

    nlohmann::json& report_;
    std::vector<Watched> watched_;  // grows only; a fighter's entry stays after its death
    std::vector<engine::Event<Stickman*, float>::Subscription> damaged_;
    std::vector<engine::Event<Stickman*>::Subscription> died_;
    std::vector<Stickman*> live_;
    int aiCount_ = 0;
    int outsideBounds_ = 0;
};

}  // namespace MyGame
