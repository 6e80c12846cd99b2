#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Like the game's effects: hands itself back to the pool as soon as it is enabled, which for a
// new copy is still inside Spawn.
class SelfReleasing : public Component {
  public:
    SR_COMPONENT(SelfReleasing)
    float lifetime = 0.1f;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        ObjectPool::Release(gameObject(), lifetime);
    }
};

class ObjectPoolTest : public testing::Test {
  protected:
    void SetUp() override {
        Time::setFixedDeltaTime(1.0f);  // no physics steps in these frames
        SceneManager::SetBuildList({{"A", [](Scene&) {}}, {"B", [](Scene&) {}}});
        engine.LoadSceneNow(0);
        spark = Templates::Register("PoolSpark", [this](GameObject& root) {
            root.AddComponent<Probe>(&log, "spark");
            GameObject::Create("child")->transform()->SetParent(root.transform(), false);
        });
        smoke = Templates::Register("PoolSmoke", [](GameObject&) {});
    }

    std::vector<std::string> log;  // outlives the engine, whose teardown still logs into it
    Engine engine;
    GameObject* spark = nullptr;
    GameObject* smoke = nullptr;
};

TEST_F(ObjectPoolTest, ReleasedCopyIsInactiveAndComesBackForTheSameTemplateOnly) {
    GameObject* a = ObjectPool::Spawn(spark, {1, 2, -1}, 30);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->scene(), &engine.activeScene());

    ObjectPool::Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(ObjectPool::FreeCount(), 1);

    // Another template never gets it.
    GameObject* other = ObjectPool::Spawn(smoke, {0, 0, 0}, 0);
    EXPECT_NE(other, a);

    log.clear();
    GameObject* b = ObjectPool::Spawn(spark, {5, 6, -1}, 45);
    EXPECT_EQ(b, a) << "the free copy is reused";
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"spark.OnEnable"})) << "reuse enables, it does not copy again";
    EXPECT_EQ(b->transform()->position(), Vector3(5, 6, -1));
    EXPECT_FLOAT_EQ(b->transform()->rotation(), 45);

    // With the copy in use, the next spawn makes a new one.
    GameObject* c = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    EXPECT_NE(c, b);
    EXPECT_EQ(ObjectPool::Count(), 3);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesSleepUntilSpawnedAndAreNotMadeTwice) {
    log.clear();
    EXPECT_EQ(ObjectPool::Prewarm(spark, 3), 3);
    EXPECT_TRUE(log.empty()) << "a prewarmed copy neither wakes nor enables";
    EXPECT_EQ(ObjectPool::FreeCount(), 3);
    // Asking again (a second fighter with the same effect) tops up to the count only.
    GameObject* inUse = ObjectPool::Spawn(spark, {1, 0, 0}, 0);
    EXPECT_EQ(ObjectPool::Prewarm(spark, 3), 0);
    EXPECT_EQ(ObjectPool::Prewarm(spark, 4), 1);
    EXPECT_EQ(ObjectPool::Count(), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"})) << "the spawn woke one copy";

    log.clear();
    GameObject* second = ObjectPool::Spawn(spark, {2, 0, 0}, 0);
    EXPECT_NE(second, inUse);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(ObjectPool::Count(), 4) << "spawns take prewarmed copies";
    EXPECT_EQ(log, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
    EXPECT_EQ(ObjectPool::Prewarm(nullptr, 5), 0);
}

TEST_F(ObjectPoolTest, DelayedReleaseWaitsForScaledTime) {
    GameObject* a = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    Time::setTimeScale(0.5f);
    ObjectPool::Release(a, 0.1f);
    engine.RunFrames(6, kFrame);  // 0.05 s of scaled time
    EXPECT_TRUE(a->activeSelf());
    engine.RunFrames(8, kFrame);  // past 0.1 s
    EXPECT_FALSE(a->activeSelf());
    Time::setTimeScale(1);
    EXPECT_EQ(ObjectPool::Spawn(spark, {0, 0, 0}, 0), a);
}

TEST_F(ObjectPoolTest, EachDelayedReleaseComesDueInItsOwnFrame) {
    // Frames skip the scan until the soonest release: a shorter one asked for later, or one
    // asked for while others wait, still comes due on time.
    GameObject* slow = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    GameObject* fast = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    GameObject* last = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    ObjectPool::Release(slow, 0.5f);
    engine.RunFrames(6, kFrame);  // 0.1 s: nothing due, the frames scan no more
    ObjectPool::Release(fast, 0.1f);
    ObjectPool::Release(last, 0.6f);
    engine.RunFrames(7, kFrame);  // 0.217 s
    EXPECT_FALSE(fast->activeSelf());
    EXPECT_TRUE(slow->activeSelf());
    engine.RunFrames(18, kFrame);  // 0.517 s
    EXPECT_FALSE(slow->activeSelf());
    EXPECT_TRUE(last->activeSelf());
    engine.RunFrames(12, kFrame);  // 0.717 s
    EXPECT_FALSE(last->activeSelf());
}

TEST_F(ObjectPoolTest, ParentAndWorldPoseApplyOnReuseAndReleaseDetaches) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->setPosition({10, 0, 0});
    GameObject* a = ObjectPool::Spawn(spark, {1, 0, 0}, 90, holder->transform());
    EXPECT_EQ(a->transform()->parent(), holder->transform());

    ObjectPool::Release(a);
    EXPECT_EQ(a->transform()->parent(), nullptr) << "a free copy must not die with what it hung on";
    DestroyImmediate(holder);
    EXPECT_EQ(ObjectPool::FreeCount(), 1);

    GameObject* holder2 = GameObject::Create("holder2");
    holder2->transform()->setPosition({0, 20, 0});
    GameObject* b = ObjectPool::Spawn(spark, {2, 3, -1}, 90, holder2->transform());
    ASSERT_EQ(b, a);
    EXPECT_EQ(b->transform()->parent(), holder2->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(2, 3, -1)) << "the pose is where the effect shows";
    EXPECT_EQ(b->transform()->localPosition(), Vector3(2, -17, -1));
    EXPECT_FLOAT_EQ(b->transform()->rotation(), 90);
}

TEST_F(ObjectPoolTest, SceneChangeEmptiesThePoolSafely) {
    Ref<GameObject> used = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    Ref<GameObject> free = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    Ref<GameObject> pending = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    ObjectPool::Release(free);
    ObjectPool::Release(pending, 0.5f);
    ASSERT_EQ(ObjectPool::Count(), 3);

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    engine.Tick(kFrame);
    EXPECT_FALSE(used);
    EXPECT_FALSE(free);
    EXPECT_FALSE(pending);
    EXPECT_EQ(ObjectPool::Count(), 0);

    engine.RunFrames(40, kFrame);  // the dead copy's release falls due: nothing to touch
    GameObject* fresh = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->scene(), &engine.activeScene());
    EXPECT_EQ(ObjectPool::Count(), 1);
}

TEST_F(ObjectPoolTest, CopyThatReleasesItselfOnEnableIsKeptNotDestroyed) {
    GameObject* tpl =
        Templates::Register("PoolSelf", [](GameObject& root) { root.AddComponent<SelfReleasing>(); });
    Ref<GameObject> a = ObjectPool::Spawn(tpl, {0, 0, 0}, 0);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeSelf());
    engine.RunFrames(12, kFrame);  // 0.2 s
    ASSERT_TRUE(a) << "released, not destroyed";
    EXPECT_FALSE(a->activeSelf());

    GameObject* b = ObjectPool::Spawn(tpl, {0, 0, 0}, 0);
    EXPECT_EQ(b, a.get());
    EXPECT_EQ(b->GetComponent<SelfReleasing>()->enables, 2);
    engine.RunFrames(12, kFrame);
    EXPECT_FALSE(b->activeSelf()) << "the lifetime starts over on reuse";
    EXPECT_EQ(ObjectPool::Count(), 1);
}

// A shooter earlier in the frame's lists than its shots takes a copy in its Update. A copy taken
// again from the pool keeps its old place in the lists, after the shooter; it must still get its
// first Update in the next frame, as a new copy does, not in the frame that took it (a reused
// shot counted a frame of life more and went a frame sooner).
TEST_F(ObjectPoolTest, AReusedCopyIsCalledFromTheNextFrameOnAsANewOneIs) {
    auto* shooter = GameObject::Create("shooter")->AddComponent<Probe>(nullptr, "shooter");
    GameObject* shot = nullptr;
    bool fire = false;
    shooter->onUpdate = [&](Probe&) {
        if (fire) shot = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
        fire = false;
    };
    auto firstFrames = [&] {
        log.clear();
        fire = true;
        engine.RunFrames(1, kFrame);
        const std::vector<std::string> taken = log;
        log.clear();
        engine.RunFrames(1, kFrame);
        return std::make_pair(taken, log);
    };
    const auto fresh = firstFrames();
    EXPECT_EQ(fresh.first, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
    EXPECT_EQ(fresh.second, (std::vector<std::string>{"spark.Start", "spark.Update", "spark.LateUpdate"}));
    GameObject* first = shot;
    ObjectPool::Release(first);
    const auto reused = firstFrames();
    EXPECT_EQ(shot, first);
    EXPECT_EQ(reused.first, (std::vector<std::string>{"spark.OnEnable"}));
    EXPECT_EQ(reused.second, (std::vector<std::string>{"spark.Update", "spark.LateUpdate"}))
        << "called again from the next frame, not started a second time";
}

// A copy handed back at the end of the frame leaves in turn with the frame's destroys, as it
// would if it were destroyed: the physics world sees bodies go in the same order either way.
TEST_F(ObjectPoolTest, AnEndOfFrameReleaseTakesItsTurnAmongTheDestroys) {
    GameObject* shot = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    auto* before = GameObject::Create("before");
    before->AddComponent<Probe>(&log, "before");
    auto* after = GameObject::Create("after");
    after->AddComponent<Probe>(&log, "after");
    auto* trigger = GameObject::Create("trigger")->AddComponent<Probe>(nullptr, "trigger");
    bool go = true;
    trigger->onUpdate = [&](Probe&) {
        if (!go) return;
        go = false;
        Destroy(before);
        ObjectPool::ReleaseAtEndOfFrame(shot);
        ObjectPool::ReleaseAtEndOfFrame(shot);  // asked twice: still handed back once
        EXPECT_TRUE(shot->activeSelf()) << "in use until the frame ends";
        Destroy(after);
    };
    log.clear();
    engine.RunFrames(1, kFrame);
    ASSERT_FALSE(go);
    std::vector<std::string> gone;
    for (const std::string& line : log)
        if (line.ends_with(".OnDisable")) gone.push_back(line);
    EXPECT_EQ(gone, (std::vector<std::string>{"before.OnDisable", "spark.OnDisable", "after.OnDisable"}));
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(ObjectPool::FreeCount(), 1);
    EXPECT_EQ(ObjectPool::Spawn(spark, {0, 0, 0}, 0), shot);
}

// A copy taken with SpawnAsNew is called in the turn a new copy would get: after everything
// made before it, whether it is a used copy or one made ahead and never woken. Spawn keeps a
// reused copy's old turn. Several rounds, so the places left behind are closed up between them.
TEST_F(ObjectPoolTest, ACopyTakenAsNewIsCalledInANewCopysTurn) {
    struct Case {
        const char* name;
        bool asNew, prewarmed;
        std::vector<std::string> order;  // the frame calls after the taking
    };
    const std::vector<std::string> sparkFirst{"spark.Update", "later.Update", "spark.LateUpdate",
                                              "later.LateUpdate"};
    const std::vector<std::string> sparkLast{"later.Update", "spark.Update", "later.LateUpdate",
                                             "spark.LateUpdate"};
    for (const Case& c :
         {Case{"reused in place", false, false, sparkFirst}, Case{"reused as new", true, false, sparkLast},
          Case{"made ahead, taken as new", true, true, sparkLast}}) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow(1);  // a scene of its own, so the copies of the last case are gone
        auto take = [&] {
            return c.asNew ? ObjectPool::SpawnAsNew(spark, {0, 0, 0}, 0)
                           : ObjectPool::Spawn(spark, {0, 0, 0}, 0);
        };
        GameObject* shot = nullptr;
        if (c.prewarmed) {
            ASSERT_EQ(ObjectPool::Prewarm(spark, 1), 1);
        } else {
            shot = take();
            engine.RunFrames(1, kFrame);
            ObjectPool::Release(shot);
        }
        GameObject::Create("later")->AddComponent<Probe>(&log, "later");
        engine.RunFrames(1, kFrame);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            GameObject* again = take();
            if (shot) {
                EXPECT_EQ(again, shot) << "the same copy";
            }
            shot = again;
            engine.RunFrames(1, kFrame);  // the first frame after the taking: Start or nothing
            log.clear();
            engine.RunFrames(1, kFrame);
            std::erase_if(log, [](const std::string& l) { return l.ends_with("Start"); });
            EXPECT_EQ(log, c.order);
            ObjectPool::Release(shot);
            engine.RunFrames(1, kFrame);
        }
    }
}

// A copy taken as new and handed back at the end of a frame is gone for the rest of that frame,
// as a destroyed copy is (no later call, search or look-up finds it), and is back in the pool
// afterwards; destroyed after all, it goes for good.
TEST_F(ObjectPoolTest, ACopyTakenAsNewIsGoneOnceHandedBackAtTheEndOfTheFrame) {
    for (const bool asNew : {false, true}) {
        SCOPED_TRACE(asNew ? "taken as new" : "taken in place");
        engine.LoadSceneNow(asNew ? 1 : 0);
        GameObject* shot =
            asNew ? ObjectPool::SpawnAsNew(spark, {0, 0, 0}, 0) : ObjectPool::Spawn(spark, {0, 0, 0}, 0);
        auto* trigger = GameObject::Create("trigger")->AddComponent<Probe>(nullptr, "trigger");
        bool go = false, destroyToo = false, seenAfter = false;
        trigger->onUpdate = [&](Probe&) {
            if (!go) return;
            go = false;
            ObjectPool::ReleaseAtEndOfFrame(shot);
            const std::vector<Probe*> found = FindObjectsOfType<Probe>();
            seenAfter = std::find(found.begin(), found.end(), shot->GetComponent<Probe>()) != found.end();
            if (destroyToo) Destroy(shot);
        };
        engine.RunFrames(1, kFrame);  // the copy starts
        log.clear();
        go = true;
        engine.RunFrames(1, kFrame);
        const bool lateCalled = std::count(log.begin(), log.end(), "spark.LateUpdate") == 1;
        EXPECT_EQ(lateCalled, !asNew) << "called in the rest of the frame";
        EXPECT_EQ(seenAfter, !asNew) << "found by a search in the rest of the frame";
        EXPECT_FALSE(shot->activeSelf());
        EXPECT_EQ(ObjectPool::FreeCount(), 1);
        GameObject* again =
            asNew ? ObjectPool::SpawnAsNew(spark, {0, 0, 0}, 0) : ObjectPool::Spawn(spark, {0, 0, 0}, 0);
        EXPECT_EQ(again, shot) << "back in the pool";
        EXPECT_FALSE(again->isDestroyPending());
        engine.RunFrames(2, kFrame);
        log.clear();
        engine.RunFrames(1, kFrame);
        EXPECT_EQ(std::count(log.begin(), log.end(), "spark.Update"), 1) << "called again once taken";

        Ref<GameObject> doomed = shot;
        go = destroyToo = true;
        engine.RunFrames(1, kFrame);
        EXPECT_FALSE(doomed) << "destroyed after being handed back: destroyed";
        EXPECT_EQ(ObjectPool::Count(), 0);
    }
}

TEST_F(ObjectPoolTest, DestroyedCopiesAndObjectsFromElsewhere) {
    GameObject* a = ObjectPool::Spawn(spark, {0, 0, 0}, 0);
    ObjectPool::Release(a);
    DestroyImmediate(a);
    EXPECT_EQ(ObjectPool::Count(), 0);
    EXPECT_NE(ObjectPool::Spawn(spark, {0, 0, 0}, 0), nullptr);

    // Not spawned by the pool: released means destroyed, as before pooling.
    Ref<GameObject> loose = Instantiate(spark);
    ObjectPool::Release(loose);
    EXPECT_FALSE(loose);
    EXPECT_EQ(ObjectPool::Count(), 1);
}

}  // namespace
