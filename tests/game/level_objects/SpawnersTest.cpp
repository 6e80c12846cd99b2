// Spawners, crates, ropes, the hanging dummy and the background scatter.
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/LevelManager.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/Ragdoll.h"
#include "game/level_objects/BackgroundSpawner.h"
#include "game/level_objects/DestructableObject.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/ObjectSpawner.h"
#include "game/level_objects/RagdollSpawner.h"
#include "game/level_objects/RopeCutter.h"
#include "game/level_objects/RopeRenderer.h"

namespace level_objects_test {
namespace {

using engine::RigidbodyType2D;

// Registers the template on the first call and hands back the same one on later calls, so both
// spawners in the first test share it. The lookup key is "TestRock", while the root is named
// "Rock"; the latter is the name the test counts in the scene.
GameObject* Rock() {
    if (GameObject* t = engine::Templates::Find("TestRock")) return t;
    return engine::Templates::Register("TestRock", [](GameObject& root) { root.setName("Rock"); });
}

// Adds one for each object in the active scene whose name matches exactly. Objects already marked
// for destruction can still be in the list, so they are skipped; otherwise a count taken right
// after a Destroy would be too high.
int Count(const char* name) {
    int n = 0;
    for (const auto& o : engine::Engine::Current().activeScene().objects())
        n += o->name() == name && !o->isDestroyPending();
    return n;
}

TEST_F(LevelObjectsTest, ASpawnerMakesOneAtOnceThenOnePerDelayAndStopsAfterTheLevelIsWon) {
    GameObject* lmObject = GameObject::Create("Level");
    auto* lm = lmObject->AddComponent<MyGame::Managers::LevelManager>();
    GameObject* o = GameObject::Create("Spawner");
    auto* s = o->AddComponent<MyGame::ObjectSpawner>();
    s->objectsToSpawn = {Rock()};
    // Equal bounds leave no room for a random delay, which makes the counts below exact. Frames
    // run at 60 a second, so the 126 frames up to the second check last 2.1 seconds and cover the
    // spawns at about 0, 1 and 2 seconds: three in all.
    s->minTimeBetweenSpawn = s->maxTimeBetweenSpawn = 1;
    GameObject* off = GameObject::Create("Off");
    auto* idle = off->AddComponent<MyGame::ObjectSpawner>();
    idle->objectsToSpawn = {Rock()};
    idle->Active = false;
    Frames(1);
    EXPECT_EQ(s->spawned, 1) << "the first one in the first frame";
    Frames(125);
    EXPECT_EQ(s->spawned, 3);
    // The level is won while the spawner waits for its fourth rock. The 300 frames that follow are
    // five seconds, enough for several more rocks at one a second, so an unchanged count shows
    // that the spawner has stopped.
    lm->CompleteLevel(3);
    Frames(300);
    EXPECT_EQ(s->spawned, 3) << "the wait under way ends without another";
    EXPECT_FALSE(s->Active);
    EXPECT_EQ(idle->spawned, 0) << "switched off in the level: never spawns";
    EXPECT_EQ(Count("Rock"), 3);
}

TEST_F(LevelObjectsTest, ACrateBreaksOnAWeaponOrAHardImpactAndLeavesItsSplinters) {
    GameObject* splinters =
        engine::Templates::Find("TestSplinters")
            ? engine::Templates::Find("TestSplinters")
            : engine::Templates::Register("TestSplinters", [](GameObject& r) { r.setName("Splinters"); });
    // Without gravity the crates stay on their rows and each hitter flies straight at its crate,
    // so the closing speed is the one given in the table.
    engine::Physics2D::setGravity({0, 0});
    // At half the closing speed, 12 gives an impact of about 6, above the limit of 4, while 2 and
    // 3 give about 1 and 1.5 and leave the crate whole. The weapon at speed 1 gives about 0.5, so
    // that crate breaks because of the tag and not the impact.
    struct Case {
        const char* tag;
        float speed;
        bool breaks;
    } cases[] = {{"Weapon", 1, true}, {"Obstacle", 12, true}, {"Obstacle", 2, false}, {"Player", 3, false}};
    float y = 0;
    for (const Case& c : cases) {
        GameObject* crate = Box("Crate", {0, y}, {1, 1}, RigidbodyType2D::Dynamic);
        auto* d = crate->AddComponent<MyGame::Objects::DestructableObject>();
        d->particlesPrefab = splinters;
        d->breakSpeed = 4;  // both weigh 1 kg: it takes about half the closing speed
        // The gap between the two boxes is 2 - 0.5 - 0.2 = 1.3 units. The slowest hitter, at speed
        // 1, needs 1.3 seconds or 78 frames to cross it, which is why 90 frames are run; a slower
        // case would need more.
        GameObject* hitter = Box("Hitter", {-2, y}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
        hitter->setTag(c.tag);
        hitter->GetComponent<engine::Rigidbody2D>()->setVelocity({c.speed, 0});
        // The reference turns false once the crate is destroyed, so it can be tested after the
        // run, when the raw pointer may no longer be valid.
        engine::Ref<GameObject> ref(crate);
        Frames(90);
        EXPECT_EQ(!ref, c.breaks) << c.tag << " at " << c.speed;
        // Crates that survive and hitters still drifting stay in the scene, so each case gets its
        // own row, 5 units above the last.
        y += 5;
    }
    // Two of the four cases break their crate, and each leaves one splinter object. The total also
    // shows that the surviving crates left none.
    EXPECT_EQ(Count("Splinters"), 2);
}

TEST_F(LevelObjectsTest, CuttingARopeDropsWhatHangsOnItAndTheRopeLineFollowsItsJoint) {
    // A ceiling hook, a rope of three hinged segments, a weight on the last one.
    GameObject* hook = Box("Hook", {0, 10}, {0.3f, 0.3f}, RigidbodyType2D::Static);
    GameObject* rope = GameObject::Create("Rope");
    engine::Rigidbody2D* above = hook->GetComponent<engine::Rigidbody2D>();
    std::vector<GameObject*> segments;
    // The centres are at 9.5, 8.5 and 7.5, and each anchor is half a unit higher, so the hinges
    // sit at 10, 9 and 8. The variable above moves down the chain: it starts as the hook and ends
    // as the last segment, which the weight is then tied to.
    for (int i = 0; i < 3; ++i) {
        GameObject* s = Box("Segment", {0, 9.5f - i}, {0.15f, 1}, RigidbodyType2D::Dynamic);
        s->setTag("Rope");
        s->transform()->SetParent(rope->transform());
        auto* hinge = s->AddComponent<engine::HingeJoint2D>();
        hinge->setAnchor({0, 0.5f});
        hinge->setConnectedBody(above);
        above = s->GetComponent<engine::Rigidbody2D>();
        segments.push_back(s);
    }
    GameObject* weight = Box("Weight", {0, 6.5f}, {0.6f, 0.6f}, RigidbodyType2D::Dynamic);
    auto* tie = weight->AddComponent<engine::HingeJoint2D>();
    tie->setAnchor({0, 0.3f});
    tie->setConnectedBody(above);
    Frames(60);
    // The height is taken after a second of settling and serves as the baseline for the fall
    // measured after the cut.
    const float hanging = weight->transform()->position().y;
    EXPECT_GT(hanging, 5) << "it hangs";

    // A blade that sweeps through the middle segment.
    GameObject* blade = Box("Blade", {-3, 8.5f}, {0.5f, 0.1f}, RigidbodyType2D::Kinematic);
    // The blade's front edge starts at x = -2.75 and the rope's side is at -0.075, so at speed 10
    // it arrives after roughly 16 frames. The rest of the 100 frames gives the weight time to fall
    // the 3 units checked below.
    blade->AddComponent<MyGame::Objects::RopeCutter>();
    blade->GetComponent<engine::Rigidbody2D>()->setVelocity({10, 0});
    engine::Ref<GameObject> middle(segments[1]), anchor(hook);
    Frames(100);
    EXPECT_FALSE(middle) << "the touched segment is cut";
    EXPECT_FALSE(anchor) << "and the rope let go of its hook";
    EXPECT_LT(weight->transform()->position().y, hanging - 3) << "what hung on it fell";

    // The rope line of a distance joint: from the anchor to the connected anchor, in world space.
    GameObject* lamp = Box("Lamp", {3, 4}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    GameObject* post = Box("Post", {3, 7}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    auto* line = lamp->AddComponent<engine::LineRenderer>();
    auto* joint = lamp->AddComponent<engine::DistanceJoint2D>();
    joint->setAnchor({0, 0.25f});
    joint->setConnectedBody(post->GetComponent<engine::Rigidbody2D>());
    joint->setConnectedAnchor({0, -0.25f});
    lamp->AddComponent<MyGame::RopeRenderer>();
    Frames(2);
    ASSERT_EQ(line->positionCount(), 2);
    // The lamp is dynamic and may have moved, so the first end is compared with its current
    // position. The post is static, so the second end is a fixed point: 7 - 0.25 = 6.75.
    const engine::Vector3 p = lamp->transform()->position();
    EXPECT_NEAR(line->GetPosition(0).x, p.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, p.y + 0.25f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).x, 3, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, 6.75f, 1e-4f);
}

TEST_F(LevelObjectsTest, SpawningTheDummyTwiceHangsOneAndADeletedOneStaysInTheScene) {
    // The fighter templates have to be registered before the lookup of "Stickman_Plain" below can
    // find one.
    MyGame::FighterTemplate::RegisterAll();
    GameObject* bar = Box("Bar", {0, 6}, {3, 0.2f}, RigidbodyType2D::Static);
    GameObject* o = GameObject::Create("DummySpawner");
    GameObject* at = GameObject::Create("SpawnPoint", o->transform());
    at->transform()->setPosition({0, 4, 0});
    auto* s = o->AddComponent<MyGame::Objects::RagdollSpawner>();
    s->ragdollPrefab = engine::Templates::Find("Stickman_Plain");
    s->bar = bar->GetComponent<engine::Rigidbody2D>();
    Frames(1);
    s->SpawnRagdoll();
    s->SpawnRagdoll();
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<MyGame::Ragdoll>().size(), 1u);
    ASSERT_TRUE(s->ragdoll);
    EXPECT_EQ(s->ragdoll->transform()->parent(), at->transform());
    auto* r = s->ragdoll->GetComponentInChildren<MyGame::Ragdoll>();
    // Stops the test here if the ragdoll or either arm joint is missing, because the next lines
    // dereference them.
    ASSERT_TRUE(r && r->stickArmLeft && r->stickArmRight);
    EXPECT_EQ(r->stickArmLeft->connectedBody(), s->bar.get()) << "held by both hands";
    EXPECT_EQ(r->stickArmRight->connectedBody(), s->bar.get());

    // Keeps hold of the first dummy, since the spawner's own field refers to another one after the
    // next spawn.
    engine::Ref<GameObject> first = s->ragdoll;
    // Deleting lets go of the dummy instead of destroying it: its parent becomes null and hasStick
    // is cleared. The next SpawnRagdoll call then makes a new one, where the repeated call above
    // did not.
    s->DeleteRagdoll();
    EXPECT_FALSE(s->hasStick);
    EXPECT_EQ(first->transform()->parent(), nullptr);
    s->SpawnRagdoll();
    Frames(1);
    EXPECT_TRUE(first) << "the first stays in the scene";
    EXPECT_EQ(engine::FindObjectsOfType<MyGame::Ragdoll>().size(), 2u);
}

TEST_F(LevelObjectsTest, TheBackgroundScatterIsTheSameInEveryRun) {
    GameObject* cloud = engine::Templates::Find("TestCloud")
                            ? engine::Templates::Find("TestCloud")
                            : engine::Templates::Register("TestCloud", [](GameObject& r) {
                                  r.setName("Cloud");
                                  r.AddComponent<engine::ShapeRenderer>();
                              });
    struct Placed {
        Vector3 at;
        float alpha, grey, size;
        int order;
    };
    // Builds one sky from a given generator state and returns plain copies of what was placed. The
    // values have to be copied out before the sky is destroyed, and the last frame clears it away
    // before the next run.
    auto run = [&](uint32_t before) {
        engine::Random::InitState(before);  // whatever came before, the sky is the same
        GameObject* o = GameObject::Create("Sky");
        auto* b = o->AddComponent<MyGame::BackgroundSpawner>();
        b->backgroundPrefab = cloud;
        b->numberOfObjects = 20;
        Frames(1);
        std::vector<Placed> out;
        for (engine::Transform* c : o->transform()->children()) {
            auto* r = c->gameObject()->GetComponent<engine::ShapeRenderer>();
            out.push_back({c->position(), r->color.a, r->color.r, c->localScale().x, r->sortingOrder});
        }
        engine::Destroy(o);
        Frames(1);
        return out;
    };
    const auto a = run(1), b = run(99);
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), 20u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].at, b[i].at) << i;
        EXPECT_EQ(a[i].alpha, b[i].alpha) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_GE(a[i].at.x, -10);
        EXPECT_LE(a[i].at.y, 20);
        EXPECT_EQ(a[i].at.z, 10) << "ZOffset behind the spawner";
        EXPECT_GE(a[i].alpha, 0.7f);
        EXPECT_LE(a[i].grey, 0.8f);
        EXPECT_GE(a[i].size, 1);
        EXPECT_EQ(a[i].order, -4);
    }
    // Guards against a scatter that is repeatable merely because every cloud lands on the same
    // spot.
    EXPECT_NE(a[0].at, a[1].at);

    // The sky leaves the shared generator where it was: matches after a level load still differ.
    engine::Random::InitState(5);
    // Reads the first value that seed 5 yields, then seeds again so that the spawner runs from the
    // same state. If the spawner used up or reseeded the shared generator, the value read after it
    // would differ.
    const float expected = engine::Random::value();
    engine::Random::InitState(5);
    GameObject* o = GameObject::Create("Sky");
    o->AddComponent<MyGame::BackgroundSpawner>()->backgroundPrefab = cloud;
    Frames(1);
    EXPECT_EQ(engine::Random::value(), expected);
    engine::Destroy(o);
    Frames(1);
}

}  // namespace
}  // namespace level_objects_test
