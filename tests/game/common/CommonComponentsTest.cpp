// The small components that weapons and level objects share, in the real loop with physics.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/common/AutoDestructable.h"
#include "game/common/ConstantVelocity2D.h"
#include "game/common/SpriteChanger.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Utilities::AutoDestructable;

constexpr int kPlayer = 8, kEnemy = 9, kSpawned = 12;

// Runs the components in an engine with physics but no gravity, so a body moves only by the
// velocity a test gives it.
class CommonComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Time::setTimeScale(1);
        // Gravity is shared by the whole process, so the old value is kept here and put back in
        // TearDown.
        savedGravity = engine::Physics2D::gravity();
        engine::Physics2D::setGravity({0, 0});
    }
    void TearDown() override { engine::Physics2D::setGravity(savedGravity); }

    // Makes a 1 by 1 box with a body and a collider. A box that isn't dynamic becomes static and
    // serves as a wall; a trigger box reports overlaps without stopping anything.
    GameObject* Box(const char* name, Vector2 at, int layer, bool dynamic, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform()->setPosition({at.x, at.y, 0});
        o->setLayer(layer);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        if (!dynamic) rb->setBodyType(engine::RigidbodyType2D::Static);
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        c->setSize({1, 1});
        c->setIsTrigger(trigger);
        return o;
    }

    // A projectile flying to the right, leaving the marker template where it hits.
    AutoDestructable* Projectile(Vector2 at, bool onCollision, bool onTrigger) {
        GameObject* o = Box("Projectile", at, 0, true);
        o->GetComponent<engine::Rigidbody2D>()->setVelocity({12, 0});
        auto* a = o->AddComponent<AutoDestructable>();
        // With an endless life time, only a contact can destroy the projectile, so the cases below
        // test nothing else.
        a->lifeTime = std::numeric_limits<float>::infinity();
        a->destroyOnCollision = onCollision;
        a->destroyOnTrigger = onTrigger;
        a->LayersToInteract = {kEnemy};
        a->objectToSpawn = marker;
        a->ObjectToSpawnLayer = kSpawned;
        return a;
    }
    // What the projectiles left: only a spawn is put on kSpawned.
    int Spawned() {
        int n = 0;
        // The comparison adds 1 for each match and 0 otherwise.
        for (GameObject* o : All()) n += o->layer() == kSpawned;
        return n;
    }
    // Copies the pointers out of the scene, which keeps ownership. Callers can then destroy
    // objects while looping without touching the scene's own list; the pointers must not be used
    // after a frame has removed the objects.
    std::vector<GameObject*> All() {
        std::vector<GameObject*> out;
        for (const auto& o : eng.activeScene().objects()) out.push_back(o.get());
        return out;
    }

    engine::Engine eng;
    Vector2 savedGravity;
    // This runs for each test, while a registered template stays known between tests, so it is
    // registered only when Find comes back empty.
    GameObject* marker =
        engine::Templates::Find("TestWeb")
            ? engine::Templates::Find("TestWeb")
            : engine::Templates::Register("TestWeb", [](GameObject& root) { root.setName("Web"); });
};

TEST_F(CommonComponentsTest, LifeTimeEndsTheObjectAfterItsSecondsAndLeavesNothing) {
    GameObject* o = GameObject::Create("Spark");
    auto* a = o->AddComponent<AutoDestructable>();
    a->objectToSpawn = marker;
    // The Ref turns false once its object is gone, where the raw pointer would dangle.
    engine::Ref<GameObject> ref(o);
    eng.RunFrames(54);  // 0.9 s
    EXPECT_TRUE(ref) << "still there before its life time";
    // 62 frames in all, about 1.03 s, just past the default life time.
    eng.RunFrames(8);
    EXPECT_FALSE(ref) << "gone once a second has passed";
    EXPECT_EQ(Spawned(), 0) << "running out of time makes nothing";

    GameObject* forever = GameObject::Create("Forever");
    forever->AddComponent<AutoDestructable>()->lifeTime = std::numeric_limits<float>::infinity();
    engine::Ref<GameObject> kept(forever);
    eng.RunFrames(600);
    EXPECT_TRUE(kept) << "an infinite life time never runs out";
}

TEST_F(CommonComponentsTest, ContactWithAListedLayerLeavesTheSpawnOnItsLayerOnce) {
    // Each case sets the wall's layer and kind and the projectile's two switches, then says
    // whether the shot should be destroyed. The projectile's list holds kEnemy alone.
    struct Case {
        int wallLayer;
        bool trigger, onCollision, onTrigger;
        bool destroyed;
    } cases[] = {
        {kEnemy, false, true, false, true},    // listed layer: made and gone
        {kPlayer, false, true, false, false},  // a layer not on the list is ignored
        {kPlayer, true, false, true, true},    // triggers count whatever the layer
        {kEnemy, true, false, false, false},   // neither switch: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.wallLayer << (c.trigger ? " trigger" : " solid"));
        Box("Wall", {2, 0}, c.wallLayer, false, c.trigger);
        AutoDestructable* p = Projectile({0, 0}, c.onCollision, c.onTrigger);
        engine::Ref<GameObject> ref(p->gameObject());
        // The facing sides are 1 unit apart (centres 2 apart, half a box each). At 12 units per
        // second they meet after about 5 frames, so 30 leave ample time.
        eng.RunFrames(30);
        EXPECT_EQ(!ref, c.destroyed);
        // Exactly one spawn per hit: a second contact report for the same shot must not leave
        // another marker.
        EXPECT_EQ(Spawned(), c.destroyed ? 1 : 0);
        for (GameObject* o : All()) engine::Destroy(o);  // the wall, what is left of the shot, the spawn
        // Destroy takes effect at the end of a frame. Without this one, the old wall and spawn
        // would still be there and upset the next case's count.
        eng.RunFrames(1);
        ASSERT_TRUE(All().empty());
    }
}

TEST_F(CommonComponentsTest, ConstantVelocityHoldsAgainstGravity) {
    // Overrides the fixture's zero gravity; TearDown restores the saved value.
    engine::Physics2D::setGravity({0, -9.81f});
    GameObject* o = Box("Cloud", {0, 0}, 0, true);
    o->AddComponent<Utilities::ConstantVelocity2D>()->Velocity = {1.5f, 0};
    eng.RunFrames(120);
    auto* rb = o->GetComponent<engine::Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-4f);
    // One step of gravity adds 9.81 / 60 = 0.16, which fits the 0.2 margin. Two steps adding up
    // would not, so the component must reset the velocity every step.
    EXPECT_NEAR(rb->velocity().y, 0, 0.2f) << "gravity acts within a step only";
    // 120 frames are 2 s, and 2 * 1.5 = 3.
    EXPECT_NEAR(o->transform()->position().x, 3.0f, 0.1f);
}

TEST_F(CommonComponentsTest, SetSpriteClampsTheIndexAndLoadsFromData) {
    GameObject* o = GameObject::Create("Sign");
    auto* shape = o->AddComponent<engine::ShapeRenderer>();
    auto* changer = o->AddComponent<Utilities::SpriteChanger>();
    // Neither sprites nor spriteRenderer are set yet, so this call must cope with both missing.
    changer->SetSprite(1);  // no sprites: nothing happens
    EXPECT_EQ(shape->color, engine::Color::white());

    const nlohmann::json data = {
        {"sprites",
         {{{"shape", 2}, {"size", {0.5, 0.5}}, {"color", "#ff0000"}},
          {{"shape", 0}, {"size", {2, 1}}, {"cornerRadius", 0.1}, {"color", "#00ff00"}}}}};
    engine::JsonFieldReader reader(data, "test sign");
    changer->Fields(reader);
    // The data describes the sprites only; the renderer to change is wired by hand.
    changer->spriteRenderer = shape;
    ASSERT_EQ(changer->sprites.size(), 2u);
    // Pairs of requested and used index: below zero gives the first sprite, and 2 or 99 gives the
    // last one, index 1.
    for (auto [index, expected] : {std::pair{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {99, 1}}) {
        changer->SetSprite(index);
        EXPECT_EQ(shape->color, changer->sprites[expected].color) << "index " << index;
        EXPECT_EQ(shape->shape, changer->sprites[expected].shape) << "index " << index;
    }
}

}  // namespace
