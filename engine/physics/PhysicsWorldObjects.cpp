// PhysicsWorld: making and releasing bodies, fixtures, joints and effectors.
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
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_detail;

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    // A body that already exists is kept, so repeated calls neither create a second one nor reset
    // its motion.
    if (rb->body_) return;
    if (rb->releasing_) return;  // the queued release re-adds it
    Transform* t = rb->transform();
    Vector2 p = t->position();
    float r = t->rotation();
    b2BodyDef def;
    def.position = ToB2(p);
    def.angle = r * Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    // The body starts with the velocities held by the component. ReleaseBodyNow stores them there
    // in degrees, so motion survives removing and adding the body again.
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Deg2Rad;
    def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    rb->body_ = world_->CreateBody(&def);
    rb->world_ = this;
    rb->transform_ = t;
    t->WatchPose();
    // Depth counts ancestors: 0 for a root object, 2 for a grandchild.
    rb->depth_ = Depth(t);
    InsertBody(rb);
    for (Rigidbody2D* other : bodies_) other->cachedParent_ = nullptr;  // a parent may have gained a body
    // The written pose is the one transform and body last agreed on. CreateFixtures and
    // ConnectJoint compare against it through Moved, so a stale value here would make the new body
    // look moved by code.
    rb->writtenPosition_ = rb->frozenPosition_ = p;
    rb->writtenRotation_ = r;
    // Drawn from the transform's pose until a step; the body's own pose starts the next step.
    Rigidbody2D::PoseSample& before = rb->samples_[previousSample_];
    before.position = p;
    before.rotation = r;
    before.cosine = std::cos(r * Deg2Rad);
    before.sine = std::sin(r * Deg2Rad);
    // previousSample_ is 0 or 1, so ^ 1 selects the other sample of the pair.
    Capture(rb, previousSample_ ^ 1);
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) movesPending_ = true;
    if (rb->constraints_ & FreezePosition) frozenDirty_ = true;
    rb->ApplySettings();
    rb->ApplyMass();
    // Both calls need body_ to be set: AttachCollider makes a collider wait while its rigidbody
    // has no body, and ConnectJoint refuses such a rigidbody on either side. Joints that were
    // waiting for this body get their chance here.
    AttachWaitingColliders(rb);
    ConnectWaitingJoints();
}

// Claims the colliders below rb whose nearest usable rigidbody is rb, including those now on a
// static body or on a body higher up. Colliders under a deeper enabled rigidbody stay with that
// one.
void PhysicsWorld::AttachWaitingColliders(Rigidbody2D* rb) {
    // The scratch list is moved out while in use, so a nested call finds an empty member instead
    // of overwriting this list. Moving it back at the end keeps its capacity.
    std::vector<Collider2D*> list = std::move(colliderScratch_);
    list.clear();
    rb->gameObject()->GetComponentsInChildren(list);
    for (Collider2D* c : list) {
        if (!c->isActiveAndEnabled() || c->releasing_) continue;
        if (FindBodyFor(c) != rb || c->attached_ == rb) continue;
        // During delivery this only queues the collider and marks it releasing. AttachCollider
        // below then returns at once and the flush finishes the move.
        if (c->world_) DetachCollider(c);
        AttachCollider(c);
    }
    colliderScratch_ = std::move(list);
}

// Counts every collider the search finds, even those a deeper rigidbody will claim, so the
// reserved room may exceed what rb finally holds.
void PhysicsWorld::ReserveRoom(Rigidbody2D& rb) {
    std::vector<Collider2D*> colliders;
    rb.gameObject()->GetComponentsInChildren(colliders, true);
    rb.colliders_.reserve(colliders.size());
}

void PhysicsWorld::ReserveRoom(Collider2D& c) {
    c.pairs_.reserve(kPairsReserved);
    c.handlers_.reserve(kHandlersReserved);
    c.fixtures_.reserve(1);  // most colliders make one fixture
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_ || rb->world_ != this || rb->releasing_) return;
    // Callbacks may still be using this body, so it is only marked and queued. From then on
    // FindBodyFor and ConnectJoint pass over it, although body_ still exists.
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
    // Keeps FindBodyFor from handing this body to a collider that a callback attaches during the
    // release.
    rb->releasing_ = true;
    // Joints first: Box2D would free them with the body behind our backs.
    std::vector<Joint2D*> joints = rb->joints_;
    // Iterates over a copy, because DisconnectJoint erases the joint from rb->joints_.
    for (Joint2D* j : joints) {
        // Must be read before DisconnectJoint clears bodyA_. A joint that loses its connected body
        // is marked lost and ConnectJoint refuses it from then on; one that loses its own body is
        // not marked and reconnects when that body returns.
        bool connectedSide = j->bodyA_ == rb;
        DisconnectJoint(j);
        if (connectedSide) j->lost_ = true;
    }
    std::vector<Collider2D*> colliders = std::move(colliderScratch_);
    // DestroyFixtures removes each collider from rb->colliders_, and the full list is needed again
    // at the end to find the colliders new bodies.
    colliders.assign(rb->colliders_.begin(), rb->colliders_.end());
    for (Collider2D* c : colliders)
        if (c->world_ == this) DestroyFixtures(c, true);
    // Last chance to read the velocities, since DestroyBody frees the Box2D body. Box2D's radians
    // become degrees again.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Rad2Deg;
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    EraseBody(rb);  // keeps parents before children
    if (rb->constraints_ & FreezePosition) frozenDirty_ = true;
    for (Rigidbody2D* other : bodies_)
        if (other->parentBody_ == rb) {
            // No other body may keep a parent link to a rigidbody that has left the world.
            other->cachedParent_ = nullptr;
            other->parentBody_ = nullptr;
        }
    rb->world_ = nullptr;
    rb->colliders_.clear();
    // From here FindBodyFor goes by the enabled state again. A disabled rb is skipped and its
    // colliders move up the tree; one still enabled is found without a body, so its colliders wait
    // for AddBody.
    rb->releasing_ = false;
    // Colliders that stay enabled move to the next body up the tree (or a static body).
    for (Collider2D* c : colliders)
        if (c->handle()->object && c->isActiveAndEnabled() && !c->world_ && !c->releasing_) AttachCollider(c);
    colliderScratch_ = std::move(colliders);
    EndDelivery();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    // Box2D drops the body's contacts on a type change; their End events arrive through the
    // listener and are delivered after the next step (or at once if they were the last).
    rb->ApplySettings();
    // Box2D recalculates mass from the fixtures when a body's type changes, so the component's
    // mass has to be applied after the settings.
    rb->ApplyMass();
}

// ---- colliders -------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::FindBodyFor(Collider2D* c) const {
    // The search starts at the collider's own object and the nearest enabled rigidbody wins. The
    // result may not have a Box2D body yet; AttachCollider checks for that.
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
    // worldIndex_ is the collider's slot in colliders_, which lets DestroyFixtures remove it
    // without a search.
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->attached_ = rb;
    // Room for its usual contacts and their receivers, made now rather than at its first touch.
    c->pairs_.reserve(kPairsReserved);
    c->handlers_.reserve(kHandlersReserved);
    CreateFixtures(c);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
    // A collider outside this world has no fixtures here; at most it was waiting for a body, and
    // that wait ends.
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
    // The exits delivered by DestroyFixtures run callbacks that may have destroyed or disabled the
    // collider. If one attached it already, AttachCollider does nothing.
    if (c->handle()->object && c->isActiveAndEnabled()) AttachCollider(c);
}

// A layer or ignore change needs no new fixtures. The layer is refreshed first because FilterOf
// reads builtLayer_, not the object.
void PhysicsWorld::RefilterCollider(Collider2D* c) {
    c->builtLayer_ = c->gameObject()->layer();
    WriteFilter(c);
}

// Packs the engine's own data into Box2D's filter fields, so these are not the usual category and
// mask bits. The Listener overrides ShouldCollide, which replaces Box2D's default reading of them.
b2Filter PhysicsWorld::FilterOf(const Collider2D* c) {
    b2Filter f;
    // The group number is split: its low 15 bits go above bit 0 of categoryBits, the rest into
    // maskBits. Group 40000 gives 14464 here and 1 in maskBits, and 14464 / 2 + 32768 is 40000
    // again.
    f.categoryBits =
        static_cast<uint16_t>((c->ignored_.empty() ? 0 : kFilterIgnores) | (c->ignoreGroup_ << 1));
    f.maskBits = static_cast<uint16_t>(c->ignoreGroup_ >> 15);
    // Layers are stored plus one so that 0 can mean no valid layer: layer 5 becomes 6, layer 32
    // becomes 0.
    f.groupIndex = c->builtLayer_ >= 0 && c->builtLayer_ < 32 ? static_cast<int16_t>(c->builtLayer_ + 1) : 0;
    return f;
}

void PhysicsWorld::WriteFilter(Collider2D* c) {
    const b2Filter filter = FilterOf(c);
    for (b2Fixture* f : c->fixtures_) f->SetFilterData(filter);  // and Box2D filters its contacts again
}

namespace {

bool ValidPolygon(const b2Vec2* v, int n, b2PolygonShape& out) {
    // Box2D silently replaces a degenerate polygon by a unit box; refuse those here instead.
    if (n < 3) return false;
    // Fixed room, so n must not exceed b2_maxPolygonVertices; CreateFixtures clamps it.
    b2Vec2 pts[b2_maxPolygonVertices];
    int m = 0;
    // With the factor 4 below, points closer than one full b2_linearSlop count as the same: (0.5 *
    // slop)² * 4 is slop².
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (int j = 0; j < m; ++j)
            if (b2DistanceSquared(v[i], pts[j]) < weld * weld * 4) unique = false;
        if (unique) pts[m++] = v[i];
    }
    if (m < 3) return false;
    // Twice the signed area by the shoelace sum. The triangle (0,0), (1,0), (0,1) sums to 1, an
    // area of 0.5. Winding only changes the sign, hence the fabs; points on one line sum to about
    // 0 and are refused.
    double area = 0;
    for (int i = 0; i < m; ++i) area += b2Cross(pts[i], pts[(i + 1) % m]);
    if (std::fabs(area) * 0.5 < b2_linearSlop * b2_linearSlop) return false;
    out.Set(pts, m);
    // Set builds a convex hull and may drop points, so the final count is checked as well.
    return out.m_count >= 3;
}

}  // namespace

void PhysicsWorld::CreateFixtures(Collider2D* c) {
    Transform* t = c->transform();
    b2Body* body;
    Affine2D bodyPose;
    if (c->attached_) {
        body = c->attached_->body_;
        // Box2D bodies have no scale, so the pose uses 1 and the transform's scale ends up in the
        // shape coordinates through toBody.
        bodyPose = Affine2D::TRS(FromB2(body->GetPosition()), body->GetAngle() * Rad2Deg, {1, 1});
    } else {
        Vector2 p = t->position();
        float r = t->rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(p);
        def.angle = r * Deg2Rad;
        // A collider without a rigidbody owns a static body of its own, which DestroyFixtures
        // destroys with it.
        c->staticBody_ = world_->CreateBody(&def);
        staticColliders_.push_back(c);
        t->WatchPose();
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
    // Maps collider space to body space. With the collider at x = 5 and an unrotated body at x =
    // 3, the collider's origin lands at x = 2.
    Affine2D toBody = bodyPose.Inverse() * t->localToWorld();
    // A circle cannot be stretched, so the longer axis decides: scale (2, 3) turns a radius of 0.5
    // into 1.5.
    float scale = std::max(std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b),
                           std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d));

    ColliderShapeList& shapes = shapeScratch_;  // reused: a rebuilt body allocates no list
    shapes.clear();
    c->BuildShapes(shapes);
    b2FixtureDef fd;
    fd.density = c->density_;
    fd.friction = c->material_.friction;
    fd.restitution = c->material_.bounciness;
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // Set before FilterOf, which reads builtLayer_.
    c->builtLayer_ = c->gameObject()->layer();
    fd.filter = FilterOf(c);
    int skipped = 0;
    for (const ColliderShape& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2EdgeShape edge;
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                circle.m_p = ToB2(toBody.Point(s.center));
                circle.m_radius = s.radius * scale;
                // Written as a negated comparison so that a NaN radius is skipped too. The
                // continue moves on to the next shape, past CreateFixture.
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
                // Also keeps the Normalize below away from a direction of zero length.
                if (b2Distance(a, b) < b2_linearSlop) {
                    ++skipped;
                    continue;
                }
                if (s.radius > b2_polygonRadius) {
                    // A thin box around the segment rounded by the radius: a capsule.
                    b2Vec2 d = b - a;
                    d.Normalize();
                    // n is perpendicular to the segment and one slop long. From (0,0) to (1,0) the
                    // corners are (0,-slop), (1,-slop), (1,slop), (0,slop), counter-clockwise,
                    // with enough area to be a valid polygon before the radius is added.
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
        // Box2D clones the shape, so the locals fd.shape points to may end with this iteration.
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    if (skipped > 0)
        Log::Warning("physics: collider on '" + c->gameObject()->name() + "' has " + std::to_string(skipped) +
                     " degenerate shape(s); skipped");
    if (c->attached_) {
        c->attached_->colliders_.push_back(c);
        // Adding fixtures with density makes Box2D recompute the body's mass, so the component's
        // mass is applied once all are in place.
        c->attached_->ApplyMass();
    }
}

// Undoes CreateFixtures and the registration made by AttachCollider. Exits are collected first and
// delivered last, when the collider is fully detached and callbacks can attach it again.
void PhysicsWorld::DestroyFixtures(Collider2D* c, bool deliverExits) {
    std::vector<ExitNote> exits = std::move(exitScratch_);
    exits.clear();
    c->releasing_ = true;  // Box2D's End events for these fixtures are ours to handle
    for (size_t k = c->pairs_.size(); k-- > 0;) {
        int idx = c->pairs_[k];
        // A copy, because FreePair gives up the slot while the exit note still needs the contact's
        // data.
        Pair p = pairs_[static_cast<size_t>(idx)];
        if (deliverExits && p.live && p.entered) exits.push_back({p.a == c ? p.b : p.a, p});
        FreePair(idx);
    }
    c->pairs_.clear();
    b2Body* body = c->staticBody_ ? c->staticBody_ : (c->attached_ ? c->attached_->body_ : nullptr);
    if (body)
        for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
    c->fixtures_.clear();
    if (c->staticBody_) {
        world_->DestroyBody(c->staticBody_);
        std::erase(staticColliders_, c);
    }
    c->staticBody_ = nullptr;
    Rigidbody2D* rb = c->attached_;
    if (rb) {
        auto& l = rb->colliders_;
        l.erase(std::remove(l.begin(), l.end(), c), l.end());
        if (rb->body_) rb->ApplyMass();
    }
    // The last collider fills the gap and must learn its new slot: removing B from A, B, C, D puts
    // D at index 1. Nothing moves when the removed one was last.
    if (auto* moved = SwapRemove(colliders_, c, c->worldIndex_)) moved->worldIndex_ = c->worldIndex_;
    c->worldIndex_ = -1;
    c->world_ = nullptr;
    c->releasing_ = false;

    if (exits.empty()) {
        exitScratch_ = std::move(exits);
        return;
    }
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
    // Handed back before EndDelivery, so that releases run from there can reuse the buffer.
    exitScratch_ = std::move(exits);
    EndDelivery();
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint2D* j) {
    if (j->world_ == this) return;
    j->world_ = this;
    j->worldIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
    // Needs world_ set above, since a joint of another world is not counted.
    BreakLimitsChanged(j);
    if (!j->attachedRigidbody())
        Log::Warning(std::string("physics: ") + j->TypeName() + " on '" + j->gameObject()->name() +
                     "' needs a Rigidbody2D on the same object; it waits for one");
    ConnectJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
    if (j->world_ != this) return;
    DisconnectJoint(j);
    if (auto* moved = SwapRemove(joints_, j, j->worldIndex_)) moved->worldIndex_ = j->worldIndex_;
    j->worldIndex_ = -1;
    j->world_ = nullptr;
    // countedBreakable_ records whether this joint is part of breakableJoints_, so it is
    // subtracted once at most.
    if (j->countedBreakable_) --breakableJoints_;
    j->countedBreakable_ = false;
    // A joint that broke but is not yet handled must not stay behind as a dangling pointer.
    std::erase(brokenJoints_, j);
}

void PhysicsWorld::BreakLimitsChanged(Joint2D* j) {
    // Acts only when the state differs from what was counted, so calling it repeatedly cannot
    // count a joint twice.
    if (j->world_ != this || j->countedBreakable_ == j->isBreakable()) return;
    j->countedBreakable_ = !j->countedBreakable_;
    breakableJoints_ += j->countedBreakable_ ? 1 : -1;
}

// Safe to call at any time: a joint whose bodies are not ready is left alone, and
// ConnectWaitingJoints tries it again after each AddBody.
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
            Capture(rb, previousSample_ ^ 1);  // the next step starts from here
        }
    }
    // Without a connected body the joint is tied to the world through ground_, and bodyA_ stays
    // null.
    b2Body* a = connected ? connected->body_ : ground_;
    bool first = !j->connectedOnce_;
    j->joint_ = j->CreateJoint(*this, a, own->body_, first);
    if (!j->joint_) return;
    // Set only after success, so a creation that returned null still counts as the first attempt
    // next time.
    j->connectedOnce_ = true;
    j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    j->bodyA_ = connected;
    j->bodyB_ = own;
    own->joints_.push_back(j);
    if (connected) connected->joints_.push_back(j);
}

// Removes the Box2D joint and both bodies' links to it but leaves it in joints_, so that it can
// connect again later.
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
    // The same slot rule as for colliders and joints: the effector moved into the gap takes over
    // the index.
    if (auto* moved = SwapRemove(effectors_, e, e->worldIndex_)) moved->worldIndex_ = e->worldIndex_;
    e->worldIndex_ = -1;
    e->world_ = nullptr;
}

}  // namespace engine
