#pragma once
// One body part of a fighter's ragdoll: tunes its rigid body, bleeds and flashes red when a
// weapon or an obstacle strikes it, catches fire from fire particles, can break off, and (for
// the feet) reports contact with walkable ground to the ragdoll.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/ShapeRenderer.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class HingeJoint2D;
class FixedJoint2D;
}  // namespace engine

namespace MyGame {

class Body : public engine::Component,
             public engine::CollisionHandler,
             public engine::ParticleCollisionListener {
  public:
    SR_COMPONENT(Body)

    enum class BodyTypes {
        Head = 1,
        Neck = 2,
        RightArm = 3,
        RightHand = 4,
        LeftArm = 5,
        LeftHand = 6,
        Torso = 7,
        RightThigh = 8,
        RightShin = 9,
        RightFoot = 10,
        LeftThigh = 11,
        LeftShin = 12,
        LeftFoot = 13,
    };

    BodyTypes bodyType = BodyTypes::Torso;  // set when the figure is built, before it touches anything
    std::vector<engine::Ref<engine::GameObject>> bones;
    engine::Ref<engine::ShapeRenderer> OutlineSprite;

    MyGame::Stickman* Stickman() const { return stickman_.get(); }
    void Stickman(MyGame::Stickman* s);
    Ragdoll* RagDoll() const { return ragdoll_.get(); }
    void RagDoll(Ragdoll* r);

    bool detached = false;
    engine::Rigidbody2D* rbody = nullptr;
    engine::ShapeRenderer* sprite = nullptr;
    bool attack = false;
    engine::HingeJoint2D* hJoint = nullptr;
    engine::FixedJoint2D* fJoint = nullptr;
    std::vector<Body*> children;  // this part's Body and every Body below it
    bool burning = false;

    void ParticleEffect(const engine::GameObject* obj, engine::Vector3 pos, float rotation, float time = 0);
    void BreakPart();
    void DisableArmsGrab();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnParticleCollision(engine::ParticleSystem& source, const engine::ParticleHit& hit) override;

    static bool IsWalkable(const engine::GameObject* o);

  private:
    engine::Routine Redness();
    void ShowBones(bool off);
    void SetBoneAlpha(float alpha);
    void SetFootFlag(bool onGround);
    bool IsFoot() const;

    engine::Ref<MyGame::Stickman> stickman_;
    engine::Ref<Ragdoll> ragdoll_;
    engine::RoutineHandle redness_;
    engine::RoutineReservation rednessRoom_;  // every part of a fighter may flash at once
};

}  // namespace MyGame
