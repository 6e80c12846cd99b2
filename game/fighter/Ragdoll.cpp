/*
 * Gathers a fighter's body parts, colours them, keeps them from colliding with one another and
 * scatters them at death. Awake fills bodyParts_ and the head, hand and spine references;
 * ApplyBodyColor works from that list, and Stickman reads it through BodyParts(), so Awake must
 * have run before either is of use. Start then handles collisions and blood splashes.
 * ExplodeRagdoll is the end of the line: it cuts the joints, throws the parts and schedules their
 * destruction.
 */
#include "game/fighter/Ragdoll.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/fighter/Body.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Ragdoll);

namespace MyGame {

void Ragdoll::Awake() {
    // Both lists are emptied first because the loop and the search below append to them; entries
    // already there would otherwise appear twice.
    SpineParts.clear();
    bodyParts_.clear();
    gameObject()->GetComponentsInChildren(bodyParts_, true);
    // Needs bodyParts_ filled by the line above, since it colours the parts in that list.
    ApplyBodyColor(bodyColor);
    auto* stickman = GetComponent<MyGame::Stickman>();
    for (Body* part : bodyParts_) {
        if (auto* outline = part->OutlineSprite.get()) {
            outline->color = outlineColor;
            outline->setEnabled(useOutline);
        }
        // Each part gets a way back to this ragdoll and to the Stickman on the same object, which
        // is null when there is none.
        part->RagDoll(this);
        part->Stickman(stickman);
        switch (part->bodyType) {
            case Body::BodyTypes::Head:
                Head = part->gameObject();
                break;
            case Body::BodyTypes::LeftHand:
                stickArmLeft = part->GetComponent<engine::FixedJoint2D>();
                break;
            case Body::BodyTypes::RightHand:
                stickArmRight = part->GetComponent<engine::FixedJoint2D>();
                break;
            case Body::BodyTypes::Torso:
                SpineParts.emplace_back(part->gameObject());
                break;
            default:
                break;
        }
    }
}

// The figure's own parts never push each other apart: hinge limits shape the body, not contacts.
void Ragdoll::Start() {
    IgnoreBody();
    // Splashes for the hits of the fight, copied now rather than mid-fight (a crowd needs more).
    const int fighters = static_cast<int>(engine::FindObjectsOfType<Ragdoll>().size());
    // The count covers all ragdolls found, so with two fighters each one asks for 10 * 2 = 20
    // copies, the whole fight's need and not its own share.
    engine::ObjectPool::Prewarm(_blood.get(), kSplashesPerFighter * fighters);
}

// Without useColor the call changes nothing, not even the stored bodyColor. With useBackColor,
// parts sorted below -1 get a shade 0.15 darker per channel so that the far limbs stand out from
// the near ones: (0.92, 0.22, 0.2) becomes (0.77, 0.07, 0.05), alpha unchanged.
void Ragdoll::ApplyBodyColor(engine::Color color) {
    if (!useColor) return;
    bodyColor = color;
    const engine::Color back(color.r - 0.15f, color.g - 0.15f, color.b - 0.15f, color.a);
    for (Body* part : bodyParts_) {
        auto* sprite = part->GetComponent<engine::ShapeRenderer>();
        if (!sprite) continue;
        sprite->color = (useBackColor && sprite->sortingOrder < -1) ? back : bodyColor;
    }
}

void Ragdoll::ExplodeRagdoll() {
    // Collect first: deactivating an object must not hide its children from the sweep.
    std::vector<engine::GameObject*> objects;
    struct Walk {
        static void Collect(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
            // An inactive object ends the walk for its whole branch, so hidden effects and their
            // children are not thrown about.
            if (!o->activeSelf()) return;
            out.push_back(o);
            for (engine::Transform* c : o->transform()->children()) Collect(c->gameObject(), out);
        }
    };
    Walk::Collect(gameObject(), objects);
    const int dead = engine::LayerMask::NameToLayer("DeadStickman");
    for (engine::GameObject* o : objects) {
        // Joints and IK solvers go off before the impulse below; a part still tied to its
        // neighbours would drag them along instead of flying on its own.
        if (auto* h = o->GetComponent<engine::HingeJoint2D>()) h->setEnabled(false);
        if (auto* f = o->GetComponent<engine::FixedJoint2D>()) f->setEnabled(false);
        if (auto* s = o->GetComponent<Hinge2DIkSolver>()) s->setEnabled(false);
        if (auto* rb = o->GetComponent<engine::Rigidbody2D>()) {
            // NameToLayer gives a negative index when the project names no such layer; the part
            // then keeps its layer.
            if (dead >= 0) o->setLayer(dead);
            // Old motion is cleared so that the throw depends on the impulse alone.
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0);
            float u = engine::Random::Range(-1.0f, 1.0f);
            float w = engine::Random::Range(0.5f, 1.0f);
            // The impulse is 2 to 4 upwards and up to 8 to either side: u = 0.5 and w = 0.75 give
            // (4, 3).
            rb->AddForce(engine::Vector2(2 * u, w) * 4.0f, engine::ForceMode2D::Impulse);
        } else {
            o->SetActive(false);
        }
        engine::Destroy(o, 1.0f);
    }
}

// Enemies become dynamic with rotation frozen, players become kinematic, and a fighter with
// another tag is left as it is. Inactive parts are included.
void Ragdoll::OnKinematic() {
    bool enemy = gameObject()->CompareTag("Enemy");
    bool player = gameObject()->CompareTag("Player");
    for (auto* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        if (enemy) {
            rb->setIsKinematic(false);
            rb->setFreezeRotation(true);
        } else if (player) {
            rb->setIsKinematic(true);
        }
    }
}

// Visits each pair once by starting j after i: four colliders make six pairs. The cost grows with
// the square of the collider count.
void Ragdoll::IgnoreBody() {
    auto colliders = gameObject()->GetComponentsInChildren<engine::Collider2D>(true);
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            engine::Physics2D::IgnoreCollision(colliders[i], colliders[j], true);
}

// bodyParts_ is left out because Awake rebuilds it from the hierarchy.
void Ragdoll::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, _blood);
    SR_FIELD(v, stickArmLeft);
    SR_FIELD(v, stickArmRight);
    SR_FIELD(v, Head);
    SR_FIELD(v, SpineParts);
    SR_FIELD(v, useColor);
    SR_FIELD(v, bodyColor);
    SR_FIELD(v, useBackColor);
    SR_FIELD(v, useOutline);
    SR_FIELD(v, outlineColor);
    SR_FIELD(v, leftFootOnGround);
    SR_FIELD(v, rightFootOnGround);
}

}  // namespace MyGame
