// PhysicsWorld: contact filter, contact pairs and callback delivery.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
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
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_detail;

// ---- contacts --------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (a == b) return false;
    const auto la = static_cast<unsigned>(a->gameObject()->layer());
    const auto lb = static_cast<unsigned>(b->gameObject()->layer());
    if (la >= 32 || lb >= 32) return true;
    if (!(Physics2D::LayerCollisionRow(la) & (1u << lb))) return false;
    if (a->ignored_.empty() || b->ignored_.empty()) return true;
    const auto& ig = a->ignored_.size() <= b->ignored_.size() ? a->ignored_ : b->ignored_;
    const Collider2D* other = &ig == &a->ignored_ ? b : a;
    return std::find(ig.begin(), ig.end(), other) == ig.end();
}

int PhysicsWorld::FindPair(Collider2D* a, Collider2D* b) const {
    const auto& list = a->pairs_.size() <= b->pairs_.size() ? a->pairs_ : b->pairs_;
    for (int idx : list) {
        const Pair& p = pairs_[static_cast<size_t>(idx)];
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return idx;
    }
    return -1;
}

int PhysicsWorld::NewPair(Collider2D* a, Collider2D* b, bool trigger) {
    int idx;
    if (!freePairs_.empty()) {
        idx = freePairs_.back();
        freePairs_.pop_back();
    } else {
        idx = static_cast<int>(pairs_.size());
        pairs_.emplace_back();
        // Every slot may come back free: room for all of them now, so FreePair never grows it.
        freePairs_.reserve(pairs_.capacity());
    }
    const size_t word = static_cast<size_t>(idx) / 64;
    if (word >= livePairBits_.size()) livePairBits_.resize(word + 1, 0);
    livePairBits_[word] |= uint64_t{1} << (idx % 64);
    Pair& p = pairs_[static_cast<size_t>(idx)];
    p = Pair{};
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.live = true;
    a->pairs_.push_back(idx);
    b->pairs_.push_back(idx);
    return idx;
}

void PhysicsWorld::FreePair(int idx) {
    Pair& p = pairs_[static_cast<size_t>(idx)];
    if (!p.live) return;
    for (Collider2D* c : {p.a, p.b})
        if (c) {
            auto& l = c->pairs_;
            auto it = std::find(l.begin(), l.end(), idx);
            if (it != l.end()) {
                *it = l.back();
                l.pop_back();
            }
        }
    p = Pair{};
    livePairBits_[static_cast<size_t>(idx) / 64] &= ~(uint64_t{1} << (idx % 64));
    freePairs_.push_back(idx);
}

void PhysicsWorld::OnBeginContact(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a->releasing_ || b->releasing_) return;
    int idx = FindPair(a, b);
    if (idx < 0) idx = NewPair(a, b, fa->IsSensor() || fb->IsSensor());
    Pair& p = pairs_[static_cast<size_t>(idx)];
    ++p.touching;
    p.ended = false;
}

void PhysicsWorld::OnEndContact(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a->releasing_ || b->releasing_) return;
    int idx = FindPair(a, b);
    if (idx < 0) return;
    Pair& p = pairs_[static_cast<size_t>(idx)];
    if (--p.touching <= 0) {
        p.touching = 0;
        p.ended = true;
    }
}

int PhysicsWorld::NextLivePair(int from) const {
    size_t word = static_cast<size_t>(from) / 64;
    if (word >= livePairBits_.size()) return -1;
    uint64_t bits = livePairBits_[word] & (~uint64_t{0} << (from % 64));
    while (!bits) {
        if (++word >= livePairBits_.size()) return -1;
        bits = livePairBits_[word];
    }
    return static_cast<int>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

void PhysicsWorld::Deliver() {
    BeginDelivery();
    // Live slots in index order; the next one is looked up after each delivery, as callbacks
    // may free pairs.
    for (int idx = NextLivePair(0); idx >= 0; idx = NextLivePair(idx + 1)) {
        Pair& p = pairs_[static_cast<size_t>(idx)];
        if (!p.live) continue;
        if (p.touching > 0) {
            bool first = !p.entered;
            p.entered = true;
            // Most touching pairs in a pile have nobody listening: skip them cheaply, and without
            // even looking at the colliders while no handler was made or destroyed since.
            if (!first) {
                const unsigned generation = CollisionHandler::generation();
                if (p.quiet && p.quietGeneration == generation) continue;
                if (!RefreshHandlers(p.a) && !RefreshHandlers(p.b)) {
                    p.quiet = true;
                    p.quietGeneration = generation;
                    continue;
                }
                p.quiet = false;
            }
            DeliverPair(idx, first ? Enter : Stay);
        } else if (p.ended) {
            bool entered = p.entered;
            if (entered) DeliverPair(idx, Exit);
            FreePair(idx);
        }
    }
    // Joints that broke in this step.
    for (size_t i = 0; i < brokenJoints_.size(); ++i) {
        Joint2D* j = brokenJoints_[i];
        if (!j->handle()->object || !j->joint_) continue;
        DisconnectJoint(j);
        for (auto& owned : j->gameObject()->components())
            if (auto* h = dynamic_cast<JointBreakHandler*>(owned.get()))
                if (Receives(owned.get())) h->OnJointBreak2D(j);
        Destroy(j);
    }
    brokenJoints_.clear();
    EndDelivery();
}

void PhysicsWorld::DeliverPair(int idx, int what) {
    Pair p = pairs_[static_cast<size_t>(idx)];  // copy: callbacks may change the table
    if (!p.a || !p.b) return;
    if (p.a->releasing_ || p.b->releasing_) return;
    DeliverTo(p.a, p.b, p, what);
    if (p.a->releasing_ || p.b->releasing_) return;
    DeliverTo(p.b, p.a, p, what);
}

bool PhysicsWorld::RefreshHandlers(Collider2D* c) {
    // Only a change to the components of these two objects can change the list.
    GameObject* own = c->gameObject();
    GameObject* bodyObj = c->attached_ ? c->attached_->gameObject() : nullptr;
    if (bodyObj == own) bodyObj = nullptr;
    const unsigned ownVersion = own->componentsVersion();
    const unsigned bodyVersion = bodyObj ? bodyObj->componentsVersion() : 0;
    if (c->handlersValid_ && c->handlerBody_ == c->attached_ && c->handlerOwnVersion_ == ownVersion &&
        c->handlerBodyVersion_ == bodyVersion)
        return !c->handlers_.empty();
    c->handlersValid_ = true;
    c->handlerOwnVersion_ = ownVersion;
    c->handlerBodyVersion_ = bodyVersion;
    c->handlerBody_ = c->attached_;
    c->handlers_.clear();
    for (GameObject* o : {own, bodyObj}) {
        if (!o) continue;
        for (auto& owned : o->components())
            if (auto* h = dynamic_cast<CollisionHandler*>(owned.get()))
                c->handlers_.push_back({owned.get(), h});
    }
    return !c->handlers_.empty();
}

void PhysicsWorld::DeliverTo(Collider2D* self, Collider2D* other, const Pair& p, int what) {
    if (unloading_ || !RefreshHandlers(self) || !Receives(self)) return;
    if (p.trigger) {
        for (size_t i = 0; i < self->handlers_.size(); ++i) {
            auto e = self->handlers_[i];
            if (!Receives(e.component) || other->releasing_) continue;
            if (what == Enter)
                e.handler->OnTriggerEnter2D(other);
            else if (what == Stay)
                e.handler->OnTriggerStay2D(other);
            else
                e.handler->OnTriggerExit2D(other);
        }
        return;
    }
    // One record serves every delivery: clearing a fresh one's contact array cost more than the
    // rest of the delivery. A delivery from inside another's handler gets a record of its own.
    if (collisionInUse_) [[unlikely]] {
        DeliverCollisionNested(self, other, p, what);
        return;
    }
    collisionInUse_ = true;
    DeliverCollision(self, other, p, what, collision_);
    collisionInUse_ = false;
}

void PhysicsWorld::DeliverCollisionNested(Collider2D* self, Collider2D* other, const Pair& p, int what) {
    Collision2D own;
    DeliverCollision(self, other, p, what, own);
}

void PhysicsWorld::DeliverCollision(Collider2D* self, Collider2D* other, const Pair& p, int what,
                                    Collision2D& col) {
    FillCollision(p, self, what != Exit, col);
    for (size_t i = 0; i < self->handlers_.size(); ++i) {
        auto e = self->handlers_[i];
        if (!Receives(e.component) || other->releasing_) continue;
        if (what == Enter)
            e.handler->OnCollisionEnter2D(col);
        else if (what == Stay)
            e.handler->OnCollisionStay2D(col);
        else
            e.handler->OnCollisionExit2D(col);
    }
}

void PhysicsWorld::FillCollision(const Pair& p, Collider2D* self, bool withContacts, Collision2D& out) const {
    Collider2D* other = p.a == self ? p.b : p.a;
    out.collider = other;
    out.otherCollider = self;
    out.rigidbody = other->attached_;
    out.otherRigidbody = self->attached_;
    out.gameObject = other->attached_ ? other->attached_->gameObject() : other->gameObject();
    out.transform = out.gameObject->transform();
    b2Body* selfBody = self->fixtures_.empty() ? nullptr : self->fixtures_.front()->GetBody();
    b2Body* otherBody = other->fixtures_.empty() ? nullptr : other->fixtures_.front()->GetBody();
    Vector2 vSelf = selfBody ? FromB2(selfBody->GetLinearVelocity()) : Vector2{};
    Vector2 vOther = otherBody ? FromB2(otherBody->GetLinearVelocity()) : Vector2{};
    out.relativeVelocity = vOther - vSelf;
    out.contactCount = 0;
    if (!withContacts || !selfBody) return;
    for (b2ContactEdge* e = selfBody->GetContactList(); e; e = e->next) {
        b2Contact* ct = e->contact;
        if (!ct->IsTouching()) continue;
        Collider2D* ca = ColliderOf(ct->GetFixtureA());
        Collider2D* cb = ColliderOf(ct->GetFixtureB());
        bool selfIsA;
        if (ca == self && cb == other)
            selfIsA = true;
        else if (cb == self && ca == other)
            selfIsA = false;
        else
            continue;
        const b2Manifold* m = ct->GetManifold();
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        Vector2 n = FromB2(wm.normal);
        if (selfIsA) n = -n;  // Box2D's normal points from A to B; ours towards the receiver
        for (int k = 0; k < m->pointCount && out.contactCount < Collision2D::MaxContacts; ++k) {
            ContactPoint2D& cp = out.contacts[static_cast<size_t>(out.contactCount++)];
            cp.point = FromB2(wm.points[k]);
            cp.normal = n;
            cp.separation = wm.separations[k];
            cp.normalImpulse = m->points[k].normalImpulse;
            cp.tangentImpulse = m->points[k].tangentImpulse;
            Vector2 vs = FromB2(selfBody->GetLinearVelocityFromWorldPoint(wm.points[k]));
            Vector2 vo =
                otherBody ? FromB2(otherBody->GetLinearVelocityFromWorldPoint(wm.points[k])) : Vector2{};
            cp.relativeVelocity = vo - vs;
            cp.collider = other;
            cp.otherCollider = self;
        }
    }
}

void PhysicsWorld::EndDelivery() {
    if (--deliveryDepth_ > 0) return;
    FlushQueued();
}

void PhysicsWorld::FlushQueued() {
    // Releases asked for during callbacks; each may deliver Exit callbacks that queue more.
    for (int guard = 0; guard < 64; ++guard) {
        if (queuedDetach_.empty() && queuedBodyRelease_.empty()) return;
        if (!queuedBodyRelease_.empty()) {
            std::vector<Rigidbody2D*> bodies;
            bodies.swap(queuedBodyRelease_);
            for (Rigidbody2D* rb : bodies) {
                rb->releasing_ = false;
                if (rb->world_ == this) ReleaseBodyNow(rb);
                if (rb->handle()->object && rb->isActiveAndEnabled()) AddBody(rb);
            }
            continue;
        }
        std::vector<Collider2D*> colliders;
        colliders.swap(queuedDetach_);
        for (Collider2D* c : colliders) {
            c->releasing_ = false;
            if (c->world_ == this) DetachCollider(c);
            if (c->handle()->object && c->isActiveAndEnabled()) AttachCollider(c);
        }
    }
    Log::Error("physics: callbacks kept releasing objects; giving up after 64 rounds");
}

}  // namespace engine
