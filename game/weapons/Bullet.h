#pragma once
// A gun's plain shot. On its first (and every) contact it stops dead, hides and leaves its
// impact effect, which goes a second later; removing the bullet itself is left to the
// template's other components (an AutoDestructable).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class Rigidbody2D;
class ShapeRenderer;
class TrailRenderer;
}  // namespace engine

namespace MyGame::Objects {

class Bullet : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Bullet)

    engine::Ref<engine::GameObject> hitPrefab;  // impact effect
    std::string ricochetSound = "ricochet";     // off anything but a fighter
    engine::Rigidbody2D* body = nullptr;
    engine::ShapeRenderer* sprite = nullptr;  // what shows the bullet (with any shapes below it)

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::AudioClipPtr ricochet_;
    // Gathered once, so that a hit allocates nothing.
    std::vector<engine::ShapeRenderer*> shapes_;
    std::vector<engine::TrailRenderer*> trails_;
};

}  // namespace MyGame::Objects
