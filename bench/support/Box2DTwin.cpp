/*
 * Builds a second Box2D world from a running one and keeps the two comparable. The constructor
 * copies bodies with their fixtures first and joints second, since a joint needs both of its
 * copied bodies, and records each source body with its copy in pairs_. Copies start without
 * velocities, so Sync is what brings them to the source's motion; Drift then measures how far they
 * part after stepping. GroupFighters changes only the copies' filters. pairs_ holds raw pointers
 * into the source world, so its bodies must stay alive while Sync, Drift or GroupFighters is used.
 */
#include "Box2DTwin.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"

namespace {

using BodyMap = std::unordered_map<const b2Body*, b2Body*>;

// Recreates one body from its definition, then its fixtures, then its mass. Velocities and the
// awake state are not copied here.
b2Body* CopyBody(b2World& dst, b2Body* b, const Box2DTwin::Options& o) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    if (o.bodyFlags) {
        def.bullet = b->IsBullet();
        def.fixedRotation = b->IsFixedRotation();
        def.enabled = b->IsEnabled();
    }
    if (o.bodySleep) def.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = dst.CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        // Our fixtures' filter fields hold what our own contact filter reads, not Box2D's bits:
        // the copy starts from Box2D's default filter (the layers follow below).
        if (o.filters) fd.filter = b2Filter{};
        // A fixture without a collider or game object gets layer -1 and so keeps the filter it
        // already has.
        const engine::Collider2D* c = engine::ColliderOf(f);
        const int layer = c && c->gameObject() ? c->gameObject()->layer() : -1;
        if (o.layerFilters && layer >= 0 && layer < 16) {
            // Layer 3 becomes category 1 << 3 = 8. Box2D's category and mask fields are 16 bits
            // wide, which is why only layers 0 to 15 can be expressed and the layer mask is cut to
            // its low 16 bits.
            fd.filter.categoryBits = static_cast<uint16>(1u << layer);
            fd.filter.maskBits =
                static_cast<uint16>(engine::Physics2D::GetLayerCollisionMask(layer) & 0xffff);
        }
        copy->CreateFixture(&fd);
    }
    // Must follow the fixtures: CreateFixture recomputes the mass from the densities, which would
    // overwrite mass, centre or inertia set by hand on the source. Box2D takes mass data for
    // dynamic bodies only.
    b2MassData md;
    b->GetMassData(&md);
    if (def.type == b2_dynamicBody) copy->SetMassData(&md);
    return copy;
}

// Rebuilds a revolute, weld or distance joint between the copies; other kinds are left out, and
// distance joints too without jointDetail. Anchors and reference angle are read from the joint
// instead of being derived from the current pose, so a bent hinge keeps its zero angle and its
// limits. Both bodies must already be in the map, because operator[] would insert a null body for
// a missing one.
void CopyJoint(b2World& dst, b2Joint* j, BodyMap& map, const Box2DTwin::Options& o) {
    if (j->GetType() == e_revoluteJoint) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = map[r->GetBodyA()];
        d.bodyB = map[r->GetBodyB()];
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        if (o.jointDetail) {
            d.enableMotor = r->IsMotorEnabled();
            d.motorSpeed = r->GetMotorSpeed();
            d.maxMotorTorque = r->GetMaxMotorTorque();
        }
        d.collideConnected = r->GetCollideConnected();
        dst.CreateJoint(&d);
    } else if (j->GetType() == e_weldJoint) {
        auto* w = static_cast<b2WeldJoint*>(j);
        b2WeldJointDef d;
        d.bodyA = map[w->GetBodyA()];
        d.bodyB = map[w->GetBodyB()];
        d.localAnchorA = w->GetLocalAnchorA();
        d.localAnchorB = w->GetLocalAnchorB();
        d.referenceAngle = w->GetReferenceAngle();
        if (o.jointDetail) {
            d.stiffness = w->GetStiffness();
            d.damping = w->GetDamping();
            d.collideConnected = w->GetCollideConnected();
        }
        dst.CreateJoint(&d);
    } else if (j->GetType() == e_distanceJoint && o.jointDetail) {
        auto* dj = static_cast<b2DistanceJoint*>(j);
        b2DistanceJointDef d;
        d.bodyA = map[dj->GetBodyA()];
        d.bodyB = map[dj->GetBodyB()];
        d.localAnchorA = dj->GetLocalAnchorA();
        d.localAnchorB = dj->GetLocalAnchorB();
        d.length = dj->GetLength();
        d.minLength = dj->GetMinLength();
        d.maxLength = dj->GetMaxLength();
        d.collideConnected = dj->GetCollideConnected();
        dst.CreateJoint(&d);
    }
}

}  // namespace

Box2DTwin::Box2DTwin(engine::PhysicsWorld& src, const Options& options) : options_(options) {
    b2World& from = src.box2d();
    world_ = std::make_unique<b2World>(from.GetGravity());
    // WorldDefault matches neither test and leaves the new world's own sleep setting alone.
    if (options.sleep == Options::Sleep::Never) world_->SetAllowSleeping(false);
    if (options.sleep == Options::Sleep::AsSource) world_->SetAllowSleeping(from.GetAllowSleeping());

    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    BodyMap map;
    if (options.creationOrder) {
        std::reverse(bodies.begin(), bodies.end());
        std::reverse(joints.begin(), joints.end());
    } else {
        b2BodyDef groundDef;
        // Mapped before the loop so that joints tied to the ground find a body; the loop then
        // skips the ground because it is in the map, which also keeps it out of pairs_.
        map[src.groundBody()] = world_->CreateBody(&groundDef);
    }
    for (b2Body* b : bodies) {
        if (map.count(b)) continue;
        b2Body* copy = CopyBody(*world_, b, options);
        map[b] = copy;
        pairs_.emplace_back(b, copy);
    }
    for (b2Joint* j : joints) CopyJoint(*world_, j, map, options);
}

// Box2D never collides two fixtures that share a negative group, whatever their category and mask
// bits say. The first fighter gets -1, the second -2 and so on, so different fighters still go by
// their layers. Child rigidbodies whose body has no copy are skipped.
void Box2DTwin::GroupFighters(const std::vector<MyGame::Stickman*>& fighters) {
    std::unordered_map<b2Body*, b2Body*> copyOf(pairs_.begin(), pairs_.end());
    int16_t group = -1;
    for (MyGame::Stickman* s : fighters) {
        for (auto* rb : s->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
            auto it = copyOf.find(rb->body());
            if (it == copyOf.end()) continue;
            for (b2Fixture* f = it->second->GetFixtureList(); f; f = f->GetNext()) {
                b2Filter filter = f->GetFilterData();
                filter.groupIndex = group;
                f->SetFilterData(filter);
            }
        }
        --group;
    }
}

void Box2DTwin::Sync() {
    for (auto& [ours, copy] : pairs_) {
        copy->SetTransform(ours->GetPosition(), ours->GetAngle());
        copy->SetLinearVelocity(ours->GetLinearVelocity());
        copy->SetAngularVelocity(ours->GetAngularVelocity());
        // Comes last because setting a non-zero velocity wakes a body, and putting one to sleep
        // clears its velocities.
        if (options_.syncAwake) copy->SetAwake(ours->IsAwake());
    }
}

// Compares body origins only, so a difference in angle alone does not count. It is 0 when there
// are no pairs.
float Box2DTwin::Drift() const {
    float drift = 0;
    for (const auto& [ours, copy] : pairs_)
        drift = std::max(drift, b2Distance(ours->GetPosition(), copy->GetPosition()));
    return drift;
}
