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
#include "engine/physics/PhysicsWorldListener.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_detail;

// ---- contacts --------------------------------------------------------------------------

// Box2D asks for every new pair of overlapping boxes, so this reads only the two fixtures
// (see kFilterIgnores); the colliders only when both may have pairs to ignore and are not of
// one ignore group.
inline bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const b2Filter& a = fa->GetFilterData();
    const b2Filter& b = fb->GetFilterData();
    if (a.groupIndex > 0 && b.groupIndex > 0 && fa->GetBody() != fb->GetBody()) [[likely]] {
        const auto la = static_cast<unsigned>(a.groupIndex - 1);
        const auto lb = static_cast<unsigned>(b.groupIndex - 1);
        if (!(Physics2D::LayerCollisionRow(la) & (1u << lb))) return false;
        if (!(a.categoryBits & b.categoryBits & kFilterIgnores)) return true;
        if (a.categoryBits == b.categoryBits && a.maskBits == b.maskBits &&
            (a.categoryBits > 1 || a.maskBits))
            return false;  // one ignore group
        return !IgnoreEachOther(ColliderOf(fa), ColliderOf(fb));
    }
    return ShouldCollideSlow(fa, fb);
}

// The whole test, from the colliders.
bool PhysicsWorld::ShouldCollideSlow(const b2Fixture* fa, const b2Fixture* fb) const {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (a == b) return false;
    const auto la = static_cast<unsigned>(a->builtLayer_);
    const auto lb = static_cast<unsigned>(b->builtLayer_);
    if (la >= 32 || lb >= 32) return true;
    if (!(Physics2D::LayerCollisionRow(la) & (1u << lb))) return false;
    return !IgnoreEachOther(a, b);
}

bool PhysicsWorld::IgnoreEachOther(const Collider2D* a, const Collider2D* b) {
    if (a->ignored_.empty() || b->ignored_.empty()) return false;
    if (a->ignoreGroup_ != 0 && a->ignoreGroup_ == b->ignoreGroup_) return true;  // each lists the other
    const bool searchA = a->ignored_.size() <= b->ignored_.size();
    const Collider2D* owner = searchA ? a : b;
    const Collider2D* other = searchA ? b : a;
    if (!(owner->ignoredBits_ & Collider2D::IgnoreBit(other))) return false;
    return std::find(owner->ignored_.begin(), owner->ignored_.end(), other) != owner->ignored_.end();
}

bool PhysicsWorld::Listener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return w_.ShouldCollide(a, b);
}
void PhysicsWorld::Listener::BeginContact(b2Contact* c) {
    w_.OnBeginContact(c->GetFixtureA(), c->GetFixtureB());
}
void PhysicsWorld::Listener::EndContact(b2Contact* c) {
    w_.OnEndContact(c->GetFixtureA(), c->GetFixtureB());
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

namespace {

unsigned EventBit(bool trigger, int what) {
    return trigger ? CollisionHandler::TriggerEnter << what : CollisionHandler::CollisionEnter << what;
}

}  // namespace

// Nothing was added to or taken from any object since the collider's list of receivers was
// made, and the collider hangs on the same body: the list stands, without a look at the objects.
inline unsigned PhysicsWorld::Listening(Collider2D* c) {
    if (c->handlerStructure_ == GameObject::structureVersion() && c->handlerBody_ == c->attached_ &&
        c->handlersValid_ && c->handlerSilenced_ == CollisionHandler::silenced()) [[likely]]
        return c->handlerListens_;
    return RefreshHandlers(c);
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
            // Most touching pairs in a pile have nobody listening for Stay: skip them cheaply,
            // and without even looking at the colliders while no handler was made or destroyed
            // since.
            if (!first) {
                const unsigned generation = CollisionHandler::generation();
                if (p.quiet && p.quietGeneration == generation) continue;
                const unsigned stay = EventBit(p.trigger, Stay);
                if (!(Listening(p.a) & stay) && !(Listening(p.b) & stay)) {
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
    // Each side only when it hears this event (unloading_ first: a scene going away is not
    // looked at); a callback on the first side may start the unload.
    const unsigned event = EventBit(p.trigger, what);
    if (!unloading_ && (Listening(p.a) & event)) DeliverToListening(p.a, p.b, p, what);
    if (p.a->releasing_ || p.b->releasing_) return;
    if (!unloading_ && (Listening(p.b) & event)) DeliverToListening(p.b, p.a, p, what);
}

unsigned PhysicsWorld::RefreshHandlers(Collider2D* c) {
    // Only a change to the components of these two objects can change the list.
    GameObject* own = c->gameObject();
    GameObject* bodyObj = c->attached_ ? c->attached_->gameObject() : nullptr;
    if (bodyObj == own) bodyObj = nullptr;
    const unsigned ownVersion = own->componentsVersion();
    const unsigned bodyVersion = bodyObj ? bodyObj->componentsVersion() : 0;
    c->handlerStructure_ = GameObject::structureVersion();
    if (c->handlersValid_ && c->handlerBody_ == c->attached_ && c->handlerOwnVersion_ == ownVersion &&
        c->handlerBodyVersion_ == bodyVersion) {
        if (c->handlerSilenced_ != CollisionHandler::silenced()) SummariseHandlers(c);
        return c->handlerListens_;
    }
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
    SummariseHandlers(c);
    return c->handlerListens_;
}

void PhysicsWorld::SummariseHandlers(Collider2D* c) {
    unsigned listens = 0;
    for (const auto& e : c->handlers_) listens |= e.handler->listens();
    c->handlerListens_ = listens;
    c->handlerSilenced_ = CollisionHandler::silenced();
}

void PhysicsWorld::DeliverTo(Collider2D* self, Collider2D* other, const Pair& p, int what) {
    if (!unloading_ && (Listening(self) & EventBit(p.trigger, what)))
        DeliverToListening(self, other, p, what);
}

[[gnu::always_inline]] inline void PhysicsWorld::FillCollision(Collider2D* self, Collider2D* other,
                                                               bool withContacts, Collision2D& out) const {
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
    out.count_ = 0;
    out.pending_ = withContacts && selfBody;
    if (!out.pending_) return;
    out.selfBody_ = selfBody;
    out.otherBody_ = otherBody;
    out.selfVelocity_ = vSelf;
    out.otherVelocity_ = vOther;
    out.selfSpin_ = selfBody->GetAngularVelocity();
    out.otherSpin_ = otherBody ? otherBody->GetAngularVelocity() : 0.0f;
}

// Inlined into its two callers, with the fill: a pile of contacts calls it a few hundred times
// a step.
[[gnu::always_inline]] inline void PhysicsWorld::DeliverCollision(Collider2D* self, Collider2D* other,
                                                                  int what, Collision2D& col) {
    const unsigned event = EventBit(false, what);
    bool filled = false;
    for (size_t i = 0; i < self->handlers_.size(); ++i) {
        auto e = self->handlers_[i];
        if (!(e.handler->listens() & event) || !Receives(e.component) || other->releasing_) continue;
        // Filled for the first handler that hears it, before any of them ran.
        if (!filled) {
            FillCollision(self, other, what != Exit, col);
            // A hit's handlers often switch a collider off or move a body before they look at
            // the points (a bullet stops its shapes first), and hits are few: their points are
            // read at once. Only a Stay's wait for the first ask.
            if (what == Enter && col.pending_) col.Resolve();
            filled = true;
        }
        if (what == Enter)
            e.handler->OnCollisionEnter2D(col);
        else if (what == Stay)
            e.handler->OnCollisionStay2D(col);
        else
            e.handler->OnCollisionExit2D(col);
    }
    col.pending_ = false;  // the contact may be gone by the time anyone reads the record again
}

void PhysicsWorld::DeliverToListening(Collider2D* self, Collider2D* other, const Pair& p, int what) {
    if (!Receives(self)) return;
    if (p.trigger) {
        const unsigned event = EventBit(true, what);
        for (size_t i = 0; i < self->handlers_.size(); ++i) {
            auto e = self->handlers_[i];
            if (!(e.handler->listens() & event) || !Receives(e.component) || other->releasing_) continue;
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
        DeliverCollisionNested(self, other, what);
        return;
    }
    collisionInUse_ = true;
    DeliverCollision(self, other, what, collision_);
    collisionInUse_ = false;
}

void PhysicsWorld::DeliverCollisionNested(Collider2D* self, Collider2D* other, int what) {
    Collision2D own;
    DeliverCollision(self, other, what, own);
}

void Collision2D::Resolve() const {
    pending_ = false;
    count_ = 0;
    Collider2D* self = otherCollider;
    Collider2D* other = collider;
    for (b2ContactEdge* e = selfBody_->GetContactList(); e; e = e->next) {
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
        for (int k = 0; k < m->pointCount && count_ < MaxContacts; ++k) {
            ContactPoint2D& cp = contacts_[static_cast<size_t>(count_++)];
            cp.point = FromB2(wm.points[k]);
            cp.normal = n;
            cp.separation = wm.separations[k];
            cp.normalImpulse = m->points[k].normalImpulse;
            cp.tangentImpulse = m->points[k].tangentImpulse;
            // The bodies' point velocities with their velocities as handed out.
            Vector2 vs =
                FromB2(ToB2(selfVelocity_) + b2Cross(selfSpin_, wm.points[k] - selfBody_->GetWorldCenter()));
            Vector2 vo = otherBody_ ? FromB2(ToB2(otherVelocity_) +
                                             b2Cross(otherSpin_, wm.points[k] - otherBody_->GetWorldCenter()))
                                    : Vector2{};
            cp.relativeVelocity = vo - vs;
            cp.collider = other;
            cp.otherCollider = self;
        }
    }
}

Collision2D& Collision2D::operator=(const Collision2D& o) {
    if (this == &o) return *this;
    if (o.pending_) o.Resolve();
    collider = o.collider;
    otherCollider = o.otherCollider;
    rigidbody = o.rigidbody;
    otherRigidbody = o.otherRigidbody;
    gameObject = o.gameObject;
    transform = o.transform;
    relativeVelocity = o.relativeVelocity;
    enabled = o.enabled;
    selfBody_ = otherBody_ = nullptr;
    pending_ = false;
    count_ = o.count_;
    contacts_ = o.contacts_;
    return *this;
}

bool Collision2D::AddContact(const ContactPoint2D& point) {
    if (pending_) Resolve();
    if (count_ >= MaxContacts) return false;
    contacts_[static_cast<size_t>(count_++)] = point;
    return true;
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
