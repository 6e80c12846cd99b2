#pragma once
// Hangs a ragdoll (a training dummy) by both hands from a bar at the spawner's first child.
// SpawnRagdoll makes one while none hangs; DeleteRagdoll lets the hanging one go its own way
// (it stays in the scene), so the next SpawnRagdoll hangs a new one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Ragdoll.h"

namespace MyGame::Objects {

class RagdollSpawner : public engine::Component {
  public:
    SR_COMPONENT(RagdollSpawner)

    engine::Ref<engine::GameObject> ragdollPrefab;  // a template carrying a Ragdoll
    bool autoSpawn = false;
    engine::Ref<engine::Rigidbody2D> bar;
    engine::Ref<engine::Transform> spawnPos;
    bool hasStick = false;
    // The tag and layer the hung ragdoll takes ("Enemy" or "Player"), so that the weapon in its
    // hand is a side's and keeps off its own body; empty leaves the template's.
    std::string side;
    bool unarmed = false;  // the hung figure holds no weapon (it never fights back)
    engine::Ref<engine::GameObject> ragdoll;
    std::vector<engine::Ref<Ragdoll>> stickmen;

    void SpawnRagdoll();
    void DeleteRagdoll();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    static constexpr float ArmSpread = 10;  // degrees each raised arm leans off the vertical
    // The hands' hold on the bar turns as a spring (Hz, damping ratio): a blow swings the
    // figure about its grip and the swing dies down in a few seconds.
    static constexpr float GripFrequency = 1.5f;
    static constexpr float GripDamping = 0.3f;

    void CollectRagdolls();
    // Raises the arms and moves the figure so both hands are on the bar's line.
    void HangFromBar(engine::GameObject& figure, Ragdoll& r);
};

}  // namespace MyGame::Objects
