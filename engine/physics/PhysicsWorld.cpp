#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorldHelpers.h"
#include "engine/physics/PhysicsWorldListener.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(ToB2(Physics2D::gravity()))),
      listener_(std::make_unique<Listener>(*this)) {
    appliedGravity_ = Physics2D::gravity();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    // Room for a crowd's contacts, so a fight's busiest moment does not grow the table mid-step.
    pairs_.reserve(kPairTableReserved);
    freePairs_.reserve(kPairTableReserved);
    livePairBits_.reserve((kPairTableReserved + 63) / 64);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene frees its objects before its extensions, and every component gave its Box2D
    // objects back in OnDisable by then; the lists are empty and nothing here touches them.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(const Component& c) {
    assert(c.gameObject() && c.gameObject()->scene());
    return c.gameObject()->scene()->Extension<PhysicsWorld>();
}

// ---- stepping --------------------------------------------------------------------------

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
    if (dt <= 0) return;
    lastDt_ = dt;
    ++stepCount_;
    Vector2 g = Physics2D::gravity();
    if (g != appliedGravity_) {
        world_->SetGravity(ToB2(g));
        appliedGravity_ = g;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    SyncBeforeStep(dt);
    ApplyEffectors(dt);
    if (observer_) [[unlikely]]
        observer_->BeforeBox2DStep();
    world_->Step(dt, velocityIterations, positionIterations);
    if (observer_) [[unlikely]]
        observer_->AfterBox2DStep();
    SyncAfterStep(dt);
    CheckJointBreaks(dt);
    Deliver();
}

// Only this file calls it, once per pose write. The body on the parent object, in a world or
// not: its stamp tells whether it was written in the pass under way.
inline Rigidbody2D* PhysicsWorld::ParentBody(Rigidbody2D* rb, const Transform* parent) {
    if (rb->cachedParent_ != parent) [[unlikely]] {
        rb->cachedParent_ = parent;
        rb->parentBody_ = parent->gameObject()->GetComponent<Rigidbody2D>();
    }
    return rb->parentBody_;
}

// The body's pose as Box2D holds it, in our units.
void PhysicsWorld::Capture(Rigidbody2D* rb, int sample) {
    const b2Body* body = rb->body_;
    Rigidbody2D::PoseSample& into = rb->samples_[sample];
    into.position = FromB2(body->GetPosition());
    into.rotation = body->GetAngle() * Rad2Deg;
    into.cosine = body->GetTransform().q.c;
    into.sine = body->GetTransform().q.s;
}

// (c, s) are the cosine and sine of `degrees`: Box2D has them already, so the matrices below
// need no trigonometry when the parent body was written earlier in the same pass. The transform
// keeps the world pose; its local position is worked out only if someone asks. A unit scale
// (every fighter part) leaves out the products by 1: they are exact, so the matrices are the
// same.
template <bool kUnitScale>
[[gnu::always_inline]] inline void PhysicsWorld::WritePose(Rigidbody2D* rb, Vector2 p, float degrees, float c,
                                                           float s) {
    Transform* t = rb->transform_;
    Transform* parent = t->parent();
    if (!parent) {
        if (kUnitScale) {
            t->SetWorldPose({c, s, -s, c, p.x, p.y}, degrees, degrees);
        } else {
            const Vector3 sc = t->localScale();
            t->SetWorldPose({c * sc.x, s * sc.x, -s * sc.y, c * sc.y, p.x, p.y}, degrees, degrees);
        }
    } else {
        // Fresh: written earlier in this pass, or refreshed here.
        const Affine2D& pa = parent->localToWorld();
        const float pr = parent->rotation();
        float pc, ps;
        Rigidbody2D* pb = ParentBody(rb, parent);
        if (pb && pb->affineStamp_ == writeStamp_) {  // written in this pass
            pc = pb->worldCos_;
            ps = pb->worldSin_;
        } else {
            pc = std::cos(pr * Deg2Rad);
            ps = std::sin(pr * Deg2Rad);
        }
        const float lc = c * pc + s * ps, ls = s * pc - c * ps;  // rotation by (degrees - pr)
        Affine2D world;
        if (kUnitScale) {
            world = pa.TimesTurn(lc, ls);
        } else {
            const Vector3 sc = t->localScale();
            world = pa * Affine2D{lc * sc.x, ls * sc.x, -ls * sc.y, lc * sc.y, 0, 0};
        }
        world.tx = p.x;
        world.ty = p.y;
        const float localRotation = degrees - pr;
        t->SetWorldPose(world, localRotation, pr + localRotation);
    }
    rb->worldRotation_ = degrees;
    rb->worldCos_ = c;
    rb->worldSin_ = s;
    rb->affineStamp_ = writeStamp_;
    rb->writtenPosition_ = p;
    rb->writtenRotation_ = degrees;
}

[[gnu::noinline]] void PhysicsWorld::WriteScaledPose(Rigidbody2D* rb, Vector2 p, float degrees, float c,
                                                     float s) {
    WritePose<false>(rb, p, degrees, c, s);
}

// Inlined into the loops of the pass.
[[gnu::always_inline]] inline void PhysicsWorld::WriteBodyPose(Rigidbody2D* rb, Vector2 p, float degrees,
                                                               float c, float s) {
    if (rb->transform_->unitScale()) [[likely]]
        WritePose<true>(rb, p, degrees, c, s);
    else
        WriteScaledPose(rb, p, degrees, c, s);
}

// A plain body's pose (p, r and its cosine and sine, as Box2D has them).
[[gnu::always_inline]] inline void PhysicsWorld::WriteCurrentPose(Rigidbody2D* rb, Vector2 p, float r,
                                                                  float c, float s) {
    // Unchanged pose under unchanged parents: the transform is still right.
    if (p == rb->writtenPosition_ && r == rb->writtenRotation_ && !rb->transform_->poseMarked()) return;
    WriteBodyPose(rb, p, r, c, s);
}

// Bodies stay ordered by depth in the tree (parents before children), and in the order they
// came among equals. The list is nearly sorted whenever it needs sorting (a body changed depth,
// or bodies were added while it was out of order): an insertion sort, stable and without a
// buffer, orders it as std::stable_sort would.
void PhysicsWorld::SortBodies() {
    for (size_t i = 1; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        size_t j = i;
        for (; j > 0 && bodies_[j - 1]->depth_ > rb->depth_; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = rb;
    }
    orderDirty_ = false;
}

// A body joins after every body of its depth or less: where the sort would put it last.
void PhysicsWorld::InsertBody(Rigidbody2D* rb) {
    if (orderDirty_) {
        bodies_.push_back(rb);
        return;
    }
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), rb->depth_,
                               [](int depth, const Rigidbody2D* b) { return depth < b->depth_; });
    bodies_.insert(at, rb);
}

// Taking a body out keeps the others in order.
void PhysicsWorld::EraseBody(Rigidbody2D* rb) {
    std::erase(bodies_, rb);
}

bool PhysicsWorld::AnyFrozen() {
    if (frozenDirty_) {
        frozenDirty_ = false;
        anyFrozen_ = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* rb) {
            return (rb->constraints_ & FreezePosition) != 0;
        });
    }
    return anyFrozen_;
}

// A body whose transform was marked since our last pass: a move by code teleports the body (and
// the pose before the step is where it went).
void PhysicsWorld::SyncMarkedBody(Rigidbody2D* rb) {
    Transform* t = rb->transform_;
    int d = Depth(t);
    if (d != rb->depth_) {
        rb->depth_ = d;
        orderDirty_ = true;  // re-sorted before the next pass
    }
    Vector2 p;
    float r;
    WorldPose(t, p, r);
    if (Moved(p, r, rb->writtenPosition_, rb->writtenRotation_)) {
        b2Body* body = rb->body_;
        body->SetTransform(ToB2(p), r * Deg2Rad);
        body->SetAwake(true);
        rb->writtenPosition_ = p;
        rb->writtenRotation_ = r;
        rb->frozenPosition_ = p;
        Capture(rb, previousSample_);
    }
    t->ClearPoseMark();
}

// While some body has a move request or a frozen axis: every body in order, as one pass (the
// teleports among them reach Box2D's broad phase in body order).
void PhysicsWorld::SyncRequestsBeforeStep(float dt, bool anyMoved) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (anyMoved && rb->transform_->poseMarked()) SyncMarkedBody(rb);
        Capture(rb, previousSample_);
        if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
            rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
            rb->savedAngularVelocity_ = body->GetAngularVelocity();
            // Box2D caps a step's travel (b2_maxTranslation, b2_maxRotation); longer moves jump.
            Vector2 delta = rb->movePosition_ - FromB2(body->GetPosition());
            float turn = rb->moveRotation_ * Deg2Rad - body->GetAngle();
            bool jump = (rb->hasMovePosition_ && delta.magnitude() > 0.95f * b2_maxTranslation) ||
                        (rb->hasMoveRotation_ && std::fabs(turn) > 0.95f * b2_maxRotation);
            if (jump) {
                body->SetTransform(rb->hasMovePosition_ ? ToB2(rb->movePosition_) : body->GetPosition(),
                                   rb->hasMoveRotation_ ? rb->moveRotation_ * Deg2Rad : body->GetAngle());
                if (rb->hasMovePosition_) body->SetLinearVelocity(b2Vec2_zero);
                if (rb->hasMoveRotation_) body->SetAngularVelocity(0);
            } else {
                if (rb->hasMovePosition_) body->SetLinearVelocity(ToB2(delta / dt));
                if (rb->hasMoveRotation_) body->SetAngularVelocity(turn / dt);
            }
            body->SetAwake(true);
        }
        if (rb->constraints_ & FreezePosition) {
            b2Vec2 v = body->GetLinearVelocity();
            if (rb->constraints_ & FreezePositionX) v.x = 0;
            if (rb->constraints_ & FreezePositionY) v.y = 0;
            body->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    if (orderDirty_) SortBodies();
    // No body's or static collider's transform was marked since our last pass (nobody moved
    // them, nor any of their parents): every pose is as written, and the marks need no look.
    const bool anyMoved = Transform::watchedMarkCount() != seenMarks_;
    if (movesPending_ || AnyFrozen()) [[unlikely]] {
        SyncRequestsBeforeStep(dt, anyMoved);
    } else {
        // The drawing pass since the last step took every body's pose after it, and bodies made
        // or teleported since took theirs: those are the poses before this step. Without such a
        // pass (two steps in one frame) they are taken now.
        if (sampledStep_ == stepCount_ - 1)
            previousSample_ ^= 1;
        else
            for (Rigidbody2D* rb : bodies_) Capture(rb, previousSample_);
        if (anyMoved)
            for (Rigidbody2D* rb : bodies_)
                if (rb->transform_->poseMarked()) SyncMarkedBody(rb);
    }
    if (GameObject::layerChanges() != seenLayerChanges_) {
        seenLayerChanges_ = GameObject::layerChanges();
        for (size_t i = 0; i < colliders_.size(); ++i) {
            Collider2D* c = colliders_[i];
            if (c->gameObject()->layer() != c->builtLayer_) RefilterCollider(c);
        }
    }
    bool staticMarks = false;
    for (Collider2D* c : staticColliders_) {
        if (!anyMoved || !c->transform()->poseMarked()) continue;
        staticMarks = true;
        Vector2 p;
        float r;
        WorldPose(c->transform(), p, r);
        if (Moved(p, r, c->writtenPosition_, c->writtenRotation_)) {
            c->staticBody_->SetTransform(ToB2(p), r * Deg2Rad);
            c->writtenPosition_ = p;
            c->writtenRotation_ = r;
        }
    }
    // Cleared once all are seen: two colliders can share a transform.
    if (staticMarks)
        for (Collider2D* c : staticColliders_) c->transform()->ClearPoseMark();
    seenMarks_ = Transform::watchedMarkCount();
    turnsWithBody_ = 0;
}

void PhysicsWorld::SyncRequestsAfterStep(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (rb->constraints_ & FreezePosition) {
        b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        if (rb->constraints_ & FreezePositionX) p.x = rb->frozenPosition_.x, v.x = 0;
        if (rb->constraints_ & FreezePositionY) p.y = rb->frozenPosition_.y, v.y = 0;
        if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
        // The move lasts one step; the body keeps the velocity it had before it.
        if (rb->hasMovePosition_) body->SetLinearVelocity(ToB2(rb->savedVelocity_));
        if (rb->hasMoveRotation_) body->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
}

// An interpolated body carried along by a parent body just written goes back where it was drawn.
void PhysicsWorld::RestoreDrawnPose(Rigidbody2D* rb) {
    float c = rb->worldCos_, s = rb->worldSin_;
    if (rb->worldRotation_ != rb->writtenRotation_) {  // a teleport set it since
        c = std::cos(rb->writtenRotation_ * Deg2Rad);
        s = std::sin(rb->writtenRotation_ * Deg2Rad);
    }
    WriteBodyPose(rb, rb->writtenPosition_, rb->writtenRotation_, c, s);
}

// A plain body's pose after the step, as Box2D has it.
[[gnu::always_inline]] inline void PhysicsWorld::WriteCurrentPose(Rigidbody2D* rb) {
    const b2Body* body = rb->body_;
    const b2Rot& q = body->GetTransform().q;
    WriteCurrentPose(rb, FromB2(body->GetPosition()), body->GetAngle() * Rad2Deg, q.c, q.s);
}

void PhysicsWorld::SyncAfterStep(float) {
    if (orderDirty_) SortBodies();
    writeStamp_ = ++passes_;
    if (movesPending_ || AnyFrozen()) [[unlikely]]
        WriteAfterStep<true>();
    else
        WriteAfterStep<false>();
    movesPending_ = false;  // every request was for this step
    seenMarks_ = Transform::watchedMarkCount();
    turnsWithBody_ = 0;
}

template <bool kRequests>
void PhysicsWorld::WriteAfterStep() {
    const unsigned marksAtStart = Transform::watchedMarkCount();
    auto it = bodies_.begin();
    const auto end = bodies_.end();
    // Until a write in this pass marks a body's transform, interpolated bodies have nothing to
    // go back to: only plain ones are looked at.
    if (!kRequests)
        for (; it != end; ++it) {
            Rigidbody2D* rb = *it;
            if (rb->interpolation_ == RigidbodyInterpolation2D::Interpolate) continue;
            WriteCurrentPose(rb);
            if (Transform::watchedMarkCount() != marksAtStart) {
                ++it;
                break;
            }
        }
    for (; it != end; ++it) {
        Rigidbody2D* rb = *it;
        if (kRequests) SyncRequestsAfterStep(rb);
        // An interpolated body's transform gets its pose once a frame, from Interpolate: it
        // keeps showing the drawn pose until then (as the body's position() moves on). Only
        // this pass has run since the step began, so a marked transform means a parent body was
        // just written and carried it along: it goes back where it was drawn. Until a write in
        // this pass marks a body's transform, none is marked.
        if (rb->interpolation_ == RigidbodyInterpolation2D::Interpolate) {
            if (Transform::watchedMarkCount() == marksAtStart || !rb->transform_->poseMarked()) continue;
            RestoreDrawnPose(rb);
            continue;
        }
        WriteCurrentPose(rb);
    }
}

void PhysicsWorld::Teleported(Rigidbody2D* rb, const Vector2* position, const float* degrees) {
    Rigidbody2D::PoseSample& before = rb->samples_[previousSample_];
    if (position) before.position = *position;
    if (degrees) {
        before.rotation = *degrees;
        before.cosine = std::cos(*degrees * Deg2Rad);
        before.sine = std::sin(*degrees * Deg2Rad);
    }
    Capture(rb, previousSample_ ^ 1);
}

// Every body's pose now is taken as the pose after the last step (the next step starts from
// it), then drawn: interpolated bodies between their last two steps, plain ones where they are.
template <bool kCodeMoves, bool kOnStep, int kBefore>
void PhysicsWorld::InterpolateBodies(float alpha) {
    constexpr int before = kBefore, now = kBefore ^ 1;
    for (Rigidbody2D* rb : bodies_) {
        Capture(rb, now);
        const Rigidbody2D::PoseSample& cur = rb->samples_[now];
        if (kCodeMoves && rb->movedByCode_) {
            rb->movedByCode_ = false;
            continue;
        }
        if (rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) {
            // A plain body under an interpolated one: moving the parent carried it along, so
            // it gets its own pose back (parents come first in the list).
            WriteCurrentPose(rb, cur.position, cur.rotation, cur.cosine, cur.sine);
            continue;
        }
        const Rigidbody2D::PoseSample& prev = rb->samples_[before];
        Vector2 p = prev.position + (cur.position - prev.position) * alpha;
        float r = prev.rotation + (cur.rotation - prev.rotation) * alpha;
        if (p == rb->writtenPosition_ && r == rb->writtenRotation_ && !rb->transform_->poseMarked()) continue;
        // A frame that ends right on a step (alpha 0, the usual case) draws the previous pose,
        // whose sine and cosine are known.
        float c = prev.cosine, s = prev.sine;
        if (!kOnStep) {
            c = std::cos(r * Deg2Rad);
            s = std::sin(r * Deg2Rad);
        }
        WriteBodyPose(rb, p, r, c, s);
    }
    sampledStep_ = stepCount_;
}

void PhysicsWorld::Interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (orderDirty_) SortBodies();
    // First find transforms moved by code since the step (Update, callbacks): those keep the
    // code's pose, and the next step teleports their bodies. Checked before any write, since
    // writing a parent marks its children too. Nothing to find when no watched transform was
    // marked since the step's pass, or only bodies turned together with their transforms.
    bool codeMoves = false;
    if (Transform::watchedMarkCount() != seenMarks_ + turnsWithBody_)
        for (Rigidbody2D* rb : bodies_) {
            if (!rb->transform_->poseMarked()) continue;
            Vector2 p;
            float r;
            WorldPose(rb->transform_, p, r);
            rb->movedByCode_ = Moved(p, r, rb->writtenPosition_, rb->writtenRotation_);
            codeMoves = codeMoves || rb->movedByCode_;
        }
    writeStamp_ = ++passes_;
    using Pass = void (PhysicsWorld::*)(float);
    static constexpr Pass kPasses[2][2][2] = {
        {{&PhysicsWorld::InterpolateBodies<false, false, 0>,
          &PhysicsWorld::InterpolateBodies<false, false, 1>},
         {&PhysicsWorld::InterpolateBodies<false, true, 0>,
          &PhysicsWorld::InterpolateBodies<false, true, 1>}},
        {{&PhysicsWorld::InterpolateBodies<true, false, 0>, &PhysicsWorld::InterpolateBodies<true, false, 1>},
         {&PhysicsWorld::InterpolateBodies<true, true, 0>, &PhysicsWorld::InterpolateBodies<true, true, 1>}}};
    (this->*kPasses[codeMoves][alpha == 0][previousSample_])(alpha);
    // Moves by code wait for the next step to teleport their bodies: it must look at them.
    if (!codeMoves) {
        seenMarks_ = Transform::watchedMarkCount();
        turnsWithBody_ = 0;
    }
}

void PhysicsWorld::ApplyEffectors(float dt) {
    if (effectors_.empty()) return;
    unsigned stamp = stepCount_;
    for (AreaEffector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        Vector2 dir = e->forceDirection();
        for (auto& owned : e->gameObject()->components()) {
            auto* c = dynamic_cast<Collider2D*>(owned.get());
            if (!c || !c->isTrigger_ || !c->world_) continue;
            for (int idx : c->pairs_) {
                const Pair& p = pairs_[static_cast<size_t>(idx)];
                if (!p.live || p.touching <= 0) continue;
                Collider2D* other = p.a == c ? p.b : p.a;
                if (!other || other->isTrigger_) continue;
                Rigidbody2D* rb = other->attached_;
                if (!rb || !rb->body_ || rb->bodyType_ != RigidbodyType2D::Dynamic) continue;
                if (e->useColliderMask && !(e->colliderMask & (1 << other->gameObject()->layer()))) continue;
                if (rb->effectorStamp_ == stamp) continue;
                rb->effectorStamp_ = stamp;
                b2Body* body = rb->body_;
                float magnitude = e->forceMagnitude;
                if (e->forceVariation != 0) magnitude += Random::Range(-e->forceVariation, e->forceVariation);
                b2Vec2 f = ToB2(dir * magnitude);
                if (e->forceTarget == EffectorForceTarget2D::Collider)
                    body->ApplyForce(f, ToB2(other->bounds().center), true);
                else
                    body->ApplyForceToCenter(f, true);
                if (e->drag > 0)
                    body->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * body->GetLinearVelocity());
                if (e->angularDrag > 0)
                    body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
            }
        }
    }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    if (breakableJoints_ == 0) return;  // a fighter's dozens of joints hold whatever happens
    float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
        float f = j->joint_->GetReactionForce(inv).Length();
        float t = std::fabs(j->joint_->GetReactionTorque(inv));
        if (f > j->breakForce_ || t > j->breakTorque_) brokenJoints_.push_back(j);
    }
}

}  // namespace engine
