// A pooled effect made ahead (pool prewarming) takes its storage when it is copied, so its
// first use in a fight allocates nothing: it wakes, plays and goes back to the pool.
#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/fighter/BloodEffect.h"

using namespace engine;

namespace {

TEST(PrewarmedEffect, AFirstUseWakesAndPlaysWithoutTheHeap) {
    Engine engine;
    SceneManager::SetBuildList({{"A", [](Scene&) {}}});
    engine.LoadSceneNow(0);
    GameObject* tpl = Templates::Register("SteadySplash", [](GameObject& root) {
        root.AddComponent<MyGame::BloodEffect>()->lifetime = 0.2f;
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->maxParticles = 400;
        ps->rateOverTime = 600;
        GameObject* drops = GameObject::Create("drops");
        drops->transform()->SetParent(root.transform(), false);
        drops->AddComponent<ParticleSystem>()->maxParticles = 200;
    });
    ASSERT_NE(tpl, nullptr);
    constexpr int kCopies = 4;
    ASSERT_EQ(ObjectPool::Prewarm(tpl, kCopies), kCopies);
    GameObject* part = GameObject::Create("part");  // what a splash hangs under while it plays
    part->transform()->ReserveChildren(kCopies);
    // The engine's own lists (renderers, live components, Starts that waited for their object)
    // grow to a fight's size first, with copies that are not the pool's, woken the same way.
    GameObject* others[2 * kCopies];
    for (GameObject*& o : others) {
        o = Instantiate(tpl, {0, 0, 0}, 0);
        o->SetActive(false);
    }
    engine.Tick(1.0f / 60);
    for (GameObject* o : others) o->SetActive(true);
    engine.Tick(1.0f / 60);
    for (GameObject* o : others) Destroy(o);
    engine.Tick(1.0f / 60);

    const long before = bench::AllocationCount();
    bench::TraceAllocations(true);
    GameObject* used[kCopies];
    for (GameObject*& o : used) o = ObjectPool::Spawn(tpl, {1, 2, 0}, 0, part->transform());
    for (int f = 0; f < 30; ++f) engine.Tick(1.0f / 60);  // they play and go back
    bench::TraceAllocations(false);
    EXPECT_EQ(bench::AllocationCount() - before, 0);

    for (GameObject* o : used) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << "back in the pool after its lifetime";
    }
    EXPECT_EQ(ObjectPool::FreeCount(), kCopies) << "the prewarmed copies were the ones used";
    // It played: spawned again, the copy emits.
    GameObject* again = ObjectPool::Spawn(tpl, {0, 0, 0}, 0);
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    EXPECT_GT(again->GetComponent<ParticleSystem>()->particleCount(), 0);
}

}  // namespace
