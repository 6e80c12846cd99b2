#pragma once
// What a viewer of a replay has in place of the match's own controls: pause and play, one frame
// on, double speed, a timeline of how much has played (it only moves forward), and the way back
// to the menu. Keys do the same: Space pauses, Right steps, 2 doubles, Escape leaves. The
// controls set the pace of the window's frames and never touch the match: a held replay shows
// its last frame and takes clicks while no game frame runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class UIText;
}  // namespace engine

namespace MyGame {

class MatchReplay;

class ReplayControls : public engine::Component {
  public:
    SR_COMPONENT(ReplayControls)

    ReplayControls() = default;
    ReplayControls(const ReplayControls& o) : Component(o) {}

    void TogglePause();
    void Step();
    void ToggleSpeed();
    void Leave();
    bool paused() const { return paused_; }
    bool fast() const { return fast_; }
    // Game frames the window plays now, when `due` are due.
    int Pace(int due);

    void Start() override;
    void OnDestroy() override;

  private:
    void Build();
    void Refresh();

    engine::Ref<MatchReplay> replay_;
    engine::Ref<engine::GameObject> pauseButton_, playButton_, endNote_;
    engine::Ref<engine::RectTransform> fill_;
    engine::Ref<engine::UIText> speedText_;
    bool paused_ = false, step_ = false, fast_ = false, tookPace_ = false;
};

}  // namespace MyGame
