#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "game/weapons/Sword.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Stickman;

constexpr int kSwordIndex = 2;

// Two fighters with swords on flat ground, their sticks scripted: walk at the other, and once
// within reach swing the blade in circles towards them, using the super hit whenever it is
// ready. They hurt each other until one dies; the report lists every hit.
class SwordDuelScenario : public WeaponTest {
  protected:
    struct Hit {
        float time;
        std::string victim;
        float damage;
        float healthAfter;
    };

    void SetUp() override {
        WeaponTest::SetUp();
        engine::Physics2D::setGravity(savedGravity);
        MyGame::Managers::GameDataManager::Instance();
        MyGame::SandboxScene::MakeGround(0, 60);
        left = Spawn(-4, "Player");
        right = Spawn(4, "Enemy");
    }

    Stickman* Spawn(float x, const char* tag) {
        auto* s = MyGame::SandboxScene::SpawnFighter(1, x, 0, tag)->GetComponent<Stickman>();
        s->weaponIndex = kSwordIndex;
        s->Damaged.Subscribe([this, tag](Stickman* who, float damage) {
            hits.push_back({engine::Time::time(), tag, damage, who->CurrentHealth()});
        });
        s->Died.Subscribe([this](Stickman* who) { dead = who; });
        return s;
    }

    // One fighter's stick for this frame; `phase` keeps the two swings out of step.
    static void Drive(Stickman* self, const Stickman* other, float t, float phase) {
        const float dx = other->transform()->position().x - self->transform()->position().x;
        const float dir = dx >= 0 ? 1.0f : -1.0f;
        if (std::fabs(dx) > 3.2f) {
            self->hAxis = dir;
            self->vAxis = 0.2f;
            return;
        }
        const float a = t * 5.0f + phase;
        self->hAxis = dir * (0.55f + 0.45f * std::cos(a));
        self->vAxis = 0.45f * std::sin(a);
        self->UseSuperHit();  // refused until reloaded
    }

    Stickman* left = nullptr;
    Stickman* right = nullptr;
    Stickman* dead = nullptr;
    std::vector<Hit> hits;
};

TEST_F(SwordDuelScenario, SwordFightersHurtEachOtherUntilOneDies) {
    constexpr int kLimit = 90 * 60;
    int frame = 0;
    for (; frame < kLimit && !dead; ++frame) {
        const float t = frame / 60.0f;
        if (left->IsAlive()) Drive(left, right, t, 0);
        if (right->IsAlive()) Drive(right, left, t, 1.7f);
        Frames(1);
    }

    std::string report =
        "sword duel: " + std::to_string(hits.size()) + " hits in " + std::to_string(frame / 60.0f) + " s\n";
    float toLeft = 0, toRight = 0;
    for (const Hit& h : hits) {
        char line[96];
        std::snprintf(line, sizeof line, "  %6.2f s  %-6s -%4.1f  -> %5.1f\n", h.time, h.victim.c_str(),
                      h.damage, h.healthAfter);
        report += line;
        (h.victim == "Player" ? toLeft : toRight) += h.damage;
    }
    std::printf("%s", report.c_str());
    RecordProperty("report", report);

    ASSERT_NE(dead, nullptr) << report;
    EXPECT_FLOAT_EQ(dead->CurrentHealth(), 0);
    EXPECT_GT(toLeft, 0) << "both sides landed hits\n" << report;
    EXPECT_GT(toRight, 0) << report;
    const float sword =
        engine::Templates::Get(MyGame::WeaponTemplates::Sword)->GetComponent<MyGame::Weapon>()->Damage;
    for (const Hit& h : hits)
        EXPECT_TRUE(h.damage == sword || h.damage == sword * 2) << "a plain or a super hit, got " << h.damage;
    // The hit-timer rule: one sword never lands two hits closer than its wait.
    for (const char* victim : {"Player", "Enemy"}) {
        float last = -10;
        for (const Hit& h : hits) {
            if (h.victim != victim) continue;
            EXPECT_GE(h.time - last, 0.4f - 1e-3f) << victim << " at " << h.time;
            last = h.time;
        }
    }
}

}  // namespace
}  // namespace weapons_test
