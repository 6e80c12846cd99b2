#pragma once
// Box2D's contact filter and listener for one world (inside the physics module only). The
// filter comes first: Box2D asks it far more often than it reports contacts, and a first base
// is called without adjusting the pointer.
#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsWorld::Listener final : public b2ContactFilter, public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    // In PhysicsWorldContacts.cpp, next to what they call.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;

  private:
    PhysicsWorld& w_;
};

}  // namespace engine
