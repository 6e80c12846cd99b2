#pragma once
// Marks a projectile template whose copies a gun takes from the pool (the plain shots):
// the copy goes back when its life ends instead of being destroyed, and when it is taken again
// it flies as a new copy would: moving, shown, its trail fresh, a whole life ahead, its first
// touch counting. What a flight changes is noted at the first wake, while the copy is as its
// template made it, and put back on every later one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class GameObject;
class ParticleSystem;
class ShapeRenderer;
class TrailRenderer;
}  // namespace engine

namespace Utilities {
class AutoDestructable;
}

namespace MyGame {

class Arrow;
class DamageDealer;

class PooledShot : public engine::Component {
  public:
    SR_COMPONENT(PooledShot)

    // A reused copy is called in the turn a new one would be (after everything made before it),
    // and once spent it is out of the frame at once, as a destroyed shot is: nothing it touches
    // later in that step counts. Without it a reused copy keeps its first turn and a spent one
    // still meets what it touches until the frame ends.
    bool likeNew = false;

    void OnCopied() override;
    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

    // A copy of `tpl` at `at` turned `rotation`: taken from the pool when the template carries a
    // PooledShot, a new one otherwise.
    static engine::GameObject* Make(const engine::GameObject* tpl, engine::Vector3 at, float rotation);

  private:
    void Gather();
    void Reset();

    engine::Rigidbody2D* body_ = nullptr;
    DamageDealer* dealer_ = nullptr;
    Utilities::AutoDestructable* life_ = nullptr;
    Arrow* arrow_ = nullptr;
    std::vector<engine::ShapeRenderer*> shapes_;
    std::vector<engine::TrailRenderer*> trails_;
    std::vector<engine::ParticleSystem*> particles_;
    // As the template made them.
    engine::RigidbodyType2D bodyType_{};
    std::vector<bool> shapesShown_, trailsEmitting_;
    std::vector<int> dealerLayers_;
    float damage_ = 0;
    int spawnLayer_ = 0;
    bool arrowActive_ = true;
    bool reused_ = false;    // past the first OnEnable
    bool gathered_ = false;  // the parts are known (from the copying on)
};

}  // namespace MyGame
