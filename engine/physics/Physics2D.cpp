/*
 * Answers ray and overlap queries and holds the settings that decide which colliders may touch.
 * Queries visit the physics worlds through ForEachWorld, and Accepts filters each fixture by
 * trigger setting and layer mask before a callback records it. Collision settings are kept on both
 * sides, in a symmetric layer matrix and in paired ignore lists, and changing them makes Box2D
 * filter again. Since one collider can own several fixtures, results are reduced to one entry per
 * collider where more than one is returned.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

struct Globals {
    Vector2 gravity{0, -9.81f};
    bool queriesHitTriggers = false;
    bool queriesStartInColliders = true;
};

// Built on first use, so the settings are ready even for code that runs during static
// initialisation.
Globals& G() {
    static Globals g;
    return g;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string("Physics2D.") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// The worlds queries look at: the active scene's, then the persistent objects'.
template <class F>
void ForEachWorld(F&& f) {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    if (auto* w = e.activeScene().FindExtension<PhysicsWorld>()) f(*w);
    if (auto* w = e.persistentScene().FindExtension<PhysicsWorld>()) f(*w);
}

void RefilterAll() {
    ForEachWorld([](PhysicsWorld& w) {
        for (Collider2D* c : w.colliders())
            for (b2Fixture* f : c->fixtures()) f->Refilter();
    });
}

bool Accepts(const b2Fixture* f, int layerMask) {
    Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !G().queriesHitTriggers) return false;
    int layer = c->gameObject()->layer();
    // The range test comes first because shifting an int by a negative count or by 32 and more is
    // undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer));
}

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance, float length) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    h.point = h.centroid = point;
    h.normal = normal;
    h.distance = distance;
    // Share of the requested length: a hit at 2 on a ray of 8 gives 0.25. An unlimited or
    // zero-length ray has no meaningful share and reports 0.
    h.fraction = std::isfinite(length) && length > 0 ? distance / length : 0.0f;
    return h;
}

// Receives fixtures from Box2D in no particular order. The returned number steers the cast: -1
// skips the fixture, the hit's fraction shortens the ray to it, and 1 carries on at full length.
class RayCollector final : public b2RayCastCallback {
  public:
    RayCollector(int mask, bool all, Vector2 origin, float length, std::vector<RaycastHit2D>* out)
        : mask_(mask), all_(all), origin_(origin), length_(length), out_(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_)) return -1;  // ignore this fixture, keep going
        Collider2D* c = ColliderOf(f);
        Vector2 p = FromB2(point);
        float d = Vector2::Distance(origin_, p);
        if (!all_) {
            best = MakeHit(c, p, FromB2(normal), d, length_);
            return fraction;  // clip the ray: only nearer hits follow
        }
        // One hit per collider (the nearest of its pieces).
        for (auto& h : *out_)
            if (h.collider == c) {
                // A collider made of several pieces can be reported far side first, so a nearer
                // piece replaces the stored hit.
                if (d < h.distance) h = MakeHit(c, p, FromB2(normal), d, length_);
                return 1;
            }
        out_->push_back(MakeHit(c, p, FromB2(normal), d, length_));
        return 1;
    }
    RaycastHit2D best;

  private:
    int mask_;
    bool all_;
    Vector2 origin_;
    float length_;
    std::vector<RaycastHit2D>* out_;
};

// Colliders whose shape contains `p` (for rays that start inside a shape).
template <class F>
void ForEachContaining(PhysicsWorld& w, Vector2 p, int mask, F&& f) {
    struct Q final : b2QueryCallback {
        b2Vec2 p;
        int mask;
        F* f;
        bool ReportFixture(b2Fixture* fx) override {
            // The tree query only finds fixtures whose bounding box is near, so TestPoint makes
            // the exact decision. Returning false from f ends the query.
            if (Accepts(fx, mask) && fx->TestPoint(p)) return (*f)(ColliderOf(fx));
            return true;
        }
    } q;
    q.p = ToB2(p);
    q.mask = mask;
    q.f = &f;
    b2AABB box;
    // QueryAABB needs a box, so the point is widened by 0.0001 each way; this only adds
    // candidates.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    w.box2d().QueryAABB(&q, box);
}

// Overlap of a query shape with every accepted fixture; `sink` returns false to stop.
template <class Sink>
void OverlapShape(const b2Shape& shape, const b2Transform& xf, int mask, Sink& sink) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ForEachWorld([&](PhysicsWorld& w) {
        struct Q final : b2QueryCallback {
            const b2Shape* shape;
            b2Transform xf;
            int mask;
            Sink* sink;
            // Remembers that the sink refused more, because the inner loop's break leaves only the
            // loop over child shapes.
            bool stop = false;
            bool ReportFixture(b2Fixture* fx) override {
                if (!Accepts(fx, mask)) return true;
                for (int i = 0; i < fx->GetShape()->GetChildCount(); ++i)
                    if (b2TestOverlap(shape, 0, fx->GetShape(), i, xf, fx->GetBody()->GetTransform())) {
                        if (!(*sink)(ColliderOf(fx))) stop = true;
                        // One touching child is enough; going on would offer the same collider
                        // again.
                        break;
                    }
                return !stop;
            }
        } q;
        q.shape = &shape;
        q.xf = xf;
        q.mask = mask;
        q.sink = &sink;
        w.box2d().QueryAABB(&q, box);
    });
}

// Collects distinct colliders into a caller buffer.
struct BufferSink {
    std::span<Collider2D*> out;
    int count = 0;
    bool operator()(Collider2D* c) {
        for (int i = 0; i < count; ++i)
            if (out[static_cast<size_t>(i)] == c) return true;
        if (count >= static_cast<int>(out.size())) return false;
        out[static_cast<size_t>(count++)] = c;
        return count < static_cast<int>(out.size());
    }
};

}  // namespace

Vector2 Physics2D::gravity() {
    return G().gravity;
}
void Physics2D::setGravity(Vector2 g) {
    G().gravity = g;
}
bool Physics2D::queriesHitTriggers() {
    return G().queriesHitTriggers;
}
void Physics2D::setQueriesHitTriggers(bool value) {
    G().queriesHitTriggers = value;
}
bool Physics2D::queriesStartInColliders() {
    return G().queriesStartInColliders;
}
void Physics2D::setQueriesStartInColliders(bool value) {
    G().queriesStartInColliders = value;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    auto& m = layerMasks_;
    if (ignore) {
        // Each pair is stored twice, so both rows change together. Ignoring 3 and 5 clears bit 5
        // in row 3 and bit 3 in row 5.
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
    RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(layerMasks_[static_cast<size_t>(a)] & (1u << b));
}

int Physics2D::GetLayerCollisionMask(int layer) {
    // Out of range reads as -1, which has every bit set and so means "collides with all layers".
    if (layer < 0 || layer >= 32) return -1;
    return static_cast<int>(layerMasks_[static_cast<size_t>(layer)]);
}

// Rewrites the whole row for this layer and the matching bit in each other row to keep the matrix
// symmetric. For layer 2 with mask 1, row 2 keeps only bit 0, and bit 2 is cleared in each row but
// row 0.
void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    for (int other = 0; other < 32; ++other) {
        // Shifted as unsigned so that bit 31 of a negative mask is read like the others.
        bool collide = (static_cast<uint32_t>(mask) >> other) & 1u;
        auto& m = layerMasks_;
        if (collide) {
            m[static_cast<size_t>(layer)] |= 1u << other;
            m[static_cast<size_t>(other)] |= 1u << layer;
        } else {
            m[static_cast<size_t>(layer)] &= ~(1u << other);
            m[static_cast<size_t>(other)] &= ~(1u << layer);
        }
    }
    RefilterAll();
}

void Physics2D::ResetLayerCollisionMatrix() {
    layerMasks_.fill(0xFFFFFFFFu);
    RefilterAll();
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    bool has = GetIgnoreCollision(a, b);
    if (ignore && !has) {
        a->ignored_.push_back(b);
        b->ignored_.push_back(a);
        a->ignoredBits_ |= Collider2D::IgnoreBit(b);
        b->ignoredBits_ |= Collider2D::IgnoreBit(a);
        // Runs after both lists are updated, since joining a group is decided by reading them.
        GroupIgnoring(a, b);
    } else if (!ignore && has) {
        std::erase(a->ignored_, b);
        std::erase(b->ignored_, a);
        // Sharing a group means ignoring each other, so one of the two has to leave. If A, B and C
        // share group 1 and A stops ignoring B, A drops to 0 while B and C stay; A and C still
        // ignore each other through their lists.
        if (a->ignoreGroup_ == b->ignoreGroup_) a->ignoreGroup_ = 0;  // the rest still ignore each other
        for (Collider2D* c : {a, b}) {
            // The mask is a union over the list, so it is rebuilt from the colliders that remain.
            c->ignoredBits_ = 0;
            for (const Collider2D* i : c->ignored_) c->ignoredBits_ |= Collider2D::IgnoreBit(i);
        }
    } else {
        // Nothing changed, so the filters needn't be written again.
        return;
    }
    for (Collider2D* c : {a, b}) PhysicsWorld::WriteFilter(c);
}

// A fighter's parts are set to ignore each other pair by pair: once a collider ignores every
// member of a group it joins it, and two ungrouped colliders start one. The members of a
// collider's group are itself and those it ignores that carry the same group.
void Physics2D::GroupIgnoring(Collider2D* a, Collider2D* b) {
    static unsigned groups = 0;
    // Lets joiner in only if it ignores each member of the group. With A and B in group 1, C
    // ignoring A alone is refused because of B; once C ignores B too, it passes and takes group 1.
    auto joins = [](Collider2D* joiner, const Collider2D* member) {
        for (const Collider2D* x : member->ignored_)
            if (x != joiner && x->ignoreGroup_ == member->ignoreGroup_ && !GetIgnoreCollision(joiner, x))
                return;
        joiner->ignoreGroup_ = member->ignoreGroup_;
    };
    if (!a->ignoreGroup_ && !b->ignoreGroup_) {
        // Group numbers count up from 1, as 0 means no group, and aren't reused. Past the limit,
        // pairs depend on their ignore lists alone. Two colliders already in different groups also
        // stay as they are.
        if (groups < Collider2D::kMaxIgnoreGroup)
            a->ignoreGroup_ = b->ignoreGroup_ = ++groups;  // else lists only
    } else if (!b->ignoreGroup_) {
        joins(b, a);
    } else if (!a->ignoreGroup_) {
        joins(a, b);
    }
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    if (!a || !b) return false;
    // Looking in a's list is enough because IgnoreCollision adds and removes both directions
    // together.
    return std::find(a->ignored_.begin(), a->ignored_.end(), b) != a->ignored_.end();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Vector2 dir = direction.normalized();
    // A zero direction has nothing to cast along and returns an empty hit, even if the origin is
    // inside a collider.
    if (dir == Vector2{}) return {};
    float length = (distance < 0 || !std::isfinite(distance)) ? INFINITY : distance;
    // Box2D needs a finite end point, so an unlimited ray is cast 100000 units while hits still
    // treat the length as infinite.
    float castLength = std::isfinite(length) ? length : 1e5f;
    RaycastHit2D best;
    ForEachWorld([&](PhysicsWorld& w) {
        if (G().queriesStartInColliders) {
            ForEachContaining(w, origin, layerMask, [&](Collider2D* c) {
                // A start inside a shape has no surface point, so the hit sits at the origin with
                // distance 0 and a normal facing back along the ray. Returning false stops at the
                // first such collider.
                best = MakeHit(c, origin, -dir, 0, length);
                return false;
            });
            if (best) return;
        }
        // Box2D can't cast a ray of zero length; with distance 0 only the containment test above
        // applies.
        if (castLength <= 0) return;
        RayCollector rc(layerMask, false, origin, length, nullptr);
        w.box2d().RayCast(&rc, ToB2(origin), ToB2(origin + dir * castLength));
        if (rc.best && (!best || rc.best.distance < best.distance)) best = rc.best;
    });
    return best;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& out) {
    out.clear();
    Vector2 dir = direction.normalized();
    if (dir == Vector2{}) return 0;
    float length = (distance < 0 || !std::isfinite(distance)) ? INFINITY : distance;
    float castLength = std::isfinite(length) ? length : 1e5f;
    ForEachWorld([&](PhysicsWorld& w) {
        if (G().queriesStartInColliders)
            ForEachContaining(w, origin, layerMask, [&](Collider2D* c) {
                // Several fixtures of one collider may contain the origin, but it is listed once.
                // Its distance of 0 also keeps the cast below from replacing the entry.
                for (auto& h : out)
                    if (h.collider == c) return true;
                out.push_back(MakeHit(c, origin, -dir, 0, length));
                return true;
            });
        if (castLength <= 0) return;
        RayCollector rc(layerMask, true, origin, length, &out);
        w.box2d().RayCast(&rc, ToB2(origin), ToB2(origin + dir * castLength));
    });
    // Box2D reports hits unordered, so they are sorted by distance; the stable sort keeps equal
    // distances in the order found.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* one = nullptr;
    // A buffer of one makes the search stop at the first match, which is whichever Box2D finds
    // first and not the nearest. With no match the pointer stays null.
    OverlapPointNonAlloc(point, std::span<Collider2D*>(&one, 1), layerMask);
    return one;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    Collider2D* one = nullptr;
    OverlapCircleNonAlloc(center, radius, std::span<Collider2D*>(&one, 1), layerMask);
    return one;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    Collider2D* one = nullptr;
    OverlapBoxNonAlloc(center, size, angle, std::span<Collider2D*>(&one, 1), layerMask);
    return one;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    BufferSink sink{results};
    if (results.empty()) return 0;
    ForEachWorld([&](PhysicsWorld& w) {
        // The buffer may have been filled by the previous world, so this one needn't be searched.
        if (sink.count >= static_cast<int>(results.size())) return;
        ForEachContaining(w, point, layerMask, [&](Collider2D* c) { return sink(c); });
    });
    return sink.count;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
    BufferSink sink{results};
    // Written as a negated comparison so that NaN is rejected along with negative radii.
    if (results.empty() || !(radius >= 0)) return 0;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-6f);
    b2Transform xf;
    xf.Set(ToB2(center), 0);
    OverlapShape(circle, xf, layerMask, sink);
    return sink.count;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask) {
    BufferSink sink{results};
    if (results.empty()) return 0;
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of (2, 1) becomes 1 and 0.5. Negative sizes count as
    // positive, and the minimum keeps the polygon from collapsing.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    // Box2D polygons carry a small skin radius by default; without this reset the query would
    // reach slightly past the requested box.
    box.m_radius = 0;
    b2Transform xf;
    xf.Set(ToB2(center), angle * Deg2Rad);
    OverlapShape(box, xf, layerMask, sink);
    return sink.count;
}

void Physics2D::GetRigidbodies(std::vector<Rigidbody2D*>& out) {
    out.clear();
    // Lists bodies of the active scene's world only; those of the persistent scene aren't
    // included.
    if (PhysicsWorld* w = activeWorld())
        for (Rigidbody2D* rb : w->rigidbodies()) out.push_back(rb);
}

PhysicsWorld* Physics2D::activeWorld() {
    if (!Engine::HasCurrent()) return nullptr;
    // The pointer refers to an extension of the active scene, so fetch it again after a scene
    // change instead of keeping it.
    return &Engine::Current().activeScene().Extension<PhysicsWorld>();
}

}  // namespace engine
