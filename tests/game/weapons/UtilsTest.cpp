/*
 * Checks the static helpers of Utils: the explosion push, the signed angle, the tolerant float
 * comparison, the rewriting of hinge limits and two camera queries. Pure arithmetic runs as plain
 * TESTs over tables of cases, while helpers that need bodies, colliders or a camera run in the
 * world that WeaponTest builds. Gravity is off there, so a push can be read straight from a body's
 * velocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Camera.h"
#include "game/weapons/Utils.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using Utilities::Utils;

class UtilsTest : public WeaponTest {
  protected:
    // Makes a body without a collider, so bodies placed close together cannot push each other.
    // With the default mass of 1 an impulse of 4 reads as a speed of 4.
    Rigidbody2D* FreeBody(Vector2 at, float mass = 1) {
        GameObject* o = GameObject::Create("Body");
        o->transform()->setPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setMass(mass);
        return rb;
    }
};

// No frame runs between the push and the readings, so the force has to act at once, as an impulse.
// The near body lies 1 unit from its centre and the far one 10 - (-990) = 1000 units, yet both
// must gain a speed of 4.
TEST_F(UtilsTest, ExplosionForceIsTheSameAtAnyDistanceAndSpinsByItsSideways) {
    Rigidbody2D* near = FreeBody({1, 0});
    Rigidbody2D* far = FreeBody({1, 10});
    Utils::AddExplosionForce(near, 4, {0, 0}, 0.5f);
    Utils::AddExplosionForce(far, 4, {1, -990}, 0.5f);  // far outside the radius, straight below
    EXPECT_NEAR(near->velocity().x, 4, 1e-4);
    EXPECT_NEAR(near->velocity().y, 0, 1e-4);
    EXPECT_NEAR(far->velocity().x, 0, 1e-4);
    EXPECT_NEAR(far->velocity().y, 4, 1e-4);
    EXPECT_GT(near->angularVelocity(), 0) << "a push to the right turns counter-clockwise";
    EXPECT_FLOAT_EQ(far->angularVelocity(), 0) << "straight up: no sideways part, no spin";

    // Body and centre coincide, so the direction has zero length. The result must be no push, not
    // a division by zero that would put NaN into the velocity.
    Rigidbody2D* onTop = FreeBody({3, 3});
    Utils::AddExplosionForce(onTop, 4, {3, 3}, 1);
    EXPECT_FLOAT_EQ(onTop->velocity().magnitude(), 0) << "no direction from its own centre";
    Utils::AddExplosionForce(nullptr, 4, {0, 0}, 1);  // no body: nothing to push
}

TEST(UtilsMath, AngleBetweenVector2IsSignedFromThePositiveXAxis) {
    struct Case {
        Vector2 a, b;
        float degrees;
    };
    // The angle is that of b - a: from (1,1) to (0,0) the difference is (-1,-1), hence -135.
    // Straight left must come out as +180, since -180 would fail, and equal points give 0.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0},  {{0, 0}, {0, 1}, 90},   {{0, 0}, {-1, 0}, 180}, {{0, 0}, {0, -1}, -90},
        {{1, 1}, {2, 2}, 45}, {{1, 1}, {0, 0}, -135}, {{2, 5}, {2, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Utils::AngleBetweenVector2(c.a, c.b), c.degrees, 1e-3) << c.b.x << "," << c.b.y;
}

TEST(UtilsMath, FastApproximatelyUsesTheThresholdOrARelativeTest) {
    struct Case {
        float a, b, threshold;
        bool equal;
    };
    // A positive threshold is an absolute tolerance. With threshold 0 the tolerance grows with the
    // values: at 1e6 a gap of 0.5 passes and a gap of 2 does not, while near 1 a gap of 1e-5 is
    // already too much. Next to an exact 0 even 1e-30 counts as different.
    const Case cases[] = {
        {1, 1.05f, 0.1f, true},
        {1, 1.2f, 0.1f, false},
        {1, 1.1f, 0.25f, true},
        {1e6f, 1e6f + 0.5f, 0, true},
        {1e6f, 1e6f + 2, 0, false},
        {1, 1.00001f, 0, false},
        {0, 0, 0, true},
        {0, 1e-30f, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::FastApproximately(c.a, c.b, c.threshold), c.equal) << c.a << " ~ " << c.b;
}

TEST_F(UtilsTest, SetLimitAnglesInvertsToNegativeMagnitudes) {
    Rigidbody2D* a = FreeBody({0, 0});
    auto* hinge = FreeBody({0, 1})->gameObject()->AddComponent<engine::HingeJoint2D>();
    hinge->setConnectedBody(a);
    hinge->setLimits({-30, 80});
    Utils::SetLimitAngles(hinge, false);
    EXPECT_FLOAT_EQ(hinge->limits().min, -30);
    EXPECT_FLOAT_EQ(hinge->limits().max, 80);
    // Inverting gives each limit a negative sign whatever it had before: -30 stays -30 and 80
    // becomes -80. The result is not a swapped or mirrored range, and min ends up above max.
    Utils::SetLimitAngles(hinge, true);
    EXPECT_FLOAT_EQ(hinge->limits().min, -30);
    EXPECT_FLOAT_EQ(hinge->limits().max, -80);
}

TEST_F(UtilsTest, VisibleToCameraInsideTheViewAndInFront) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->setPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    // Half the view is 5 high and 5 * 1600 / 900 = 8.89 wide, so x = 8.8 is inside and x = 9.0
    // outside. In depth, the camera's own plane at z = -10 still counts as visible.
    camera->orthographicSize = 5;
    camera->setViewSize({1600, 900});

    struct Case {
        engine::Vector3 at;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},      {{8.8f, 4.9f, 0}, true}, {{9.0f, 0, 0}, false},
        {{0, -5.1f, 0}, false}, {{0, 0, -10}, true},     {{0, 0, -11}, false},
    };
    GameObject* thing = GameObject::Create("Thing");
    for (const Case& c : cases) {
        thing->transform()->setPosition(c.at);
        EXPECT_EQ(Utils::IsVisibleToCamera(thing, camera), c.visible)
            << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    EXPECT_FALSE(Utils::IsVisibleToCamera(thing, nullptr));
}

TEST_F(UtilsTest, WorldPointUnderTheScreenFindsTheColliderThere) {
    GameObject* camObject = GameObject::Create("Camera");
    // GetWorldPoint takes no camera argument, so the camera has to be one it can find by itself.
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->setViewSize({1600, 900});
    GameObject* box = GameObject::Create("Box");
    box->setLayer(Layer("Enemy"));
    box->transform()->setPosition({2, 1, 0});
    box->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    Frames(1);

    // The box spans 1.5 to 2.5 by 0.5 to 1.5. An off-centre spot shows that the hit reports the
    // queried point and not the middle of the box.
    const Vector2 screen = camera->WorldToScreenPoint({2.2f, 0.9f});
    engine::RaycastHit2D hit = Utils::GetWorldPoint(screen, 1 << Layer("Enemy"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), box);
    EXPECT_NEAR(hit.point.x, 2.2f, 1e-3);
    EXPECT_FALSE(Utils::GetWorldPoint(screen, 1 << Layer("Player"))) << "other layers only";
    // The mask -1 has every layer bit set, so this miss can come from the position alone.
    EXPECT_FALSE(Utils::GetWorldPoint(camera->WorldToScreenPoint({-3, -3}), -1)) << "empty spot";
}

}  // namespace
}  // namespace weapons_test
