#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    // Declared before the engine: its teardown still logs OnDisable/OnDestroy into it.
    std::vector<std::string> log;
    Engine engine;

    Probe* Make(const std::string& label, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(label, parent);
        return o->AddComponent<Probe>(&log, label);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(Lifecycle, SmallTreeFollowsTheDocumentedOrder) {
    Time::setFixedDeltaTime(1.0f / 60.0f);
    Probe* root = nullptr;
    {
        Engine::ActivationBatch batch;  // as a scene build: every object exists before Awake
        root = Make("root");
        Make("child", root->transform());
    }
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));

    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Start", "child.Start", "root.FixedUpdate",
                                                "child.FixedUpdate", "root.Update", "child.Update",
                                                "root.LateUpdate", "child.LateUpdate"}));

    root->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    root->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));

    Destroy(root->gameObject());
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy",
                                                "child.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectsMadeAndDestroyedInsideUpdate) {
    Time::setFixedDeltaTime(1.0f);  // no fixed steps in these frames
    Probe* spawner = Make("spawner");
    Probe* victim = Make("victim");
    engine.Tick(1.0f / 60.0f);
    Take();

    Ref<GameObject> victimRef = victim->gameObject();
    bool fired = false;  // once (clearing the running closure from inside it would free its captures)
    spawner->onUpdate = [&](Probe&) {
        if (std::exchange(fired, true)) return;
        Make("spawned");
        Destroy(victimRef.get());
    };
    engine.Tick(1.0f / 60.0f);
    // The new object is awake at once; it starts next frame. The victim is skipped after the
    // destroy call and goes at the end of the frame.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"spawner.Update", "spawned.Awake", "spawned.OnEnable",
                                        "spawner.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(victimRef);

    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawned.Start", "spawner.Update", "spawned.Update",
                                                "spawner.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsSwitchedDuringAFrameAfterQuietFrames) {
    // Frames visit only the components that were live when nothing changed; a component
    // switched back on (or its object) by an earlier one still gets this frame's calls, and one
    // switched off gets none, wherever they sit in the order.
    Time::setFixedDeltaTime(1.0f);
    Probe* first = Make("first");
    Probe* sleeper = Make("sleeper");
    Probe* napper = Make("napper");
    Probe* last = Make("last");
    engine.Tick(1.0f / 60.0f);
    sleeper->setEnabled(false);
    napper->gameObject()->SetActive(false);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);  // quiet frames: the sleepers are out of the walk
    Take();

    bool switched = false;
    first->onUpdate = [&](Probe&) {
        if (std::exchange(switched, true)) return;
        sleeper->setEnabled(true);
        napper->gameObject()->SetActive(true);
        last->setEnabled(false);
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"first.Update", "sleeper.OnEnable", "napper.OnEnable",
                                        "last.OnDisable", "sleeper.Update", "napper.Update",
                                        "first.LateUpdate", "sleeper.LateUpdate", "napper.LateUpdate"}));
    // And a late switch: turned on from the last live component's LateUpdate.
    bool woke = false;
    napper->onLateUpdate = [&](Probe&) {
        if (!std::exchange(woke, true)) last->setEnabled(true);
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Update", "sleeper.Update", "napper.Update",
                                                "first.LateUpdate", "sleeper.LateUpdate", "napper.LateUpdate",
                                                "last.OnEnable", "last.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsWokenUnderTheirParentsJoinTheFrameTheyWake) {
    // Out of the frames' walk for a while, then woken in ways that call nothing on them at once:
    // enabled while their object sleeps and the parent switched on later, or moved from a
    // sleeping parent under an awake one. Either way they get the rest of the frame's calls.
    Time::setFixedDeltaTime(1.0f);
    Probe* first = Make("first");
    Probe* sleepingParent = Make("sleepingParent");
    Probe* disabled = Make("disabled", sleepingParent->transform());
    Probe* moved = Make("moved", sleepingParent->transform());
    engine.Tick(1.0f / 60.0f);
    sleepingParent->gameObject()->SetActive(false);
    sleepingParent->setEnabled(false);
    disabled->setEnabled(false);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    disabled->setEnabled(true);  // its object still sleeps: no OnEnable yet
    engine.Tick(1.0f / 60.0f);
    Take();

    bool done = false;
    first->onUpdate = [&](Probe&) {
        if (std::exchange(done, true)) return;
        moved->transform()->SetParent(first->transform(), false);
        sleepingParent->gameObject()->SetActive(true);
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Update", "moved.OnEnable", "disabled.OnEnable",
                                                "disabled.Update", "moved.Update", "first.LateUpdate",
                                                "disabled.LateUpdate", "moved.LateUpdate"}));
}

TEST_F(Lifecycle, ASleepingComponentIsPassedByAndWakesInItsPlace) {
    // A component that puts its frame calls to sleep from its own Update is left out of every
    // moment from then on; woken by one before it in the order it gets this frame's calls, by
    // one after it the next frame's, as if it had been called all along and done nothing.
    Time::setFixedDeltaTime(1.0f);
    Probe* first = Make("first");
    Probe* sleeper = Make("sleeper");
    Probe* last = Make("last");
    sleeper->onUpdate = [](Probe& p) { p.SleepFrameCalls(); };
    Take();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Start", "sleeper.Start", "last.Start", "first.Update",
                                                "sleeper.Update", "last.Update", "first.LateUpdate",
                                                "last.LateUpdate"}))
        << "asleep from its own Update on: no LateUpdate in that frame";
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Update", "last.Update", "first.LateUpdate",
                                                "last.LateUpdate"}));

    sleeper->onUpdate = nullptr;
    bool once = false;
    first->onUpdate = [&](Probe&) {
        if (!std::exchange(once, true)) sleeper->WakeFrameCalls();
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"first.Update", "sleeper.Update", "last.Update", "first.LateUpdate",
                                        "sleeper.LateUpdate", "last.LateUpdate"}));

    // Put to sleep and woken from behind it: the rest of this frame goes on without it.
    sleeper->SleepFrameCalls();
    once = false;
    first->onUpdate = nullptr;
    last->onUpdate = [&](Probe&) {
        if (!std::exchange(once, true)) sleeper->WakeFrameCalls();
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Update", "last.Update", "first.LateUpdate",
                                                "sleeper.LateUpdate", "last.LateUpdate"}));
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"first.Update", "sleeper.Update", "last.Update", "first.LateUpdate",
                                        "sleeper.LateUpdate", "last.LateUpdate"}));

    // Switched off and on again, or its object, it wakes: nothing it waits for may come.
    for (int way = 0; way < 2; ++way) {
        sleeper->SleepFrameCalls();
        engine.Tick(1.0f / 60.0f);
        if (way == 0) {
            sleeper->setEnabled(false);
            sleeper->setEnabled(true);
        } else {
            sleeper->gameObject()->SetActive(false);
            sleeper->gameObject()->SetActive(true);
        }
        Take();
        engine.Tick(1.0f / 60.0f);
        EXPECT_EQ(Take(),
                  (std::vector<std::string>{"first.Update", "sleeper.Update", "last.Update",
                                            "first.LateUpdate", "sleeper.LateUpdate", "last.LateUpdate"}))
            << (way == 0 ? "enabled again" : "its object active again");
    }
}

TEST_F(Lifecycle, ComponentsSwitchedOffAndOnBetweenWalksOrAddedAsleepKeepTheirCalls) {
    // Switched off and back on before the next walk, or off and on across frames, a component
    // keeps its place; one added to a sleeping object joins when the object wakes.
    Time::setFixedDeltaTime(1.0f);
    Probe* flicker = Make("flicker");
    GameObject* dormant = GameObject::Create("dormant");
    dormant->SetActive(false);
    dormant->AddComponent<Probe>(&log, "added");
    Make("last");
    engine.Tick(1.0f / 60.0f);
    Take();
    flicker->setEnabled(false);
    flicker->gameObject()->SetActive(false);
    flicker->gameObject()->SetActive(true);
    flicker->setEnabled(true);
    Take();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"flicker.Update", "last.Update", "flicker.LateUpdate",
                                                "last.LateUpdate"}));

    flicker->onUpdate = [&](Probe& p) { p.gameObject()->SetActive(false); };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"flicker.Update", "flicker.OnDisable", "last.Update",
                                                "last.LateUpdate"}));
    flicker->onUpdate = nullptr;
    flicker->gameObject()->SetActive(true);
    dormant->SetActive(true);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"flicker.OnEnable", "added.Awake", "added.OnEnable", "added.Start",
                                        "flicker.Update", "added.Update", "last.Update", "flicker.LateUpdate",
                                        "added.LateUpdate", "last.LateUpdate"}));
}

TEST_F(Lifecycle, DelayedDestroyAndChildrenGoWithParents) {
    Probe* parent = Make("parent");
    Probe* child = Make("child", parent->transform());
    Ref<Probe> childRef = child;
    Ref<GameObject> parentRef = parent->gameObject();
    engine.Tick(1.0f / 60.0f);
    Destroy(parent->gameObject(), 0.5f);
    engine.RunFrames(20);  // 1/3 s
    EXPECT_TRUE(parentRef);
    engine.RunFrames(12);  // past 0.5 s
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(engine.activeScene().objects().empty());
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* o = GameObject::Create("sleeper");
    o->SetActive(false);
    o->AddComponent<Probe>(&log, "sleeper");
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButGetsNoUpdates) {
    GameObject* o = GameObject::Create("o");
    auto* p = o->AddComponent<Probe>(&log, "p");
    p->setEnabled(false);
    Take();
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Take().empty());
    p->setEnabled(true);
    engine.Tick(1.0f / 60.0f);
    auto got = Take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "p.OnEnable");
    EXPECT_EQ(got[1], "p.Start");
}

TEST_F(Lifecycle, ComponentsWokenFromSleepingObjectsStartInTheirPlace) {
    // Components on inactive objects wait for their Start out of sight of the frames; once woken
    // they start where they stood: one woken by a Start and standing after it starts in the same
    // round, one standing before it in the next, ahead of what that Start made.
    Time::setFixedDeltaTime(1.0f);
    Probe* early = Make("early");
    Probe* spawner = Make("spawner");
    Probe* late = Make("late");
    early->gameObject()->SetActive(false);
    late->gameObject()->SetActive(false);
    spawner->setEnabled(false);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    spawner->onStart = [&](Probe&) {
        Make("child");
        early->gameObject()->SetActive(true);
        late->gameObject()->SetActive(true);
    };
    spawner->setEnabled(true);
    Take();
    engine.Tick(1.0f / 60.0f);
    auto got = Take();
    std::vector<std::string> starts;
    for (const auto& s : got)
        if (s.ends_with(".Start")) starts.push_back(s);
    EXPECT_EQ(starts,
              (std::vector<std::string>{"spawner.Start", "late.Start", "early.Start", "child.Start"}));

    // A sleeper made long ago and a newcomer, both ready in the same frame: the older first.
    Probe* old = Make("old");
    old->gameObject()->SetActive(false);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    spawner->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        Make("newcomer");
        old->gameObject()->SetActive(true);
    };
    Take();
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    starts.clear();
    for (const auto& s : Take())
        if (s.ends_with(".Start")) starts.push_back(s);
    EXPECT_EQ(starts, (std::vector<std::string>{"old.Start", "newcomer.Start"}));
}

TEST_F(Lifecycle, QuitAndPauseReachEveryComponent) {
    Make("a");
    Make("b");
    Take();
    engine.SetApplicationPaused(true);
    engine.Quit();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Pause", "b.Pause", "a.OnApplicationQuit", "b.OnApplicationQuit"}));
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

namespace {

// Destroys its own object from Awake, as a second copy of a persistent manager does.
class SelfDestroyer : public engine::Component {
  public:
    SR_COMPONENT(SelfDestroyer)
    static inline int enables = 0;
    void Awake() override {
        engine::Destroy(gameObject());
        awakeFinished = true;  // still our own memory: nothing is freed while a handler runs
    }
    void OnEnable() override { ++enables; }
    bool awakeFinished = false;
};

TEST(LifecycleOutsideAFrame, AnObjectDestroyedFromItsOwnAwakeGoesAfterTheHandlerReturns) {
    engine::Engine engine;
    SelfDestroyer::enables = 0;
    engine::GameObject* o = engine::GameObject::Create("copy");
    engine::Ref<engine::GameObject> ref = o;
    o->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(ref) << "outside a frame the destroy is done by the time AddComponent returns";
    EXPECT_EQ(SelfDestroyer::enables, 0) << "a destroyed component is not enabled";
    EXPECT_TRUE(engine.activeScene().objects().empty());
}

}  // namespace
