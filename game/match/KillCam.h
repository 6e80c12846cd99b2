#pragma once
// The fatal blow once more: while a match runs in a window, the poses every fighter was drawn
// in over the last seconds are kept in a ring (fixed, made once: no allocation per frame). When
// a death decides the match, a moment later those seconds are drawn again in slow motion,
// framed close on the fallen fighter and the nearest other, before the result panel comes; a
// new key press, click or touch skips it. Nothing of the match changes: the game goes on
// underneath, the renderers are drawn in the kept poses and the camera's drawn view is set,
// neither object nor camera moves.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/Renderer.h"
#include "game/fighter/Stickman.h"

namespace engine {
class Transform;
}  // namespace engine

namespace MyGame {

class KillCam : public engine::Component, public engine::RenderOverlay {
  public:
    SR_COMPONENT(KillCam)

    static constexpr float kSeconds = 3;        // shown again
    static constexpr float kAfter = 0.5f;       // of the death itself, after the blow
    static constexpr float kSlowMotion = 0.5f;  // playing speed
    static constexpr int kFrames = 240;         // kept drawn frames (4 s at 60 frames a second)
    static constexpr int kParts = 192;          // kept renderers of all fighters together
    static constexpr int kFighters = 6;

    KillCam() = default;
    KillCam(const KillCam& o) : Component(o) {}

    // The kill-cam of the running match, if any.
    static KillCam* Current();

    // A death decided the match: shows its last seconds, then calls `then` (the result panel).
    // False, without calling, when there is nothing to show (no window drawing, no frames kept).
    bool Begin(Stickman* fallen, std::function<void()> then);
    bool playing() const { return state_ != State::Recording; }
    bool showing() const { return state_ == State::Showing; }
    // The moment shown, in seconds before the death (negative: after it).
    float shownBeforeDeath() const;

    void Awake() override;
    void OnDestroy() override;
    void DrawOverlay(engine::RenderBackend& backend) override;

  private:
    enum class State { Recording, Waiting, Showing };
    struct Pose {
        uint16_t part = 0;
        engine::Affine2D world;
    };
    struct Frame {
        double time = 0;  // unscaled seconds
        int poses = 0;
        engine::Vector2 fighters[kFighters];
        int fighterCount = 0;
    };

    void Capture();
    void Advance();  // the next drawn frame's poses, or the end
    void Collect(engine::Transform* t);
    int PartIndex(engine::Renderer* r);
    bool AnyPress() const;
    void Show(const Frame& f, int slot);
    void Finish();
    void MakeNote();
    int FrameAt(double time) const;  // the slot of the last kept frame at or before `time`

    State state_ = State::Recording;
    std::function<void()> then_;
    std::vector<engine::Ref<engine::Renderer>> parts_;  // capacity kParts, made once
    std::vector<Pose> poses_;                           // kFrames x kParts, made once
    std::array<Frame, kFrames> frames_{};
    std::vector<engine::Ref<Stickman>> fighters_;
    std::vector<engine::Renderer*> seen_;  // renderers found this capture (capacity kParts)
    int next_ = 0, kept_ = 0;
    double deathTime_ = 0, showFrom_ = 0, shown_ = 0;
    engine::Ref<Stickman> fallen_;
    int fallenIndex_ = -1, otherIndex_ = -1;
    bool overlayAdded_ = false;
    bool held_ = false;  // the match's time scale is held at 0 while showing
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> note_;
    engine::Vector2 viewCentre_;
    float viewSize_ = 0;
};

}  // namespace MyGame
