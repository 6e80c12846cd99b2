#pragma once
// The fighter's ragdoll: collects and colours the body parts, knows the head, spine and hands,
// holds the feet's ground flags and at death throws the whole figure apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace MyGame {

class Body;

class Ragdoll : public engine::Component {
  public:
    SR_COMPONENT(Ragdoll)

    engine::Ref<engine::GameObject> _blood;
    engine::Ref<engine::FixedJoint2D> stickArmLeft, stickArmRight;
    engine::Ref<engine::GameObject> Head;
    std::vector<engine::Ref<engine::GameObject>> SpineParts;
    bool useColor = false;
    engine::Color bodyColor = engine::Color::black();
    bool useBackColor = false;
    bool useOutline = false;
    engine::Color outlineColor = engine::Color::black();
    bool leftFootOnGround = false, rightFootOnGround = false;

    const std::vector<Body*>& BodyParts() const { return bodyParts_; }

    void ApplyBodyColor(engine::Color color);
    void ExplodeRagdoll();
    void OnKinematic();
    void IgnoreBody();

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    static constexpr int kSplashesPerFighter = 10;  // a fight's worth of live splashes (1.2 s each)
    std::vector<Body*> bodyParts_;
};

}  // namespace MyGame
