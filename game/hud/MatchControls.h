#pragma once
// What the match panels ask of the match: the booster panels choose and use a booster, the
// count-down tells the match when it starts and ends. The match logic implements it; the panels
// find it through the service locator and never create one (a scene without a match, such as a
// panel shown on its own, skips the call).
#include "engine/core/Component.h"

namespace MyGame::UI {

class MatchControls : public engine::Component {
  public:
    virtual void SelectBooster(int index) = 0;
    virtual void UseBooster() = 0;
    virtual void OnCountStart() = 0;
    virtual void OnCountEnd() = 0;
    // The result panel's "Watch replay": whether there is one, and playing it.
    virtual bool CanWatchReplay() const { return false; }
    virtual void WatchReplay() {}
};

// The running scene's match, or null.
MatchControls* MatchLogic();

}  // namespace MyGame::UI
