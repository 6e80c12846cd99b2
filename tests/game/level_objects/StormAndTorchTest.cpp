// The storm's flash and gust timing, reduced flashing, and the torch's burn cycle.
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/PlayerDataManager.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/Thunder.h"
#include "game/level_objects/Torch.h"

namespace level_objects_test {
namespace {

using MyGame::Objects::Thunder;
using MyGame::Objects::Torch;

// Finds or registers the flash. It carries a ShapeRenderer because the tests read the drawn alpha
// from the spawned copy.
GameObject* FlashTemplate() {
    if (GameObject* t = engine::Templates::Find("TestFlash")) return t;
    return engine::Templates::Register("TestFlash", [](GameObject& root) {
        root.setName("Flash");
        root.AddComponent<engine::ShapeRenderer>()->size = {40, 30};
    });
}

class StormTest : public LevelObjectsTest {
  protected:
    // Builds a storm with one interval for both flashes and gusts, so the same bounds fit both
    // lists. The fields are set before any frame runs, and the particle system stands in the same
    // object because Run reads the rain's sideways force from it.
    Thunder* Storm(float interval, float length) {
        GameObject* o = GameObject::Create("Storm");
        o->AddComponent<engine::ParticleSystem>();
        auto* t = o->AddComponent<Thunder>();
        t->lightningInterval = interval;
        t->windInterval = interval;
        t->lightningLength = length;
        t->gustLength = 0.5f;
        t->lightningPrefab = FlashTemplate();
        return t;
    }
    // Seconds at which flashes (and gusts) started, over `seconds` of play.
    void Run(Thunder* t, float seconds, std::vector<float>& flashes, std::vector<float>& gusts) {
        // Watches the storm from outside, one frame at a time. A flash start is a change in
        // flashCount; a gust is recognised by the rain's force being exactly -windForce, and just
        // the first frame of such a stretch is recorded. Times are frame numbers divided by 60.
        int lastFlashes = t->flashCount;
        const auto* rain = t->GetComponent<engine::ParticleSystem>();
        bool gusting = false;
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            if (t->flashCount != lastFlashes) flashes.push_back(f / 60.0f);
            lastFlashes = t->flashCount;
            const bool now = rain->forceOverLifetimeX == -t->windForce;
            if (now && !gusting) gusts.push_back(f / 60.0f);
            gusting = now;
        }
    }
};

TEST_F(StormTest, FlashesAndGustsComeThreeQuartersToFiveQuartersOfTheirIntervalApart) {
    Thunder* t = Storm(5, 0.4f);
    std::vector<float> flashes, gusts;
    Run(t, 60, flashes, gusts);
    // At the longest gap of 6.25 seconds, 60 seconds still hold nine starts (9 x 6.25 = 56.25).
    // These checks also make the later call to gusts.back() valid.
    ASSERT_GE(flashes.size(), 9u);
    ASSERT_GE(gusts.size(), 9u);
    for (const auto* list : {&flashes, &gusts}) {
        float previous = 0;
        for (float at : *list) {
            // The bounds are 5 x 0.75 = 3.75 and 5 x 1.25 = 6.25 seconds, with a frame or two of
            // slack because starts are seen at whole frames. With previous starting at zero, the
            // wait before the first one is checked too.
            EXPECT_GE(at - previous, 3.75f - 1.0f / 60);
            EXPECT_LE(at - previous, 6.25f + 2.0f / 60);
            previous = at;
        }
    }
    EXPECT_FALSE(t->flash) << "a flash is gone once its length is over";
    // A gust lasts half a second, so one that began after 59.5 is still blowing at the end of the
    // minute. The calm force of -1 is expected just when the last gust began earlier than that.
    EXPECT_EQ(t->GetComponent<engine::ParticleSystem>()->forceOverLifetimeX == -1.0f, !(gusts.back() > 59.5f))
        << "a finished gust gives the rain its calm drift back";
}

TEST_F(StormTest, AFlashLongerThanASecondFadesBelowZeroAndANewFlashReplacesTheOld) {
    // With an interval of 100 the storm's own first flash is at least 75 seconds away, so the
    // flashes here are the ones forced by setting nextFlashTime to zero.
    Thunder* t = Storm(100, 1.5f);
    Frames(1);
    t->nextFlashTime = 0;
    Frames(1);
    ASSERT_TRUE(t->flash);
    engine::Ref<GameObject> first = t->flash;
    // About 1.17 seconds: past the point where alpha reaches zero, yet short of the 1.5 second
    // length, so the flash still exists.
    Frames(70);
    EXPECT_LT(t->flashAlpha, 0) << "alpha runs out before the length does";
    EXPECT_EQ(first->GetComponent<engine::ShapeRenderer>()->alpha(), 0) << "drawn clamped";
    t->nextFlashTime = 0;  // the next flash comes while this one still runs
    Frames(1);
    EXPECT_FALSE(first) << "the replaced flash does not hang on over the view";
    EXPECT_TRUE(t->flash);
    EXPECT_EQ(t->flashCount, 2);
    EXPECT_GT(t->flashAlpha, 0.9f) << "the new flash starts bright";
}

TEST_F(StormTest, ReducedFlashingDimsTheFlashAndAllowsNoMoreThanThreeInAnySecond) {
    auto* settings = MyGame::Managers::PlayerDataManager::Instance();
    for (bool reduce : {false, true}) {
        settings->ReduceFlashing = reduce;
        Thunder* t = Storm(0.1f, 0.1f);  // a wild storm: about ten flashes a second
        std::vector<float> flashes, gusts;
        float brightest = 0;
        for (int f = 0; f < 300; ++f) {
            Frames(1);
            if (t->flash)
                brightest = std::max(brightest, t->flash->GetComponent<engine::ShapeRenderer>()->alpha());
            // Keeps one entry per flash. Growing the list to flashCount fills just the new places
            // with the current time and leaves the earlier times alone.
            if (f == 0 || t->flashCount != static_cast<int>(flashes.size()))
                flashes.resize(t->flashCount, f / 60.0f);
        }
        int worst = 0;
        for (size_t i = 0; i < flashes.size(); ++i) {
            int inSecond = 0;
            // Counts the flashes that start less than a second after flash i, itself included. The
            // times are in ascending order, so the loop can stop at the first one outside, and
            // starting a window at each flash is enough to find the busiest second.
            for (size_t j = i; j < flashes.size() && flashes[j] < flashes[i] + 1.0f; ++j) ++inSecond;
            worst = std::max(worst, inSecond);
        }
        if (reduce) {
            EXPECT_LE(worst, 3);
            EXPECT_GE(worst, 2) << "the storm still flashes";
            EXPECT_LE(brightest, Thunder::DimmedAlpha + 1e-4f);
        } else {
            EXPECT_GT(worst, 3) << "without the setting the storm keeps its own pace";
            EXPECT_GT(brightest, 0.9f);
        }
        engine::Destroy(t->gameObject());
        Frames(1);
    }
    // The settings object is a shared instance, so the flag is put back for whatever runs next.
    settings->ReduceFlashing = false;
}

class TorchTest : public LevelObjectsTest {
  protected:
    // Builds a torch that burns for 2 seconds and pauses for 3, a cycle of 5. The damage box is a
    // separate child that starts inactive, and the tests read its active state to tell whether the
    // torch hurts.
    Torch* MakeTorch(float delay) {
        GameObject* o = GameObject::Create("Torch");
        GameObject* flame = GameObject::Create("Flame", o->transform());
        flame->setTag("Fire");
        flame->AddComponent<engine::ParticleSystem>();
        GameObject* hurt = Box("Damage", {0, 1}, {0.5f, 1}, engine::RigidbodyType2D::Static, true);
        hurt->transform()->SetParent(o->transform());
        hurt->SetActive(false);
        auto* t = o->AddComponent<Torch>();
        t->activeTime = 2;
        t->pauseTime = 3;
        t->delayBeforeEnablingCollider = delay;
        t->DamageCollider = hurt->GetComponent<engine::BoxCollider2D>();
        return t;
    }
};

TEST_F(TorchTest, ABurnAndPauseCycleWithTheDamageFollowingTheFlameAfterItsDelay) {
    // Lit at 0, the flame goes out at 2 and is lit again at 5, so 5.5 falls in the second burn.
    // With a delay of 2.5 the damage comes on half a second after the flame went out, hence off at
    // 2.2 and on at 2.7.
    struct Case {
        float delay;
        float at;  // seconds after lighting
        bool burning, damage;
    } cases[] = {
        {0.5f, 0.3f, true, false},                               // lit, damage not yet on
        {0.5f, 1.0f, true, true},   {0.5f, 3.0f, false, false},  // out
        {0.5f, 5.5f, true, true},                                // lit again after the pause
        {2.5f, 2.2f, false, false},                              // the flame is out before the delay ends...
        {2.5f, 2.7f, false, true},                               // ...and the damage comes on while it is out
    };
    for (const Case& c : cases) {
        Torch* t = MakeTorch(c.delay);
        // One frame passes before lighting, to show that the torch stays out by itself. The case
        // time is counted from Activate, so 1.0 means 60 frames after it.
        Frames(1);
        EXPECT_FALSE(t->active) << "not self-active: waits for its button";
        EXPECT_FALSE(t->particles->isEmitting());
        t->Activate();
        Frames(static_cast<int>(c.at * 60));
        EXPECT_EQ(t->active, c.burning) << c.delay << " at " << c.at;
        EXPECT_EQ(t->particles->isEmitting(), c.burning) << c.delay << " at " << c.at;
        EXPECT_EQ(t->DamageCollider->gameObject()->activeSelf(), c.damage) << c.delay << " at " << c.at;
        engine::Destroy(t->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace level_objects_test
