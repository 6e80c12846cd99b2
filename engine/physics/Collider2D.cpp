/*
 * Holds the settings common to all colliders and carries them to the Box2D fixtures that the world
 * manages. Enabling and disabling go through the world, and so do changes of trigger state or
 * offset, which need a rebuild; friction, bounciness and density are written straight onto the
 * existing fixtures. The geometric queries read those fixtures, so a collider without them answers
 * from its transform or reports no overlap.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Nearest point of one fixture's shape to p (p itself when inside), and the distance.
float ClosestOnFixture(const b2Fixture* f, int child, b2Vec2 p, b2Vec2& closest) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), child);
    b2CircleShape point;
    point.m_radius = 0;
    point.m_p = p;
    // The point takes part as a circle of radius zero, because b2Distance compares two shapes.
    in.proxyB.Set(&point, 0);
    in.transformA = f->GetBody()->GetTransform();
    // p is already in world coordinates, so only the fixture's side needs a transform.
    in.transformB.SetIdentity();
    // Measures from the rounded surface; without it a circle would count as its centre alone.
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start from scratch; an unset count would be read as earlier
    // results.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance <= 0) {
        closest = p;
        return 0;
    }
    closest = out.pointA;
    return out.distance;
}

}  // namespace

// Copies settings only. Fixtures, pairs, ignore lists and the world pointer keep their defaults,
// as they belong to the original.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      isTrigger_(o.isTrigger_),
      material_(o.material_),
      density_(o.density_),
      offset_(o.offset_) {}

void Collider2D::OnCopied() {
    PhysicsWorld::ReserveRoom(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(*this).AttachCollider(this);
}

void Collider2D::OnDisable() {
    if (world_)
        world_->DetachCollider(this);
    else
        waitingForBody_ = false;
}

void Collider2D::OnDestroy() {
    // Each ignored collider lists this one in return, so those entries go before the pointer
    // dangles.
    for (Collider2D* other : ignored_) std::erase(other->ignored_, this);  // their bit for us may stay
    ignored_.clear();
    ignoredBits_ = 0;
    ignoreGroup_ = 0;
}

void Collider2D::Fields(FieldVisitor& v) {
    SR_FIELD_NAMED(v, "isTrigger", isTrigger_);
    SR_FIELD_NAMED(v, "friction", material_.friction);
    SR_FIELD_NAMED(v, "bounciness", material_.bounciness);
    SR_FIELD_NAMED(v, "density", density_);
    SR_FIELD_NAMED(v, "offset", offset_);
}

void Collider2D::Rebuild() {
    // Outside a world the new setting is just stored.
    if (world_) world_->RebuildCollider(this);
}

void Collider2D::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    Rebuild();  // a pair changes kind: end it and start afresh
}

void Collider2D::setFriction(float value) {
    material_.friction = value;
    for (b2Fixture* f : fixtures_) f->SetFriction(value);
}

void Collider2D::setBounciness(float value) {
    material_.bounciness = value;
    for (b2Fixture* f : fixtures_) f->SetRestitution(value);
}

void Collider2D::setSharedMaterial(const PhysicsMaterial2D& m) {
    setFriction(m.friction);
    setBounciness(m.bounciness);
}

void Collider2D::setDensity(float value) {
    density_ = value;
    for (b2Fixture* f : fixtures_) f->SetDensity(value);
    // Box2D does not update a body's mass when a fixture's density changes, so the body has to
    // work it out again.
    if (attached_) attached_->ApplyMass();
}

void Collider2D::setOffset(Vector2 value) {
    if (offset_ == value) return;
    offset_ = value;
    Rebuild();
}

Bounds Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vector2 p = transform() ? Vector2(transform()->position()) : Vector2{};
        return {p, {}};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // The first box replaces the zero box; combining with it would stretch the bounds to the world
    // origin.
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    Vector2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
    // Centre and half size: corners (1, 1) and (3, 2) give (2, 1.5) and (1, 0.5).
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
    if (fixtures_.empty()) return transform() ? Vector2(transform()->position()) : worldPoint;
    b2Vec2 p = ToB2(worldPoint);
    float best = std::numeric_limits<float>::max();
    b2Vec2 bestPoint = p;
    for (const b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2Vec2 c;
            float d = ClosestOnFixture(f, i, p, c);
            // A piece containing the point yields distance 0 and the point itself, which no later
            // piece can beat.
            if (d < best) {
                best = d;
                bestPoint = c;
            }
        }
    return FromB2(bestPoint);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    b2Vec2 p = ToB2(worldPoint);
    for (const b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2Vec2 c;
            // Zero distance counts, so a point exactly on the edge overlaps.
            if (ClosestOnFixture(f, i, p, c) <= 0) return true;
        }
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!world_ || !other) return false;
    for (int idx : pairs_) {
        const auto& p = world_->pair(idx);
        // This collider can be on either side of the pair, so both are compared with `other`.
        if (p.live && p.touching > 0 && (p.a == other || p.b == other)) return true;
    }
    return false;
}

}  // namespace engine
