#pragma once
// Makes a chain of hinge-jointed bodies reach for a target using forces only: a few times a
// second it solves the chain geometrically, and every physics step it turns the solution into
// torques on the bones and forces on the joint anchors, with the reaction on the chain's root
// body, so reaching moves the body too and the limb stays physical.
//
// Sits on the chain's last bone (the end effector), whose hinge joins it to the previous bone.
// Arrays are sized at set-up; solving and pushing allocate nothing.
//
// Eight of these run in a duel, each on every physics step, so the step is kept lean: the
// chain-shape weights are worked out at set-up, one walk down the chain reads each bone's body
// once and pushes it once (turn, kick and pull together), the solved bone angles are kept until
// the solved points move, and the root's share of every push is summed and handed over once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighter/IKController.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody2D;
class HingeJoint2D;
}  // namespace engine

class Hinge2DIkSolver : public engine::Component {
  public:
    SR_COMPONENT(Hinge2DIkSolver)

    static inline float reflectionForce = 0.5f;

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> pole;
    int chainLength = 2;
    float SetForce = 75;
    float delta = 0.25f;
    int iterations = 10;
    float poleMinDistance = 1;
    float SnapStrength = 1;
    int updateEveryXFrames = 5;
    float torqueStrength = 1;
    bool active = true;

    float force() const { return SetForce; }
    void force(float value) { SetForce = value; }

    // Run-time state (index 0 nearest the root; points have chainLength + 1 entries).
    std::vector<engine::Vector2> positions;
    std::vector<engine::HingeJoint2D*> bones;
    std::vector<engine::Transform*> bonesT;
    std::vector<engine::Rigidbody2D*> bonesR;
    std::vector<engine::Vector2> StartDir;
    std::vector<float> bonesLength;
    float completeLength = 0;
    std::vector<float> angleOffset;
    engine::Transform* root = nullptr;
    engine::Rigidbody2D* rootrb = nullptr;
    engine::Event<> CallBackOnSolve;
    float vn = 1;

    // Passes run by the last solve (0 when the target was out of reach); for tests.
    int lastPasses() const { return lastPasses_; }

    void Solve();

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void init();
    bool chainValid() const;
    engine::Vector2 Anchor(int i) const;
    engine::Vector2 PlainAnchor(int i) const;
    void PushChain(float h);
    float SolvedAngle(size_t bone);

    int lastPasses_ = 0;
    int failedChainLength_ = -1;  // the chainLength whose set-up failed, or -1

    // What each step's push keeps per bone, side by side (chainLength + 1 entries; the end bone
    // only pulls): the weights from set-up, LimbChain::DriveWeight and LimbChain::PullWeight,
    // and the angle of the solved bone direction positions[k] - positions[k + 1] with the
    // direction it was taken from, since the hands solve every fifth frame but push every step.
    struct BoneDrive {
        float driveWeight = 0;
        float pullWeight = 0;
        engine::Vector2 solvedDir;
        float solvedAngle = 0;
    };
    std::vector<BoneDrive> drive_;

    // The controller on the target that this solver bound at set-up; it hears of each solve
    // before the event is raised. A copy starts unbound and binds at its own set-up, as the
    // controller's copy does.
    struct BoundController {
        engine::Ref<IKController> ref;
        BoundController() = default;
        BoundController(const BoundController&) {}
        BoundController& operator=(const BoundController&) { return *this; }
    };
    BoundController controller_;
};
