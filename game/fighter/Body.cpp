/*
 * Runs one ragdoll part from setup to breaking off. Start caches the sibling components and sets
 * the rigid body's values; collisions with obstacles and weapons then spawn blood and start the
 * Redness routine, with attack as the gate that lets one flash run at a time. Fire particles set
 * burning and schedule BreakPart two seconds later, which disables this part's joints and
 * unparents it. Foot parts also pass ground contact to the ragdoll's two foot flags, while other
 * parts stop listening for it.
 */
#include "game/fighter/Body.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/PlayerDataManager.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Body);

namespace MyGame {

using engine::Color;

void Body::Stickman(MyGame::Stickman* s) {
    stickman_ = s;
}
void Body::RagDoll(Ragdoll* r) {
    ragdoll_ = r;
}

void Body::Start() {
    rbody = GetComponent<engine::Rigidbody2D>();
    sprite = GetComponent<engine::ShapeRenderer>();
    hJoint = GetComponent<engine::HingeJoint2D>();
    fJoint = GetComponent<engine::FixedJoint2D>();
    children.clear();
    gameObject()->GetComponentsInChildren(children, true);
    ShowBones(false);
    detached = false;
    rednessRoom_ = engine::RoutineReservation(Redness(), 1);
    // Blood splashes hang under the part they hit while they play.
    transform()->ReserveChildren(transform()->childCount() + 8);
    // Set from code, so values a template gives for these settings do not outlast Start.
    if (rbody) {
        rbody->WakeUp();
        rbody->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Discrete);
        rbody->setInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        rbody->setGravityScale(1);
        rbody->setDrag(0.75f);
        rbody->setAngularDrag(0.02f);
    }
}

// The cancel also drops a pending burn timer, so a part disabled within the two seconds does not
// break off from that fire.
void Body::OnDisable() {
    if (redness_) StopRoutine(redness_);
    redness_ = {};
    engine::Tween::Cancel(gameObject());
}

void Body::OnDestroy() {
    engine::Tween::Cancel(gameObject());
    rednessRoom_ = {};
}

void Body::ParticleEffect(const engine::GameObject* obj, engine::Vector3 pos, float rotation, float) {
    if (obj) engine::ObjectPool::Spawn(obj, pos, rotation, transform());
}

void Body::OnCollisionEnter2D(const engine::Collision2D& c) {
    const engine::GameObject* other = c.gameObject;
    // While a flash runs attack is true, so further hits bring neither blood nor a second flash.
    if (!other || attack) return;
    if (!other->CompareTag("Obstacle") && !other->CompareTag("Weapon")) return;
    if (ragdoll_ && c.contactCount() > 0) {
        if (const engine::GameObject* blood = ragdoll_->_blood.get()) {
            engine::Vector2 p = c.GetContact(0).point;
            // Moved one unit towards the viewer so the splash draws over the part.
            ParticleEffect(blood, engine::Vector3(p.x, p.y, -1), blood->transform()->rotation());
        }
    }
    redness_ = StartRoutine(Redness());
}

// Fades the bones in and out while the sprite's red channel rises from 0.3 to about 0.6 and falls
// back, in steps of 0.025 every 0.05 s: about 0.7 s each way. The starting colour is kept in S and
// put back at the end.
engine::Routine Body::Redness() {
    if (!sprite) co_return;
    const Color S = sprite->color;
    if (attack) co_return;
    attack = true;
    ShowBones(true);
    if (burning) co_return;  // the bones stay shown and attack stays set for good
    // With reduced flashing a hit only tints the part, it never flashes full red.
    const float strength = Managers::PlayerDataManager::ReduceFlashingOn() ? 0.35f : 1.0f;
    // Moves only the red channel, by strength, from its resting value towards r; green and blue
    // stay and alpha becomes 1. With S.r at 0 and r at 0.6 the result is 0.6 at full strength and
    // 0.21 at 0.35.
    auto red = [&](float r) { return Color(S.r + (r - S.r) * strength, S.g, S.b, 1); };

    float f = 0;
    sprite->color = red(0.3f);
    co_await engine::Wait::Seconds(0.05f);
    while (true) {
        // Three times f takes the alpha from 0 to about 1 as f nears 0.35; the second loop runs
        // the same ramp backwards.
        SetBoneAlpha(3 * f);
        f += 0.025f;
        if (f < 0.35f) {
            sprite->color = red(f + 0.3f);
            co_await engine::Wait::Seconds(0.05f);
            continue;
        }
        f = 0;
        sprite->color = red(0.6f);
        co_await engine::Wait::Seconds(0.05f);
        break;
    }
    while (true) {
        SetBoneAlpha(1 - 3 * f);
        f += 0.025f;
        if (f < 0.35f) {
            sprite->color = red(0.6f - f);
            co_await engine::Wait::Seconds(0.05f);
            continue;
        }
        break;
    }
    sprite->color = S;
    ShowBones(false);
    attack = false;
}

void Body::SetBoneAlpha(float alpha) {
    for (auto& b : bones)
        if (b)
            if (auto* r = b->GetComponent<engine::ShapeRenderer>()) r->color = Color(1, 1, 1, alpha);
}

// True shows the bones and false hides them, whatever the parameter's name suggests.
void Body::ShowBones(bool off) {
    for (auto& b : bones)
        if (b) b->SetActive(off);
}

void Body::OnParticleCollision(engine::ParticleSystem& source, const engine::ParticleHit&) {
    // Burning is set once and not cleared here, so later fire particles neither restart the timer
    // nor add another.
    if (burning || !source.gameObject() || !source.gameObject()->CompareTag("Fire")) return;
    burning = true;
    if (sprite) sprite->color = Color(0.9f, 0.6f, 0.3f, 1);
    // The part may be destroyed during the delay; the Ref then tests false and the call does
    // nothing.
    engine::Ref<Body> self(this);
    engine::Tween::DelayedCall(gameObject(), 2.0f, [self] {
        if (self) self->BreakPart();
    });
}

void Body::BreakPart() {
    if (detached) return;
    detached = true;
    // The parts below are marked detached too, so their own BreakPart returns early. Their joints
    // are left alone, and they come away together with this part.
    for (Body* c : children)
        if (c) c->detached = true;
    if (hJoint) {
        hJoint->setConnectedBody(nullptr);
        hJoint->setUseLimits(false);
        hJoint->setEnabled(false);
    }
    if (fJoint) fJoint->setEnabled(false);
    transform()->SetParent(nullptr, true);
}

void Body::DisableArmsGrab() {
    if (!ragdoll_) return;
    if (auto* j = ragdoll_->stickArmLeft.get()) j->setEnabled(false);
    if (auto* j = ragdoll_->stickArmRight.get()) j->setEnabled(false);
}

// Decides by tag whether a foot may stand on the object; null counts as not walkable.
bool Body::IsWalkable(const engine::GameObject* o) {
    if (!o) return false;
    if (o->CompareTag("Ground") || o->CompareTag("Bridge") || o->CompareTag("CanJump")) return true;
    // A rope bridge's planks are tagged as rope segments (so a cutter can cut them) under the
    // bridge's rope: they carry a fighter like any bridge.
    if (!o->CompareTag("Rope")) return false;
    const engine::Transform* parent = o->transform()->parent();
    return parent && parent->gameObject()->CompareTag("Bridge");
}

// Parts other than the feet change nothing here, and neither does a part without a ragdoll.
void Body::SetFootFlag(bool onGround) {
    if (!ragdoll_) return;
    if (bodyType == BodyTypes::RightFoot)
        ragdoll_->rightFootOnGround = onGround;
    else if (bodyType == BodyTypes::LeftFoot)
        ragdoll_->leftFootOnGround = onGround;
}

bool Body::IsFoot() const {
    return bodyType == BodyTypes::RightFoot || bodyType == BodyTypes::LeftFoot;
}

// Only the feet keep track of the ground under them: the other parts of a fighter lying on the
// ground would hear a Stay per part and step for nothing.
void Body::OnCollisionStay2D(const engine::Collision2D& c) {
    if (!IsFoot()) {
        // Nothing here turns listening back on, so bodyType must be set before the first contact:
        // a foot still at the default Torso would stop reporting the ground.
        StopListening(CollisionStay | CollisionExit);
        return;
    }
    if (IsWalkable(c.collider ? c.collider->gameObject() : nullptr)) SetFootFlag(true);
}

void Body::OnCollisionExit2D(const engine::Collision2D& c) {
    if (!IsFoot()) {
        StopListening(CollisionStay | CollisionExit);
        return;
    }
    // Leaving one of two walkable colliders clears the flag even if the foot still rests on the
    // other; the next Stay sets it again.
    if (IsWalkable(c.collider ? c.collider->gameObject() : nullptr)) SetFootFlag(false);
}

// The cached component pointers and children are not listed, as Start finds them afresh.
void Body::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, bodyType);
    SR_FIELD(v, bones);
    SR_FIELD(v, OutlineSprite);
    SR_FIELD(v, detached);
    SR_FIELD(v, attack);
    SR_FIELD(v, burning);
}

}  // namespace MyGame
