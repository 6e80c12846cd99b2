#pragma once
// Water a fighter can drown in: a fighter whose head stays inside its trigger for drownTime
// seconds dies. Buoyancy and the drag that slows bodies come from the area force field on the
// same object (set in the template), so water pushes crates and ragdolls alike.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "game/fighter/Body.h"

namespace MyGame::Objects {

class Water : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Water)

    float drownTime = 2;  // seconds under water that a head can take

    // Seconds the head has been under, for each head in the water now.
    struct Diver {
        engine::Ref<Body> head;
        float under = 0;
    };
    const std::vector<Diver>& divers() const { return divers_; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::vector<Diver> divers_;
};

}  // namespace MyGame::Objects
