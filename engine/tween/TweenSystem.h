#pragma once
// Runs every tween and delayed call of an engine: advanced once per frame in AfterUpdate, with the
// scaled frame time (or the unscaled one for tweens that ignore the time scale).
//
// Tweens live in a pool of reused entries; a frame's advance allocates nothing. Entries that end
// or are cancelled are only marked during the advance and recycled after it, so callbacks may
// start and cancel tweens (their own included) while the system is advancing. Tweens started by
// a callback first advance in the next frame.
//
// A tween tied to an object stops silently (no further callbacks) once that object is destroyed;
// a scene change therefore ends the tweens of the unloaded scene's objects, while free-standing
// tweens and calls carry on into the next scene. Callers that want a clean slate use CancelAll.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSystem final : public EngineSystem {
  public:
    // FloatValue hands `progress` the value between from.x and to.x itself, so a float tween
    // keeps the caller's callback as it is (it is kept inside the tween).
    enum class Kind { Call, Value, FloatValue, Move, MoveLocal, MoveX, MoveY, Scale, Rotate };

    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void AfterUpdate(float dt) override;
    // One step of every tween; AfterUpdate calls it with the frame's scaled and unscaled times.
    void Advance(float scaledDt, float unscaledDt);

    // Creates a tween of `kind`; `owner` may be null for free-standing tweens and calls.
    // `progress` receives the eased progress of value tweens; `to` is the target of the object
    // kinds (x for MoveX, y for MoveY, z for Rotate).
    TweenHandle Create(Kind kind, GameObject* owner, float seconds, Vector3 to, TweenProgress progress,
                       TweenCallback onComplete, Vector3 from = {});

    void Cancel(int id);
    // A handle knows where its tween sits: no search of the list (ids alone need one).
    void Cancel(const TweenHandle& tween);
    void Cancel(const GameObject* owner);
    void CancelAll();
    bool IsTweening(const GameObject* owner) const;
    // Like IsTweening(owner) but leaves out delayed calls: true while a tween animates the object.
    bool IsAnimating(const GameObject* owner) const;
    bool IsTweening(int id) const;
    bool IsTweening(const TweenHandle& tween) const;
    int liveCount() const;

  private:
    friend class TweenHandle;

    struct Entry {
        int id = 0;
        Kind kind = Kind::Call;
        bool live = false;
        bool started = false;
        bool hasOwner = false;
        bool ignoreTimeScale = false;
        bool pingPong = false;
        Ease ease = Ease::Linear;
        Ref<GameObject> owner;
        float delay = 0;
        float duration = 0;
        double elapsed = 0;  // double so that 60 frames of 1/60 s add up to a full second
        int plays = 1;       // negative: for ever
        int played = 0;
        Vector3 from, to;
        TweenProgress progress;
        TweenCallback onStart;
        TweenProgress onUpdate;
        TweenCallback onComplete;
    };

    Entry* Find(int id, int slot);
    const Entry* Find(int id, int slot) const;
    const Entry* FindLive(int id) const;
    void Step(Entry& e, float dt);
    void CaptureStart(Entry& e);
    void Apply(Entry& e, float k);
    static bool Alive(const Entry& e) { return e.live && (!e.hasOwner || e.owner); }
    void Recycle();
    void End(Entry& e) {
        e.live = false;
        ended_ = true;
    }

    std::vector<std::unique_ptr<Entry>> pool_;  // stable addresses: a callback may grow the pool
    std::vector<int> order_;                    // slots in creation order; later tweens write last
    std::vector<int> free_;
    int nextId_ = 1;
    bool advancing_ = false;
    bool ended_ = false;  // a tween ended or was cancelled since the last recycle
};

}  // namespace engine
