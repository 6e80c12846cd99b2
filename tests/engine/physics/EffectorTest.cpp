#include "PhysicsFixture.h"

#include "engine/physics/AreaEffector2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using Effectors = PhysicsTest;

AreaEffector2D* Updraft(Vector2 at, float magnitude) {
    GameObject* o = GameObject::Create("updraft");
    o->transform()->setPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->setSize({4, 4});
    box->setIsTrigger(true);
    auto* e = o->AddComponent<AreaEffector2D>();
    e->forceAngle = 90;
    e->forceMagnitude = magnitude;
    return e;
}

TEST_F(Effectors, PushesBodiesInsideItsTriggerOncePerStep) {
    Updraft({0, 0}, 30);
    Rigidbody2D* ball = Ball("ball", {0, 0}, 0.25f);
    ball->setMass(1);
    // A second collider on the same body must not double the push.
    GameObject* extra = Object("extra", {0.2f, 0}, 0, ball->transform());
    extra->AddComponent<CircleCollider2D>()->setRadius(0.1f);
    ball->setMass(1);
    Frames(2);  // the first step registers the overlap
    float v0 = ball->velocity().y;
    Frames(1);
    EXPECT_NEAR(ball->velocity().y - v0, (30 - 9.81f) / 60, 1e-3f);
    Frames(120);
    EXPECT_GT(ball->position().y, 1.5f);  // carried up and out of the top of the field
}

TEST_F(Effectors, ColliderMaskAndRelativeAngle) {
    AreaEffector2D* e = Updraft({0, 0}, 30);
    e->useColliderMask = true;
    e->colliderMask = 1 << 8;
    Rigidbody2D* skipped = Ball("skipped", {-1, 0}, 0.25f);
    Rigidbody2D* pushed = Ball("pushed", {1, 0}, 0.25f);
    pushed->gameObject()->setLayer(8);
    Frames(30);
    EXPECT_LT(skipped->position().y, -1);
    EXPECT_GT(pushed->velocity().y, 0);

    e->transform()->setRotation(-90);  // the force turns with the object: now along +x
    EXPECT_NEAR(e->forceDirection().x, 1, 1e-5f);
    e->useGlobalAngle = true;
    EXPECT_NEAR(e->forceDirection().y, 1, 1e-5f);
}

}  // namespace
