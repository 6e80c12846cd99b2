#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RenderSceneFixture.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using render_test::RenderScene;

namespace {

constexpr float kDt = 1.0f / 60.0f;

ParticleSystem* Quiet(ParticleSystem* ps) {
    ps->rateOverTime = 0;
    ps->startLifetime = {1, 1};
    ps->startSpeed = {0, 0};
    return ps;
}

void Step(ParticleSystem* ps, int frames) {
    for (int i = 0; i < frames; ++i) ps->Simulate(kDt);
}

}  // namespace

TEST_F(RenderScene, ParticleRateSettlesAtRateTimesLifetime) {
    auto* ps = Make<ParticleSystem>("sparks");
    ps->rateOverTime = 30;
    ps->startLifetime = {0.5f, 0.5f};
    ASSERT_TRUE(ps->isPlaying());  // playOnAwake
    Step(ps, 30);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    Step(ps, 120);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(RenderScene, BurstsFireOncePerCycleAndRespectTheCap) {
    auto* ps = Quiet(Make<ParticleSystem>("burst"));
    ps->duration = 1;
    ps->startLifetime = {0.25f, 0.25f};
    ps->bursts = {{0, 12}, {0.5f, 5}};
    Step(ps, 1);
    EXPECT_EQ(ps->particleCount(), 12);
    Step(ps, 15);  // 0.267 s: the first burst has died
    EXPECT_EQ(ps->particleCount(), 0);
    Step(ps, 15);  // 0.517 s
    EXPECT_EQ(ps->particleCount(), 5);
    Step(ps, 30);  // past 1 s: the cycle restarts with the first burst again
    EXPECT_EQ(ps->particleCount(), 12);

    ps->maxParticles = 20;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(RenderScene, NonLoopingSystemFinishesAndStopClears) {
    auto* ps = Quiet(Make<ParticleSystem>("once"));
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    Step(ps, 30);  // 0.5 s of emission
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    int emitted = ps->particleCount();
    EXPECT_NEAR(emitted, 10, 1);
    Step(ps, 61);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Step(ps, 10);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int left = ps->particleCount();
    Step(ps, 1);
    EXPECT_LE(ps->particleCount(), left);  // no new ones
    EXPECT_GT(ps->particleCount(), 0);     // old ones live on
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderScene, ParticleForcesAndSimulationSpace) {
    auto* ps = Quiet(Make<ParticleSystem>("drop", {3, 0, 0}));
    ps->simulationSpace = SimulationSpace::World;
    ps->gravityModifier = 1;
    ps->forceOverLifetimeX = 2;
    ps->startLifetime = {5, 5};
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[0].position, (Vector2{3, 0}));  // born at the object
    Step(ps, 60);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.position.x, 3 + 1, 0.05f);

    // World particles stay put when the emitter moves; local ones move with it.
    ps->gravityModifier = 0;
    ps->forceOverLifetimeX = 0;
    auto* local = Quiet(Make<ParticleSystem>("local", {3, 0, 0}));
    local->startLifetime = {5, 5};
    local->Emit(1);
    ps->Clear();
    ps->Emit(1);
    ps->transform()->setPosition({0, 0, 0});
    local->transform()->setPosition({0, 0, 0});
    ps->startSize = local->startSize = {0.5f, 0.5f};
    system->DrawFrame();
    // Draw order is creation order: `drop` (world, still at x = 3), then `local` (now at 0).
    const auto& v = backend.capturedVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0].position.x, 640 + 3 * 72 - 0.05f * 72, 0.5f);
    EXPECT_NEAR(v[6].position.x, 640 - 0.05f * 72, 0.5f);
}

TEST_F(RenderScene, ColourOverLifetimeFadesDrawnParticles) {
    auto* ps = Quiet(Make<ParticleSystem>("fade"));
    ps->useColorOverLifetime = true;
    ps->colorOverLifetimeStart = Color(1, 1, 1, 1);
    ps->colorOverLifetimeEnd = Color(1, 0, 0, 0);
    ps->Emit(1);
    system->DrawFrame();
    ASSERT_FALSE(backend.capturedVertices().empty());
    EXPECT_EQ(backend.capturedVertices()[0].color.a, 255);
    Step(ps, 45);  // three quarters of its life
    system->DrawFrame();
    ASSERT_FALSE(backend.capturedVertices().empty());
    EXPECT_NEAR(backend.capturedVertices()[0].color.a, 64, 2);
    EXPECT_NEAR(backend.capturedVertices()[0].color.g, 64, 2);
}

TEST_F(RenderScene, SameSeedGivesTheSameParticles) {
    auto make = [&](const char* name) {
        auto* ps = Make<ParticleSystem>(name);
        ps->randomSeed = 77;
        ps->startSpeed = {1, 9};
        ps->spreadAngle = 180;
        ps->Stop(true);
        ps->Play();
        return ps;
    };
    ParticleSystem* a = make("a");
    ParticleSystem* b = make("b");
    a->Awake();  // re-seed after the field change, as loading from data would
    b->Awake();
    a->Emit(5);
    b->Emit(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].velocity,
                  b->particles()[static_cast<size_t>(i)].velocity);
}

// Without a seed of its own, a system's particles follow from its name and place, not from how
// many objects were made before it: a level's torch flickers (and burns) the same in every
// match of a process and in the match's replay.
TEST_F(RenderScene, AnUnseededSystemDependsOnItsPlaceNotOnWhatWasMadeBefore) {
    auto velocities = [&](const char* name, Vector3 at, int madeBefore) {
        for (int i = 0; i < madeBefore; ++i) GameObject::Create("filler");
        auto* ps = Make<ParticleSystem>(name, at);
        ps->startSpeed = {1, 9};
        ps->spreadAngle = 180;
        ps->Awake();  // seeded where it stands, as a copy placed by Instantiate is
        ps->Emit(4);
        std::vector<Vector2> v;
        for (const Particle& p : ps->particles()) v.push_back(p.velocity);
        return v;
    };
    const auto first = velocities("Flame", {3, 1, 0}, 0);
    EXPECT_EQ(velocities("Flame", {3, 1, 0}, 50), first);
    EXPECT_NE(velocities("Flame", {-3, 1, 0}, 0), first);
    EXPECT_NE(velocities("Smoke", {3, 1, 0}, 0), first);
}

namespace {

// A floor at y = -1 across the whole world.
struct Floor : ParticleCollisionProvider {
    GameObject* object = nullptr;
    bool Cast(Vector2 from, Vector2 to, float radius, int, ParticleHit& hit) override {
        if (to.y - radius > -1) return false;
        hit.point = {to.x, -1};
        hit.normal = {0, 1};
        hit.object = object;
        return true;
    }
};

struct HitCounter : Component, ParticleCollisionListener {
    SR_COMPONENT(HitCounter)
    int hits = 0;
    void OnParticleCollision(ParticleSystem&, const ParticleHit&) override { ++hits; }
};

}  // namespace

TEST_F(RenderScene, CollisionHookNotifiesTheHitObject) {
    Floor floor;
    GameObject* ground = GameObject::Create("ground");
    auto* counter = ground->AddComponent<HitCounter>();
    floor.object = ground;
    ParticleSystem::SetCollisionProvider(&floor);

    auto* ps = Quiet(Make<ParticleSystem>("rain"));
    ps->simulationSpace = SimulationSpace::World;
    ps->gravityModifier = 1;
    ps->collisionEnabled = true;
    ps->startSize = {0.1f, 0.1f};
    ps->Emit(8);
    Step(ps, 60);
    EXPECT_EQ(counter->hits, 8);
    EXPECT_EQ(ps->particleCount(), 0);

    // Bouncing keeps the particle above the floor.
    ps->killOnCollision = false;
    ps->Emit(1);
    Step(ps, 60);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_GE(ps->particles()[0].position.y, -1.0f);
    ParticleSystem::SetCollisionProvider(nullptr);
}

namespace {

bool SameParticles(const ParticleSystem& a, const ParticleSystem& b) {
    if (a.particleCount() != b.particleCount() || a.isPlaying() != b.isPlaying()) return false;
    for (size_t i = 0; i < a.particles().size(); ++i) {
        const Particle &p = a.particles()[i], &q = b.particles()[i];
        if (std::memcmp(&p.position, &q.position, sizeof p.position) != 0 ||
            std::memcmp(&p.velocity, &q.velocity, sizeof p.velocity) != 0 || p.age != q.age ||
            p.lifetime != q.lifetime || p.size != q.size || !(p.color == q.color))
            return false;
    }
    return true;
}

}  // namespace

// An idle system (its burst spent, nothing alive) is passed by until it is played or given
// particles again. Across going idle, sleeping and waking (played again, emitted into, taken
// again as a pooled copy, its object switched off and on) it must stay, frame by frame, what a
// twin simulated every frame is.
TEST_F(RenderScene, AnIdleSystemSleepsAndWakesWithoutDrifting) {
    auto make = [&](const char* name) {
        auto* ps = Make<ParticleSystem>(name, {1, 2, 0});
        ps->randomSeed = 99;
        ps->looping = false;
        ps->duration = 0.2f;
        ps->rateOverTime = 20;
        ps->bursts = {{0, 12}, {0.1f, 4}};
        ps->startLifetime = {0.2f, 0.5f};
        ps->startSpeed = {1, 4};
        ps->spreadAngle = 160;
        ps->shapeRadius = 0.2f;
        ps->gravityModifier = 0.8f;
        ps->simulationSpace = SimulationSpace::World;
        ps->Restart();  // seeded again after the field change
        return ps;
    };
    ParticleSystem* woken = make("woken");  // moved by the engine's frames
    ParticleSystem* twin = make("twin");    // moved by hand, every frame
    twin->setEnabled(false);
    int slept = 0;
    for (int frame = 0; frame < 400; ++frame) {
        switch (frame) {
            case 60:
                woken->Play(), twin->Play();
                break;
            case 120:
                woken->Emit(5), twin->Emit(5);
                break;
            case 200:
                woken->Restart(), twin->Restart();
                break;
            case 260:
                woken->gameObject()->SetActive(false);
                twin->gameObject()->SetActive(false);
                break;
            case 270:
                woken->gameObject()->SetActive(true);
                twin->gameObject()->SetActive(true);
                woken->Stop(true), twin->Stop(true);
                woken->Play(), twin->Play();
                break;
            case 330:
                woken->Play(), twin->Play(), woken->Stop(), twin->Stop();
                break;
        }
        const float dt = frame % 5 == 2 ? 1.0f / 30 : kDt;
        engine.Tick(dt);
        if (twin->gameObject()->activeInHierarchy()) twin->Simulate(dt);
        slept += woken->frameCallsSleeping();
        ASSERT_TRUE(SameParticles(*woken, *twin)) << "frame " << frame;
    }
    EXPECT_GT(slept, 200) << "idle most of the time, and passed by";
}
