/*
 * Checks the static queries of Physics2D against a few shapes at known places, without running a
 * frame. Block makes unit boxes with no Rigidbody2D, so the expected distances follow from a
 * half-width of 0.5. The queries return one hit, fill a caller's buffer or fill a vector; a layer
 * mask and the global switches for triggers and for rays starting inside a shape decide what they
 * see.
 */
#include "PhysicsFixture.h"

#include <array>

#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using Queries = PhysicsTest;

BoxCollider2D* Block(const std::string& name, Vector2 at, int layer) {
    GameObject* o = GameObject::Create(name);
    o->transform()->setPosition({at.x, at.y, 0});
    o->setLayer(layer);
    return o->AddComponent<BoxCollider2D>();
}

TEST_F(Queries, RaycastReturnsTheNearestColliderAndRespectsTheMask) {
    BoxCollider2D* near = Block("near", {3, 0}, 8);
    BoxCollider2D* far = Block("far", {6, 0}, 9);
    GameObject* zone = GameObject::Create("zone");
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->setIsTrigger(true);
    zone->transform()->setPosition({1, 0, 0});
    Rigidbody2D* body = Crate("body", {9, 0});
    body->setGravityScale(0);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);  // the trigger in front is skipped
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.fraction, 2.5f / 20, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, ~(1 << 8)).collider, far);
    // An infinite length is accepted, and the mask for layer 0 passes over both blocks (layers 8
    // and 9) to reach the crate behind them.
    RaycastHit2D onBody = Physics2D::Raycast({0, 0}, {1, 0}, INFINITY, 1 << 0);
    EXPECT_EQ(onBody.rigidbody, body);
    EXPECT_EQ(onBody.transform, body->transform());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));    // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 20));  // nothing behind
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 20));   // no direction

    Physics2D::setQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20).collider, trigger);
    Physics2D::setQueriesHitTriggers(false);

    // A ray that starts inside a shape hits it at once.
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0}, 20);
    EXPECT_EQ(inside.collider, near);
    EXPECT_FLOAT_EQ(inside.distance, 0);
    // This stays off for the rest of the test. The ray from x = 3 now ignores the block it starts
    // in and reaches far, while the RaycastAll below starts at the origin, inside none of the
    // shapes, and still lists near first.
    Physics2D::setQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}, 20).collider, far);

    std::vector<RaycastHit2D> all;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, Physics2D::AllLayers, all), 3);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_EQ(all[2].rigidbody, body);
}

TEST_F(Queries, RaycastSkipsTheIgnoreRaycastLayerByDefault) {
    Block("hidden", {3, 0}, 2);
    BoxCollider2D* seen = Block("seen", {6, 0}, 0);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, seen);
}

TEST_F(Queries, OverlapsFillTheCallersBuffer) {
    BoxCollider2D* a = Block("a", {0, 0}, 0);
    BoxCollider2D* b = Block("b", {3, 0}, 0);
    Block("c", {10, 0}, 5);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.3f}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.6f), nullptr);

    std::array<Collider2D*, 4> buffer{};
    // The centre lies 1 from the facing edges of a and b (x = 0.5 and 2.5), so radius 0.6 misses
    // both and 1.2 reaches both. The check below accepts either order, as the test relies on none.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.5f, 0}, 1.2f, buffer), 2);
    EXPECT_TRUE((buffer[0] == a && buffer[1] == b) || (buffer[0] == b && buffer[1] == a));
    // The box spans x from -1 to 11 and so covers a, b and c; the mask keeps just c, and in the
    // next call the two-slot span limits the count.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({5, 0}, {12, 1}, 0, buffer, 1 << 5), 1);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({5, 0}, {12, 1}, 0, std::span(buffer.data(), 2)), 2);  // capped
    // A thin box turned 90° over the gap between a and b touches neither.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {4, 0.5f}, 90), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0.5f, 0}, {1, 0.5f}, 0), a);
}

TEST_F(Queries, ClosestPointOnBoxCircleAndPolygon) {
    GameObject* bo = Object("box", {0, 0});
    auto* box = bo->AddComponent<BoxCollider2D>();
    box->setSize({2, 2});
    box->setEdgeRadius(0);
    GameObject* co = Object("circle", {10, 0});
    auto* circle = co->AddComponent<CircleCollider2D>();
    circle->setRadius(1);
    GameObject* po = Object("poly", {0, 10}, 90);  // an L, turned a quarter
    auto* poly = po->AddComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});

    const float skin = 0.011f;  // Box2D's polygon skin
    Vector2 p = box->ClosestPoint({3, 0.5f});
    EXPECT_NEAR(p.x, 1, skin);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    p = box->ClosestPoint({3, 3});
    EXPECT_NEAR(p.x, 1, skin);
    EXPECT_NEAR(p.y, 1, skin);
    EXPECT_EQ(box->ClosestPoint({0.3f, -0.2f}), Vector2(0.3f, -0.2f));  // inside: itself

    // From the centre (10, 0) the offset is (3, 4), length 5, so the nearest point at radius 1 is
    // (10 + 0.6, 0.8).
    p = circle->ClosestPoint({13, 4});
    EXPECT_NEAR(p.x, 10.6f, 1e-4f);
    EXPECT_NEAR(p.y, 0.8f, 1e-4f);

    // World L after the turn: local (x, y) → (-y, x) + (0, 10). A point in the notch (local
    // (2, 1.5)) is nearest to the inner edge y = 1, not to the convex hull.
    p = poly->ClosestPoint({-1.5f, 12});
    // The hull would contain the query point, since local 2 + 1.5 is below its slanted edge x + y
    // = 4, and would give back the point itself.
    EXPECT_NEAR(p.x, -1, skin);
    EXPECT_NEAR(p.y, 12, 1e-3f);
    // These two points are local (2, 0.5), in the foot of the L, and local (2, 2), in its notch.
    EXPECT_TRUE(poly->OverlapPoint({-0.5f, 12}));
    EXPECT_FALSE(poly->OverlapPoint({-2, 12}));
    Bounds b = poly->bounds();
    EXPECT_NEAR(b.min().x, -3, skin);
    EXPECT_NEAR(b.max().y, 13, skin);
}

TEST_F(Queries, WorldListsItsBodies) {
    Rigidbody2D* a = Ball("a", {0, 0});
    Rigidbody2D* b = Ball("b", {3, 0});
    std::vector<Rigidbody2D*> bodies;
    Physics2D::GetRigidbodies(bodies);
    EXPECT_EQ(bodies, (std::vector<Rigidbody2D*>{a, b}));
    a->setEnabled(false);
    // The list is replaced, not appended to, and a disabled body drops out at once.
    Physics2D::GetRigidbodies(bodies);
    EXPECT_EQ(bodies, (std::vector<Rigidbody2D*>{b}));
}

}  // namespace
