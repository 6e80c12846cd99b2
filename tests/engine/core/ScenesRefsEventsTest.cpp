/*
 * Checks the engine core's observable rules: when a scene load takes effect, what lookups return
 * after objects come and go, how references empty, how world poses follow their parents, and how
 * events, random numbers and layer masks behave. The tests about objects build an Engine on the
 * stack and then work through static calls such as GameObject::Create, which act on that engine.
 * Frames advance when a test calls Tick, so callbacks placed on a Probe run at a known point. The
 * event, random and layer tests need no engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

TEST(Scenes, LoadAtEndOfFrameKeepsPersistentObjects) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs into it
    Engine engine;
    // A tick of 1/60 s stays far below a fixed step of 1 s, so no step comes due.
    Time::setFixedDeltaTime(1.0f);  // no physics steps in these frames
    // Position in this list is the build index: "First" is 0 and "Second" is 1, which
    // LoadSceneNow(0) and the buildIndex check below rely on.
    SceneManager::SetBuildList({
        {"First", [&](Scene&) { GameObject::Create("a")->AddComponent<Probe>(&log, "a"); }},
        {"Second", [&](Scene&) { GameObject::Create("b")->AddComponent<Probe>(&log, "b"); }},
    });
    engine.LoadSceneNow(0);
    // The keeper carries no Probe, so it survives the load without adding entries to the log
    // compared below.
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> a = GameObject::Find("a");
    // This frame lets "a" get through its start-up callbacks. Clearing the log afterwards leaves
    // just the frame in which the load is requested.
    engine.Tick(1.0f / 60.0f);
    log.clear();

    bool stillThere = false;
    // ASSERT_TRUE inside a lambda returns from the lambda, not from the test, so the checks after
    // the tick still run if the request is refused.
    a->GetComponent<Probe>()->onUpdate = [&](Probe&) { ASSERT_TRUE(SceneManager::LoadScene("Second")); };
    // LateUpdate comes after the Update that asked for the load, so a live reference here shows
    // that the request did not tear the scene down on the spot.
    a->GetComponent<Probe>()->onLateUpdate = [&](Probe&) { stillThere = static_cast<bool>(a); };
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(stillThere) << "the load waits for the end of the frame";
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    // The old scene is taken down before the new one is built. "b" wakes and is enabled but logs
    // no Update, because it arrives after this frame's updates have run.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy",
                                             "b.Awake", "b.OnEnable"}));
    // An unknown name and an index past the two listed scenes are both refused through the return
    // value.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
}

TEST(Scenes, FindObjectOfTypeSkipsInactiveAndKeepsCreationOrder) {
    Engine engine;
    auto* p1 = GameObject::Create("one")->AddComponent<Probe>();
    auto* p2 = GameObject::Create("two")->AddComponent<Probe>();
    auto* p3 = GameObject::Create("three")->AddComponent<Probe>();
    p1->gameObject()->SetActive(false);
    // p1 was created first, but its object is inactive, so the first match moves on to p2.
    EXPECT_EQ(FindObjectOfType<Probe>(), p2);
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{p2, p3}));

    // Answers follow components coming and going between queries, in frames and outside them.
    p1->gameObject()->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Probe>(), p1);
    auto* p4 = GameObject::Create("four")->AddComponent<Probe>();
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{p1, p2, p3, p4}));
    // One object is destroyed and another created in the middle of a frame, so the query after the
    // tick has to reflect both a removal and an addition.
    p2->onUpdate = [&](Probe&) {
        Destroy(p1->gameObject());
        GameObject::Create("five")->AddComponent<Probe>();
    };
    engine.Tick(1.0f / 60.0f);
    // The callback uses p1, whose object is gone once the tick ends, so it must not run in a later
    // frame.
    p2->onUpdate = nullptr;
    auto* p5 = GameObject::Find("five")->GetComponent<Probe>();
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{p2, p3, p4, p5}));
    // This removes the component alone, outside a frame. The object "three" stays, yet the next
    // query must already leave p3 out.
    DestroyImmediate(p3);
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{p2, p4, p5}));
}

// A small family of component classes for lookups by base and by exact class.
struct Shape : Component {
    SR_COMPONENT(Shape)
};
struct Round : Shape {
    SR_COMPONENT(Round)
};
// Each N makes a distinct component class, so a single template yields as many classes as the
// lookup test needs.
template <int N>
struct Filler : Component {
    SR_COMPONENT(Filler)
};
// An interface that is not a component, behind the component part of its class.
struct Grip {
    virtual ~Grip() = default;
    // A non-zero value lets the test notice a Grip pointer that was not shifted to the right place
    // inside its Handle.
    int strength = 7;
};
struct Handle : Component, Grip {
    SR_COMPONENT(Handle)
};

// The comma fold adds the components in the order of the sequence, so Filler<0> comes first and
// Filler<79> last.
template <int... N>
void AddFillers(GameObject* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Filler<N>>(), ...);
}

TEST(Scenes, LookupsByClassStayRightAcrossManyClasses) {
    Engine engine;
    GameObject* o = GameObject::Create("o");
    // Many classes before the ones looked for, so remembered answers share table slots.
    AddFillers(o, std::make_integer_sequence<int, 80>{});
    for (int round = 0; round < 2; ++round) {  // the second round reads remembered answers
        // "Not found" is an answer that can be remembered too. Adding Round, Shape and Probe
        // further down must overturn it.
        EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
        // 80 fillers and the transform make 81.
        EXPECT_EQ(o->GetComponents<Component>().size(), 81u);  // with the transform
    }
    auto* round = o->AddComponent<Round>();
    auto* shape = o->AddComponent<Shape>();
    auto* probe = o->AddComponent<Probe>();
    for (int pass = 0; pass < 2; ++pass) {
        // Both components match Shape. The Round was added first, so it is the single answer and
        // leads the list below.
        EXPECT_EQ(o->GetComponent<Shape>(), round);  // a Round is a Shape
        EXPECT_EQ(o->GetComponent<Round>(), round);
        EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{round, shape}));
        EXPECT_EQ(o->GetComponent<Probe>(), probe);
        EXPECT_EQ(o->GetComponent<Filler<79>>(), o->GetComponents<Filler<79>>().at(0));
        EXPECT_EQ(FindObjectsOfType<Shape>(), (std::vector<Shape*>{round, shape}));
    }
    // Remembered answers for an interface lie at an offset inside each object.
    auto* h1 = o->AddComponent<Handle>();
    auto* h2 = GameObject::Create("other")->AddComponent<Handle>();
    for (int pass = 0; pass < 2; ++pass) {
        // static_cast moves the pointer from the Handle to its Grip part, so the lookup has to
        // return that shifted address and not the address of the component.
        EXPECT_EQ(o->GetComponent<Grip>(), static_cast<Grip*>(h1));
        EXPECT_EQ(h2->gameObject()->GetComponent<Grip>(), static_cast<Grip*>(h2));
        EXPECT_EQ(h2->gameObject()->GetComponent<Grip>()->strength, 7);
        EXPECT_EQ(h2->gameObject()->GetComponent<Shape>(), nullptr);
    }
}

TEST(Scenes, TypeQueriesSeeOnlyTheCurrentEngine) {
    {
        // The inner block destroys this engine before the next is constructed, so an answer
        // remembered for Probe here would point at a dead object.
        Engine first;
        GameObject::Create("old")->AddComponent<Probe>();
        EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    }
    Engine second;  // may reuse the first one's memory
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    auto* p = GameObject::Create("new")->AddComponent<Probe>();
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{p}));
}

TEST(Refs, ReadNoneAfterDestroyAndWorkWithComponents) {
    Engine engine;
    GameObject* o = GameObject::Create("o");
    auto* p = o->AddComponent<Probe>();
    Ref<GameObject> ro = o;
    Ref<Probe> rp = p;
    // A reference to a derived component converts to one of its base, and both must empty when the
    // component is destroyed.
    Ref<Component> rc = rp;
    EXPECT_TRUE(ro && rp && rc);
    // Destroying the component empties rp and rc but leaves ro alone, since the object itself
    // still lives.
    DestroyImmediate(p);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(ro);
    DestroyImmediate(o);
    EXPECT_FALSE(ro);
    EXPECT_EQ(ro.get(), nullptr);
}

TEST(Transforms, WorldAndLocalThroughParents) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->setPosition({10, 0, 1});
    parent->transform()->setRotation(90);
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (10, 0), giving (10, 2). The depth is the parent's 1 plus 0.
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(child->transform()->position().z, 1, 1e-5);
    EXPECT_NEAR(child->transform()->rotation(), 90, 1e-5);
    child->transform()->setPosition({0, 0, 0});
    // Going back from world to local undoes the same steps in reverse: (0, 0) less (10, 0) is
    // (-10, 0), turned by -90 degrees is (0, 10), and divided by 2 is (0, 5).
    EXPECT_NEAR(child->transform()->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().y, 5, 1e-5);
    // Reparenting keeps the world pose.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform()->rotation(), 90, 1e-5);
    // With no parent left to supply the factor of 2, the local scale has to take it over for the
    // world pose to stay the same.
    EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-5);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(Transforms, CachedWorldPosesFollowEveryKindOfChange) {
    // A chain root -> mid -> leaf, read after each change to a different link: a stale cache
    // anywhere would show the old pose.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* other = GameObject::Create("other");
    mid->transform()->setLocalPosition({1, 0, 0});
    leaf->transform()->setLocalPosition({1, 0, 0});
    Transform* t = leaf->transform();
    // Reading the pose here also refreshes the caches along the chain, so each later change starts
    // from filled caches that it has to invalidate.
    auto expect = [&](float x, float y, float rotation, const char* after) {
        EXPECT_NEAR(t->position().x, x, 1e-4f) << after;
        EXPECT_NEAR(t->position().y, y, 1e-4f) << after;
        EXPECT_NEAR(t->rotation(), rotation, 1e-4f) << after;
    };
    expect(2, 0, 0, "building");
    root->transform()->setPosition({5, 0, 0});
    expect(7, 0, 0, "moving the root");
    mid->transform()->setLocalRotation(90);
    // The middle sits at (6, 0). Its turn swings the leaf's offset from (1, 0) to (0, 1), so the
    // leaf lands on (6, 1).
    expect(6, 1, 90, "turning the middle");
    root->transform()->Rotate(-90);
    // The root's turn puts the middle at (5, -1) and cancels its 90 degrees, so the leaf lies one
    // unit to the right at (6, -1).
    expect(6, -1, 0, "turning the root");
    root->transform()->setLocalScale({2, 2, 1});
    // Both offsets double: the middle goes to (5, -2) and the leaf two units further right, to (7,
    // -2).
    expect(7, -2, 0, "scaling the root");
    other->transform()->setPosition({0, 10, 0});
    // Passing false keeps the local pose instead of the world pose. The middle's (1, 0) and 90
    // degrees now count from (0, 10), so it sits at (1, 10) with the leaf one unit above.
    mid->transform()->SetParent(other->transform(), false);
    expect(1, 11, 90, "moving the middle under another parent");
    mid->transform()->SetParent(nullptr, false);
    expect(1, 1, 90, "detaching the middle");
    // Fields written from data (a template copy, a loaded scene) count as changes too.
    nlohmann::json data = {{"position", {3, 0, 0}}, {"euler", {0, 0, 0}}, {"scale", {1, 1, 1}}};
    JsonFieldReader reader(data, "test");
    // The reader fills the fields through Fields, without going through the setters used so far,
    // so this path needs its own invalidation. The middle then stands at (3, 0) unturned, and the
    // leaf at (4, 0).
    mid->transform()->Fields(reader);
    ASSERT_EQ(reader.errors(), 0);
    expect(4, 0, 0, "loading the middle's fields");
}

TEST(Transforms, MovingTheRootReachesEveryPartOfWideAndDeepTrees) {
    // Wider and deeper than the marking walk keeps room for: every transform, read fresh before
    // the move, must show the new pose after it.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    std::vector<Transform*> leaves;
    for (int i = 0; i < 40; ++i) {
        GameObject* arm = GameObject::Create("arm", root->transform());
        arm->transform()->setLocalPosition({float(i), 0, 0});
        GameObject* hand = GameObject::Create("hand", arm->transform());
        hand->transform()->setLocalPosition({0, 1, 0});
        leaves.push_back(hand->transform());
    }
    // A single chain of 50 links, each half a unit above the one before, so its tip ends 25 units
    // above the root.
    Transform* tip = root->transform();
    for (int i = 0; i < 50; ++i) {
        tip = GameObject::Create("link", tip)->transform();
        tip->setLocalPosition({0, 0.5f, 0});
    }
    leaves.push_back(tip);
    // A pose that was never read would be computed fresh after the move and hide a missed mark, so
    // each leaf is read first.
    for (Transform* t : leaves) (void)t->position();  // all fresh
    root->transform()->setPosition({100, 0, 0});
    for (int i = 0; i < 40; ++i) {
        // Arm i is i units along x and its hand one unit up, so hand 7, for example, must read
        // (107, 1).
        EXPECT_NEAR(leaves[size_t(i)]->position().x, 100.0f + float(i), 1e-4f) << i;
        EXPECT_NEAR(leaves[size_t(i)]->position().y, 1, 1e-4f) << i;
    }
    EXPECT_NEAR(tip->position().x, 100, 1e-4f);
    EXPECT_NEAR(tip->position().y, 25, 1e-3f);
}

TEST(Objects, StructureVersionMovesWithEveryChangeOfShapeAndOnlyThen) {
    // The interface keeps what its tree walks found for as long as this count stands still:
    // a change of shape it misses leaves a stale list; a move it counts costs a walk.
    Engine engine;
    Time::setFixedDeltaTime(1.0f);  // no physics steps in the frame below
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    Probe* probe = a->AddComponent<Probe>();
    GameObject* c = nullptr;
    // The steps run in order and build on each other: "disabling it again" counts nothing because
    // the step before already disabled it, and b must be detached before it is destroyed by
    // itself. Moving a step can change what the others should report.
    const struct {
        const char* what;
        bool counts;
        std::function<void()> act;
    } steps[] = {
        {"adding a component", true, [&] { b->AddComponent<Probe>(); }},
        {"disabling a component", true, [&] { probe->setEnabled(false); }},
        {"disabling it again", false, [&] { probe->setEnabled(false); }},
        {"enabling it", true, [&] { probe->setEnabled(true); }},
        {"switching an object off", true, [&] { a->SetActive(false); }},
        {"switching it off again", false, [&] { a->SetActive(false); }},
        {"switching it on", true, [&] { a->SetActive(true); }},
        {"making a child", true, [&] { c = GameObject::Create("c", a->transform()); }},
        {"moving a child under another parent", true, [&] { b->transform()->SetParent(a->transform()); }},
        {"putting a child first", true, [&] { b->transform()->SetAsFirstSibling(); }},
        {"putting a child last", true, [&] { b->transform()->SetAsLastSibling(); }},
        {"detaching a child", true, [&] { b->transform()->SetParent(nullptr); }},
        {"moving, turning and scaling", false,
         [&] {
             a->transform()->setPosition({1, 2, 0});
             a->transform()->Rotate(30);
             a->transform()->setLocalScale({2, 2, 1});
         }},
        {"renaming, tagging and layering", false,
         [&] {
             a->setName("renamed");
             a->setTag("Player");
             a->setLayer(3);
         }},
        {"destroying a component", true, [&] { DestroyImmediate(b->GetComponent<Probe>()); }},
        {"destroying an object", true, [&] { DestroyImmediate(b); }},
    };
    for (const auto& step : steps) {
        unsigned before = GameObject::structureVersion();
        step.act();
        // The test compares for inequality, so a step may raise the count by more than one.
        EXPECT_EQ(GameObject::structureVersion() != before, step.counts) << step.what;
    }
    // Inside a frame a destroyed object only goes at the frame's end, but walks skip it at once.
    unsigned before = 0, marked = 0;
    // The probe's component and object were both switched back on by the steps above, so this
    // callback runs. If it did not, both numbers would stay 0 and the check below would fail.
    probe->onUpdate = [&](Probe&) {
        before = GameObject::structureVersion();
        Destroy(c);
        marked = GameObject::structureVersion();
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_NE(marked, before) << "marking an object for destruction";
}

TEST(Events, SubscribersAddedOrRemovedWhileRaising) {
    Event<int> e;
    std::vector<std::string> log;
    // Captured by reference, because the first callback is subscribed before the second one has
    // its id.
    uint32_t second = 0;
    e.Subscribe([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);
        e.Subscribe([&](int w) { log.push_back("late " + std::to_string(w)); });
    });
    second = e.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
    // The first callback withdraws the second before its turn, so "second 1" never appears. The
    // "late" callback it adds waits for the next Invoke.
    e.Invoke(1);
    // One "late" callback exists when this call starts, so "late 2" appears once. The other one,
    // added during this call, is not reached.
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    Event<> empty;
    empty.Invoke();  // no subscriber: nothing happens
}

TEST(Events, ScopedSubscriptionOutlivesOrDiesBeforeTheEvent) {
    int calls = 0;
    // Declared outside the event's block so that it outlives the event.
    Event<>::Subscription keep;
    {
        Event<> e;
        {
            auto s = e.SubscribeScoped([&] { ++calls; });
            e.Invoke();
        }
        // s has left its scope and withdrawn its callback, so this call counts nothing and calls
        // stays at 1.
        e.Invoke();
        keep = e.SubscribeScoped([&] { ++calls; });
    }
    keep.Reset();  // the event is gone: withdrawing is a no-op
    EXPECT_EQ(calls, 1);
}

TEST(RandomGen, RangesAndReseeding) {
    Random::InitState(42);
    float a = Random::Range(0.0f, 1.0f);
    int ia = Random::Range(0, 10);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0, 10), ia);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // For integers the upper bound is left out, so the values are 3, 4 and 5. The float form
        // below may return its upper bound.
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds would leave an empty integer range, and the call returns the bound itself.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Layers, NamedTableAndMasks) {
    // The name table is shared state, so it is reset before and after to keep layer 8's name from
    // reaching other tests.
    LayerMask::ResetToDefaults();
    LayerMask::SetLayerName(8, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // "Default" is layer 0 and gives bit 1, "Player" is layer 8 and gives 256, so the mask is 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Player"}), 1 | (1 << 8));
    LayerMask::ResetToDefaults();
}

}  // namespace
