// Physics overhead: N ragdoll-like chains (14 capsule bodies, 13 limited hinges each, nested
// like a fighter template, standing on a ground box) stepped through our components and the
// engine loop, against a bare Box2D world holding a copy of the very same bodies, shapes, mass
// data and joints. Counters: ours_us (a whole engine frame with one step) and bare_us per step,
// ratio = ours / bare; physics_us / physics_ratio for our physics system alone; drift_m shows
// that both worlds stayed identical.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Box2DTwin.h"

using namespace engine;

namespace {

struct Part {
    const char* name;
    int parent;          // index into the table, -1 for the pelvis
    Vector2 position;    // world, standing pose
    Vector2 size;        // capsule width and length (vertical)
    Vector2 anchor;      // hinge anchor, world
    float lower, upper;  // hinge limits
};

// 14 parts: pelvis, spine, chest, head, two arms of two, two legs of three.
const Part kParts[] = {
    {"pelvis", -1, {0, 1.05f}, {0.3f, 0.3f}, {}, 0, 0},
    {"spine", 0, {0, 1.35f}, {0.28f, 0.35f}, {0, 1.2f}, -20, 20},
    {"chest", 1, {0, 1.65f}, {0.32f, 0.35f}, {0, 1.5f}, -20, 20},
    {"head", 2, {0, 2.0f}, {0.3f, 0.32f}, {0, 1.85f}, -40, 40},
    {"upperArmL", 2, {-0.25f, 1.55f}, {0.12f, 0.4f}, {-0.25f, 1.75f}, -160, 160},
    {"forearmL", 4, {-0.25f, 1.15f}, {0.1f, 0.4f}, {-0.25f, 1.35f}, -150, 0},
    {"upperArmR", 2, {0.25f, 1.55f}, {0.12f, 0.4f}, {0.25f, 1.75f}, -160, 160},
    {"forearmR", 6, {0.25f, 1.15f}, {0.1f, 0.4f}, {0.25f, 1.35f}, -150, 0},
    {"thighL", 0, {-0.1f, 0.7f}, {0.14f, 0.45f}, {-0.1f, 0.92f}, -90, 30},
    {"shinL", 8, {-0.1f, 0.28f}, {0.12f, 0.42f}, {-0.1f, 0.48f}, 0, 140},
    {"footL", 9, {-0.05f, 0.04f}, {0.08f, 0.22f}, {-0.1f, 0.07f}, -30, 30},
    {"thighR", 0, {0.1f, 0.7f}, {0.14f, 0.45f}, {0.1f, 0.92f}, -90, 30},
    {"shinR", 11, {0.1f, 0.28f}, {0.12f, 0.42f}, {0.1f, 0.48f}, 0, 140},
    {"footR", 12, {0.15f, 0.04f}, {0.08f, 0.22f}, {0.1f, 0.07f}, -30, 30},
};

void BuildRagdoll(float x) {
    std::vector<GameObject*> objects;
    for (const Part& p : kParts) {
        Transform* parent = p.parent >= 0 ? objects[static_cast<size_t>(p.parent)]->transform() : nullptr;
        GameObject* o = GameObject::Create(p.name, parent);
        o->transform()->setPosition({x + p.position.x, p.position.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setSleepMode(RigidbodySleepMode2D::NeverSleep);  // a fight keeps its fighters awake
        rb->setDrag(0.75f);
        rb->setAngularDrag(0.02f);
        rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        auto* cap = o->AddComponent<CapsuleCollider2D>();
        cap->setSize(p.size);
        if (p.parent >= 0) {
            auto* h = o->AddComponent<HingeJoint2D>();
            h->setAnchor(o->transform()->InverseTransformPoint({x + p.anchor.x, p.anchor.y}));
            h->setUseLimits(true);
            h->setLimits({p.lower, p.upper});
            h->setConnectedBody(objects[static_cast<size_t>(p.parent)]->GetComponent<Rigidbody2D>());
        }
        objects.push_back(o);
    }
}

// Brackets the physics system's hooks to split its time from the rest of the engine loop.
class Stopwatch final : public EngineSystem {
  public:
    using Clock = std::chrono::steady_clock;
    Stopwatch(Clock::time_point* start, double* total) : start_(start), total_(total) {}
    void FixedStep(float) override { Mark(); }
    void AfterLateUpdate() override { Mark(); }

  private:
    void Mark() {
        if (total_)
            *total_ += std::chrono::duration<double, std::micro>(Clock::now() - *start_).count();
        else
            *start_ = Clock::now();
    }
    Clock::time_point* start_;
    double* total_;
};

void BM_RagdollPile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    Stopwatch::Clock::time_point mark;
    double physics = 0;
    engine.AddSystem(std::make_unique<Stopwatch>(&mark, nullptr));
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    engine.AddSystem(std::make_unique<Stopwatch>(&mark, &physics));
    Time::setFixedDeltaTime(1.0f / 60.0f);
    {
        Engine::ActivationBatch batch;
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->setSize({400, 1});
        for (int i = 0; i < n; ++i) BuildRagdoll(static_cast<float>(i) * 1.2f - static_cast<float>(n) * 0.6f);
    }
    PhysicsWorld& world = engine.activeScene().Extension<PhysicsWorld>();
    // Every body and hinge copied in creation order, so both worlds solve in the same order.
    Box2DTwin::Options options;
    options.creationOrder = true;
    options.sleep = Box2DTwin::Options::Sleep::WorldDefault;
    options.bodySleep = true;
    options.filters = false;
    options.jointDetail = false;
    options.syncAwake = false;
    Box2DTwin bare(world, options);

    using Clock = std::chrono::steady_clock;
    double ours = 0, plain = 0;
    long steps = 0;
    physics = 0;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Tick(dt);
        auto t1 = Clock::now();
        bare.world().Step(dt, PhysicsSystem::VelocityIterations, PhysicsSystem::PositionIterations);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        plain += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++steps;
    }
    // Both worlds got the same calls, so they should still agree (a teleport or an extra
    // velocity write on our side would show here).
    state.counters["drift_m"] = bare.Drift();
    state.counters["contacts"] = static_cast<double>(world.box2d().GetContactCount());
    state.counters["bodies"] = static_cast<double>(world.rigidbodies().size());
    state.counters["ours_us"] = ours / static_cast<double>(steps);
    state.counters["bare_us"] = plain / static_cast<double>(steps);
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
    // The physics system alone (step, sync, contacts, interpolation), without the rest of the
    // frame (FixedUpdate/Update/LateUpdate over every component).
    state.counters["physics_us"] = physics / static_cast<double>(steps);
    state.counters["physics_ratio"] = plain > 0 ? physics / plain : 0;
}

}  // namespace

BENCHMARK(BM_RagdollPile)->Arg(2)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(600);

BENCHMARK_MAIN();
