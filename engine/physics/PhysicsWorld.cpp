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
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

enum What { Enter = 0, Stay = 1, Exit = 2 };

// Removes item from an unordered list; returns the element moved into its slot (or null).
template <class T>
T* SwapRemove(std::vector<T*>& list, T* item, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)] != item) return nullptr;
    list[static_cast<size_t>(index)] = list.back();
    list.pop_back();
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// A transform moved by code, as opposed to float noise from writing a pose through parents.
bool Moved(Vector2 p, float r, Vector2 wp, float wr) {
    float tp = 1e-4f * (1.0f + std::max(std::fabs(wp.x), std::fabs(wp.y)));
    float tr = 1e-3f + std::fabs(wr) * 1e-6f;
    return std::fabs(p.x - wp.x) > tp || std::fabs(p.y - wp.y) > tp || std::fabs(r - wr) > tr;
}

int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

// World position and rotation without Transform::position()'s second walk for z.
void WorldPose(const Transform* t, Vector2& p, float& r) {
    Affine2D m = t->localToWorld();
    p = {m.tx, m.ty};
    r = t->rotation();
}

bool Receives(const Component* c) {
    return c->handle()->object && c->isAwake() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
           !c->gameObject()->isDestroyPending();
}

}  // namespace

class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.OnBeginContact(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { w_.OnEndContact(c->GetFixtureA(), c->GetFixtureB()); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.ShouldCollide(a, b); }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), world_(std::make_unique<b2World>(ToB2(Physics2D::gravity()))),
      listener_(std::make_unique<Listener>(*this)) {
    appliedGravity_ = Physics2D::gravity();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still holding handles (a scene torn down without OnDisable) must not touch them.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->worldIndex_ = -1;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->world_ = nullptr;
        c->worldIndex_ = -1;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
        j->worldIndex_ = -1;
    }
    for (AreaEffector2D* e : effectors_) e->world_ = nullptr;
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
    world_->Step(dt, velocityIterations, positionIterations);
    SyncAfterStep(dt);
    CheckJointBreaks(dt);
    Deliver();
}

bool PhysicsWorld::ChainUnchanged(const Rigidbody2D* rb) const {
    const Transform* t = rb->transform_;
    int i = 0;
    for (; t && i < rb->chainLength_; ++i, t = t->parent()) {
        const auto& link = rb->chain_[static_cast<size_t>(i)];
        if (link.transform != t || link.position != t->localPosition() || link.rotation != t->localRotation() ||
            link.scale != t->localScale())
            return false;
    }
    return i == rb->chainLength_ && !t;
}

void PhysicsWorld::RefreshChain(Rigidbody2D* rb) const {
    const Transform* t = rb->transform_;
    int i = 0;
    for (; t && i < Rigidbody2D::MaxChain; ++i, t = t->parent())
        rb->chain_[static_cast<size_t>(i)] = {t, t->localPosition(), t->localRotation(), t->localScale()};
    rb->chainLength_ = t ? -1 : i;
}

Rigidbody2D* PhysicsWorld::ParentBody(Rigidbody2D* rb, const Transform* parent) const {
    if (rb->cachedParent_ != parent) {
        rb->cachedParent_ = parent;
        rb->parentBody_ = parent->gameObject()->GetComponent<Rigidbody2D>();
    }
    Rigidbody2D* pb = rb->parentBody_;
    return pb && pb->world_ == this && pb->body_ ? pb : nullptr;
}

void PhysicsWorld::WriteBodyPose(Rigidbody2D* rb, Vector2 p, float degrees, float c, float s) {
    // (c, s) are the cosine and sine of `degrees`: Box2D has them already, so the matrices below
    // need no trigonometry when the parent body was written earlier in the same pass.
    Transform* t = rb->transform_;
    Transform* parent = t->parent();
    Vector3 lp = t->localPosition();
    Vector3 sc = t->localScale();
    if (!parent) {
        t->setLocalPosition({p.x, p.y, lp.z});
        t->setLocalRotation(degrees);
        rb->worldAffine_ = {c * sc.x, s * sc.x, -s * sc.y, c * sc.y, p.x, p.y};
    } else {
        Affine2D pa;
        float pr, pc, ps;
        Rigidbody2D* pb = ParentBody(rb, parent);
        if (pb && pb->affineStamp_ == writeStamp_) {
            pa = pb->worldAffine_;
            pr = pb->worldRotation_;
            pc = pb->worldCos_;
            ps = pb->worldSin_;
        } else {
            pa = parent->localToWorld();
            pr = parent->rotation();
            pc = std::cos(pr * Deg2Rad);
            ps = std::sin(pr * Deg2Rad);
        }
        Vector2 l = pa.Inverse().Point(p);
        t->setLocalPosition({l.x, l.y, lp.z});
        t->setLocalRotation(degrees - pr);
        float lc = c * pc + s * ps, ls = s * pc - c * ps;  // rotation by (degrees - pr)
        Affine2D local{lc * sc.x, ls * sc.x, -ls * sc.y, lc * sc.y, l.x, l.y};
        rb->worldAffine_ = pa * local;
        rb->worldAffine_.tx = p.x;
        rb->worldAffine_.ty = p.y;
    }
    rb->worldRotation_ = degrees;
    rb->worldCos_ = c;
    rb->worldSin_ = s;
    rb->affineStamp_ = writeStamp_;
    rb->writtenPosition_ = p;
    rb->writtenRotation_ = degrees;
    RefreshChain(rb);
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = static_cast<int>(i);
    orderDirty_ = false;
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    if (orderDirty_) SortBodies();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!ChainUnchanged(rb)) {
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
                body->SetTransform(ToB2(p), r * Deg2Rad);
                body->SetAwake(true);
                rb->writtenPosition_ = p;
                rb->writtenRotation_ = r;
                rb->frozenPosition_ = p;
            }
            RefreshChain(rb);
        }
        rb->previousPosition_ = FromB2(body->GetPosition());
        rb->previousRotation_ = body->GetAngle() * Rad2Deg;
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
    for (Collider2D* c : colliders_) {
        if (c->gameObject()->layer() != c->builtLayer_) RefilterCollider(c);
        if (!c->staticBody_) continue;
        Vector2 p;
        float r;
        WorldPose(c->transform(), p, r);
        if (Moved(p, r, c->writtenPosition_, c->writtenRotation_)) {
            c->staticBody_->SetTransform(ToB2(p), r * Deg2Rad);
            c->writtenPosition_ = p;
            c->writtenRotation_ = r;
        }
    }
}

void PhysicsWorld::SyncAfterStep(float dt) {
    if (orderDirty_) SortBodies();
    ++writeStamp_;
    for (Rigidbody2D* rb : bodies_) {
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
        Vector2 p = FromB2(body->GetPosition());
        float r = body->GetAngle() * Rad2Deg;
        // Unchanged pose under unchanged parents: the transform is still right.
        if (p == rb->writtenPosition_ && r == rb->writtenRotation_ && ChainUnchanged(rb)) continue;
        const b2Rot& q = body->GetTransform().q;
        WriteBodyPose(rb, p, r, q.c, q.s);
        rb->interpolated_ = false;
    }
}

void PhysicsWorld::Interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (orderDirty_) SortBodies();
    // First find transforms moved by code since the step (Update, callbacks): those keep the
    // code's pose, and the next step teleports their bodies. Checked before any write, since
    // writing a parent changes its children's chains.
    bool any = false;
    for (Rigidbody2D* rb : bodies_) {
        rb->movedByCode_ = false;
        if (rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) continue;
        any = true;
        if (ChainUnchanged(rb)) continue;
        Vector2 p;
        float r;
        WorldPose(rb->transform_, p, r);
        rb->movedByCode_ = Moved(p, r, rb->writtenPosition_, rb->writtenRotation_);
    }
    if (!any) return;
    ++writeStamp_;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->interpolation_ != RigidbodyInterpolation2D::Interpolate || rb->movedByCode_) continue;
        b2Body* body = rb->body_;
        Vector2 cur = FromB2(body->GetPosition());
        float curR = body->GetAngle() * Rad2Deg;
        Vector2 p = rb->previousPosition_ + (cur - rb->previousPosition_) * alpha;
        float r = rb->previousRotation_ + (curR - rb->previousRotation_) * alpha;
        if (p == rb->writtenPosition_ && r == rb->writtenRotation_ && ChainUnchanged(rb)) continue;
        WriteBodyPose(rb, p, r, std::cos(r * Deg2Rad), std::sin(r * Deg2Rad));
        rb->interpolated_ = true;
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
                if (e->drag > 0) body->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * body->GetLinearVelocity());
                if (e->angularDrag > 0)
                    body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
            }
        }
    }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
        float f = j->joint_->GetReactionForce(inv).Length();
        float t = std::fabs(j->joint_->GetReactionTorque(inv));
        if (f > j->breakForce_ || t > j->breakTorque_) brokenJoints_.push_back(j);
    }
}

// ---- contacts --------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (a == b) return false;
    int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
    if (la < 0 || la >= 32 || lb < 0 || lb >= 32) return true;
    if (!(Physics2D::GetLayerCollisionMask(la) & (1 << lb))) return false;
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
    }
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

void PhysicsWorld::Deliver() {
    BeginDelivery();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.live) continue;
        int idx = static_cast<int>(i);
        if (p.touching > 0) {
            bool first = !p.entered;
            p.entered = true;
            // Most touching pairs in a pile have nobody listening: skip them cheaply.
            if (!first && !RefreshHandlers(p.a) && !RefreshHandlers(p.b)) continue;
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
    if (c->handlersValid_ && c->handlerGeneration_ == CollisionHandler::generation() && c->handlerBody_ == c->attached_)
        return !c->handlers_.empty();
    c->handlersValid_ = true;
    c->handlerGeneration_ = CollisionHandler::generation();
    c->handlerBody_ = c->attached_;
    c->handlers_.clear();
    GameObject* own = c->gameObject();
    GameObject* bodyObj = c->attached_ ? c->attached_->gameObject() : nullptr;
    for (GameObject* o : {own, bodyObj == own ? nullptr : bodyObj}) {
        if (!o) continue;
        for (auto& owned : o->components())
            if (auto* h = dynamic_cast<CollisionHandler*>(owned.get())) c->handlers_.push_back({owned.get(), h});
    }
    return !c->handlers_.empty();
}

void PhysicsWorld::DeliverTo(Collider2D* self, Collider2D* other, const Pair& p, int what) {
    if (unloading_ || !RefreshHandlers(self) || !Receives(self)) return;
    if (p.trigger) {
        for (size_t i = 0; i < self->handlers_.size(); ++i) {
            auto e = self->handlers_[i];
            if (!Receives(e.component) || other->releasing_) continue;
            if (what == Enter) e.handler->OnTriggerEnter2D(other);
            else if (what == Stay) e.handler->OnTriggerStay2D(other);
            else e.handler->OnTriggerExit2D(other);
        }
        return;
    }
    Collision2D col;
    FillCollision(p, self, what != Exit, col);
    for (size_t i = 0; i < self->handlers_.size(); ++i) {
        auto e = self->handlers_[i];
        if (!Receives(e.component) || other->releasing_) continue;
        if (what == Enter) e.handler->OnCollisionEnter2D(col);
        else if (what == Stay) e.handler->OnCollisionStay2D(col);
        else e.handler->OnCollisionExit2D(col);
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
        if (ca == self && cb == other) selfIsA = true;
        else if (cb == self && ca == other) selfIsA = false;
        else continue;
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
            Vector2 vo = otherBody ? FromB2(otherBody->GetLinearVelocityFromWorldPoint(wm.points[k])) : Vector2{};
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

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    if (rb->releasing_) return;  // the queued release re-adds it
    Transform* t = rb->transform();
    Vector2 p = t->position();
    float r = t->rotation();
    b2BodyDef def;
    def.position = ToB2(p);
    def.angle = r * Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Deg2Rad;
    def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    rb->body_ = world_->CreateBody(&def);
    rb->world_ = this;
    rb->transform_ = t;
    rb->worldIndex_ = static_cast<int>(bodies_.size());
    rb->depth_ = Depth(t);
    rb->chainLength_ = -1;
    bodies_.push_back(rb);
    orderDirty_ = true;
    for (Rigidbody2D* other : bodies_) other->cachedParent_ = nullptr;  // a parent may have gained a body
    rb->writtenPosition_ = rb->previousPosition_ = rb->frozenPosition_ = p;
    rb->writtenRotation_ = rb->previousRotation_ = r;
    rb->ApplySettings();
    rb->ApplyMass();
    AttachWaitingColliders(rb);
    ConnectWaitingJoints();
}

void PhysicsWorld::AttachWaitingColliders(Rigidbody2D* rb) {
    std::vector<Collider2D*> list;
    rb->gameObject()->GetComponentsInChildren(list);
    for (Collider2D* c : list) {
        if (!c->isActiveAndEnabled() || c->releasing_) continue;
        if (FindBodyFor(c) != rb || c->attached_ == rb) continue;
        if (c->world_) DetachCollider(c);
        AttachCollider(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_ || rb->world_ != this || rb->releasing_) return;
    if (deliveryDepth_ > 0) {
        if (!rb->releasing_) {
            rb->releasing_ = true;
            queuedBodyRelease_.push_back(rb);
        }
        return;
    }
    ReleaseBodyNow(rb);
}

void PhysicsWorld::ReleaseBodyNow(Rigidbody2D* rb) {
    // Callbacks run by the exits below queue their releases until this one is complete.
    BeginDelivery();
    rb->releasing_ = true;
    // Joints first: Box2D would free them with the body behind our backs.
    std::vector<Joint2D*> joints = rb->joints_;
    for (Joint2D* j : joints) {
        bool connectedSide = j->bodyA_ == rb;
        DisconnectJoint(j);
        if (connectedSide) j->lost_ = true;
    }
    std::vector<Collider2D*> colliders = rb->colliders_;
    for (Collider2D* c : colliders)
        if (c->world_ == this) DestroyFixtures(c, true);
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Rad2Deg;
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    std::erase(bodies_, rb);  // keeps parents before children
    orderDirty_ = true;
    rb->worldIndex_ = -1;
    for (Rigidbody2D* other : bodies_)
        if (other->parentBody_ == rb) other->cachedParent_ = nullptr, other->parentBody_ = nullptr;
    rb->world_ = nullptr;
    rb->colliders_.clear();
    rb->releasing_ = false;
    // Colliders that stay enabled move to the next body up the tree (or a static body).
    for (Collider2D* c : colliders)
        if (c->handle()->object && c->isActiveAndEnabled() && !c->world_ && !c->releasing_) AttachCollider(c);
    EndDelivery();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    // Box2D drops the body's contacts on a type change; their End events arrive through the
    // listener and are delivered after the next step (or at once if they were the last).
    rb->ApplySettings();
    rb->ApplyMass();
}

// ---- colliders -------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::FindBodyFor(Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>())
            if (rb->isActiveAndEnabled() && !rb->releasing_) return rb;
    return nullptr;
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
    if (c->world_ || c->releasing_) return;
    Rigidbody2D* rb = FindBodyFor(c);
    c->waitingForBody_ = false;
    if (rb && !rb->body_) {
        c->waitingForBody_ = true;  // the body's OnEnable attaches it
        return;
    }
    c->world_ = this;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->attached_ = rb;
    CreateFixtures(c);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
    if (c->world_ != this) {
        c->waitingForBody_ = false;
        return;
    }
    if (deliveryDepth_ > 0) {
        if (!c->releasing_) {
            c->releasing_ = true;
            queuedDetach_.push_back(c);
        }
        return;
    }
    DestroyFixtures(c, true);
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
    if (c->world_ != this) return;
    if (deliveryDepth_ > 0) {
        DetachCollider(c);  // the flush re-attaches it while it stays enabled
        return;
    }
    DestroyFixtures(c, true);
    if (c->handle()->object && c->isActiveAndEnabled()) AttachCollider(c);
}

void PhysicsWorld::RefilterCollider(Collider2D* c) {
    c->builtLayer_ = c->gameObject()->layer();
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

namespace {

bool ValidPolygon(const b2Vec2* v, int n, b2PolygonShape& out) {
    // Box2D silently replaces a degenerate polygon by a unit box; refuse those here instead.
    if (n < 3) return false;
    b2Vec2 pts[b2_maxPolygonVertices];
    int m = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (int j = 0; j < m; ++j)
            if (b2DistanceSquared(v[i], pts[j]) < weld * weld * 4) unique = false;
        if (unique) pts[m++] = v[i];
    }
    if (m < 3) return false;
    double area = 0;
    for (int i = 0; i < m; ++i) area += b2Cross(pts[i], pts[(i + 1) % m]);
    if (std::fabs(area) * 0.5 < b2_linearSlop * b2_linearSlop) return false;
    out.Set(pts, m);
    return out.m_count >= 3;
}

}  // namespace

void PhysicsWorld::CreateFixtures(Collider2D* c) {
    Transform* t = c->transform();
    b2Body* body;
    Affine2D bodyPose;
    if (c->attached_) {
        body = c->attached_->body_;
        bodyPose = Affine2D::TRS(FromB2(body->GetPosition()), body->GetAngle() * Rad2Deg, {1, 1});
    } else {
        Vector2 p = t->position();
        float r = t->rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(p);
        def.angle = r * Deg2Rad;
        c->staticBody_ = world_->CreateBody(&def);
        c->writtenPosition_ = p;
        c->writtenRotation_ = r;
        body = c->staticBody_;
        bodyPose = Affine2D::TRS(p, r, {1, 1});
    }
    // If the body sits away from its transform (moved by code this frame), build against the
    // transform's pose, which is where the next step teleports it.
    if (c->attached_) {
        Transform* bt = c->attached_->transform();
        Vector2 bp = bt->position();
        float br = bt->rotation();
        if (Moved(bp, br, c->attached_->writtenPosition_, c->attached_->writtenRotation_))
            bodyPose = Affine2D::TRS(bp, br, {1, 1});
    }
    Affine2D toBody = bodyPose.Inverse() * t->localToWorld();
    float scale = std::max(std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b),
                           std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d));

    ColliderShapeList shapes;
    c->BuildShapes(shapes);
    b2FixtureDef fd;
    fd.density = c->density_;
    fd.friction = c->material_.friction;
    fd.restitution = c->material_.bounciness;
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    int skipped = 0;
    for (const ColliderShape& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                circle.m_p = ToB2(toBody.Point(s.center));
                circle.m_radius = s.radius * scale;
                if (!(circle.m_radius > b2_linearSlop * 0.5f)) {
                    ++skipped;
                    continue;
                }
                fd.shape = &circle;
                break;
            case ColliderShape::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                int n = std::min(s.count, static_cast<int>(b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) v[i] = ToB2(toBody.Point(s.vertices[static_cast<size_t>(i)]));
                if (!ValidPolygon(v, n, poly)) {
                    ++skipped;
                    continue;
                }
                if (s.radius > 0) poly.m_radius = std::max(s.radius, b2_polygonRadius);
                fd.shape = &poly;
                break;
            }
            case ColliderShape::Kind::Segment: {
                b2Vec2 a = ToB2(toBody.Point(s.vertices[0])), b = ToB2(toBody.Point(s.vertices[1]));
                if (b2Distance(a, b) < b2_linearSlop) {
                    ++skipped;
                    continue;
                }
                if (s.radius > b2_polygonRadius) {
                    // A thin box around the segment rounded by the radius: a capsule.
                    b2Vec2 d = b - a;
                    d.Normalize();
                    b2Vec2 n(-d.y * b2_linearSlop, d.x * b2_linearSlop);
                    b2Vec2 v[4] = {a - n, b - n, b + n, a + n};
                    poly.Set(v, 4);
                    poly.m_radius = s.radius;
                    fd.shape = &poly;
                } else {
                    edge.SetTwoSided(a, b);
                    fd.shape = &edge;
                }
                break;
            }
        }
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    if (skipped > 0)
        Log::Warning("physics: collider on '" + c->gameObject()->name() + "' has " + std::to_string(skipped) +
                     " degenerate shape(s); skipped");
    c->builtLayer_ = c->gameObject()->layer();
    if (c->attached_) {
        c->attached_->colliders_.push_back(c);
        c->attached_->ApplyMass();
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D* c, bool deliverExits) {
    struct ExitNote {
        Collider2D* survivor;
        Pair pair;
    };
    std::vector<ExitNote> exits;
    c->releasing_ = true;  // Box2D's End events for these fixtures are ours to handle
    for (size_t k = c->pairs_.size(); k-- > 0;) {
        int idx = c->pairs_[k];
        Pair p = pairs_[static_cast<size_t>(idx)];
        if (deliverExits && p.live && p.entered) exits.push_back({p.a == c ? p.b : p.a, p});
        FreePair(idx);
    }
    c->pairs_.clear();
    b2Body* body = c->staticBody_ ? c->staticBody_ : (c->attached_ ? c->attached_->body_ : nullptr);
    if (body)
        for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
    c->fixtures_.clear();
    if (c->staticBody_) world_->DestroyBody(c->staticBody_);
    c->staticBody_ = nullptr;
    Rigidbody2D* rb = c->attached_;
    if (rb) {
        auto& l = rb->colliders_;
        l.erase(std::remove(l.begin(), l.end(), c), l.end());
        if (rb->body_) rb->ApplyMass();
    }
    if (auto* moved = SwapRemove(colliders_, c, c->worldIndex_)) moved->worldIndex_ = c->worldIndex_;
    c->worldIndex_ = -1;
    c->world_ = nullptr;
    c->releasing_ = false;

    if (exits.empty()) return;
    // Exit to both sides (the released side only while its object lives on), with the
    // released collider still described by its former body.
    BeginDelivery();
    for (auto& e : exits) {
        if (!c->world_) c->attached_ = rb;  // unless a callback attached it again
        DeliverTo(e.survivor, c, e.pair, Exit);
        if (!c->world_) c->attached_ = rb;
        DeliverTo(c, e.survivor, e.pair, Exit);
    }
    if (!c->world_) c->attached_ = nullptr;
    EndDelivery();
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint2D* j) {
    if (j->world_ == this) return;
    j->world_ = this;
    j->worldIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
    ConnectJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
    if (j->world_ != this) return;
    DisconnectJoint(j);
    if (auto* moved = SwapRemove(joints_, j, j->worldIndex_)) moved->worldIndex_ = j->worldIndex_;
    j->worldIndex_ = -1;
    j->world_ = nullptr;
    std::erase(brokenJoints_, j);
}

void PhysicsWorld::ConnectJoint(Joint2D* j) {
    if (j->joint_ || j->world_ != this || j->lost_) return;
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own || !own->body_ || own->releasing_) return;
    Rigidbody2D* connected = j->connectedBody_.get();
    if (connected && (!connected->body_ || connected->releasing_ || connected->world_ != this)) return;
    if (connected == own) {
        Log::Error("physics: joint on '" + j->gameObject()->name() + "' is connected to its own body");
        return;
    }
    // Anchors are placed from the transforms: bring bodies moved by code there first.
    for (Rigidbody2D* rb : {own, connected}) {
        if (!rb) continue;
        Transform* t = rb->transform();
        Vector2 p = t->position();
        float r = t->rotation();
        if (Moved(p, r, rb->writtenPosition_, rb->writtenRotation_)) {
            rb->body_->SetTransform(ToB2(p), r * Deg2Rad);
            rb->writtenPosition_ = p;
            rb->writtenRotation_ = r;
        }
    }
    b2Body* a = connected ? connected->body_ : ground_;
    bool first = !j->connectedOnce_;
    j->joint_ = j->CreateJoint(*this, a, own->body_, first);
    if (!j->joint_) return;
    j->connectedOnce_ = true;
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    j->bodyA_ = connected;
    j->bodyB_ = own;
    own->joints_.push_back(j);
    if (connected) connected->joints_.push_back(j);
}

void PhysicsWorld::DisconnectJoint(Joint2D* j) {
    if (!j->joint_) return;
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    for (Rigidbody2D* rb : {j->bodyA_, j->bodyB_})
        if (rb) std::erase(rb->joints_, j);
    j->bodyA_ = j->bodyB_ = nullptr;
}

void PhysicsWorld::ConnectWaitingJoints() {
    for (size_t i = 0; i < joints_.size(); ++i)
        if (!joints_[i]->joint_) ConnectJoint(joints_[i]);
}

// ---- effectors -------------------------------------------------------------------------

void PhysicsWorld::AddEffector(AreaEffector2D* e) {
    if (e->world_ == this) return;
    e->world_ = this;
    e->worldIndex_ = static_cast<int>(effectors_.size());
    effectors_.push_back(e);
}

void PhysicsWorld::RemoveEffector(AreaEffector2D* e) {
    if (e->world_ != this) return;
    if (auto* moved = SwapRemove(effectors_, e, e->worldIndex_)) moved->worldIndex_ = e->worldIndex_;
    e->worldIndex_ = -1;
    e->world_ = nullptr;
}

}  // namespace engine
