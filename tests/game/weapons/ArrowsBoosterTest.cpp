/*
 * Fires the arrow booster over real fighters and ground, and checks whom the volley hurts, where
 * stray arrows end up and when everything has removed itself. The fixture sets up gravity, a
 * camera and the ground; UseBooster then makes a booster from its registered template, and the
 * tests follow it by letting game time pass and counting the boosters and arrows still alive. The
 * checks depend on that timing, so changing the volley's length or the arrows' lifetime means
 * revisiting the waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "game/weapons/ArrowsBooster.h"
#include "game/weapons/BoosterArrow.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::ArrowsBooster;
using MyGame::BoosterArrow;
using MyGame::Stickman;

// Real fighters standing on real ground under gravity, a match camera, and the booster made
// the way the match logic makes it: at the camera, as its child.
class ArrowsBoosterTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Set after the base SetUp so that this gravity is the one in force; the fighters need it
        // to stand and the arrows to come down.
        engine::Physics2D::setGravity(savedGravity);
        ArrowsBooster::RegisterTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 3, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 6;
        MyGame::SandboxScene::MakeGround(0, 60);
    }

    // Returns null when the spawn fails, so callers assert the result before using it.
    Stickman* Fighter(const char* tag, float x) {
        GameObject* o = MyGame::SandboxScene::SpawnFighter(0, x, 0, tag);
        return o ? o->GetComponent<Stickman>() : nullptr;
    }

    // Takes x and y from the camera but z from the template. With the camera at (0, 3, -10) the
    // booster starts at (0, 3) and keeps its own depth instead of sitting at -10.
    ArrowsBooster* UseBooster() {
        GameObject* tpl = engine::Templates::Get(ArrowsBooster::TemplateName);
        const engine::Vector3 at = camera->transform()->position();
        GameObject* o = engine::Instantiate(tpl, {at.x, at.y, tpl->transform()->position().z},
                                            tpl->transform()->rotation());
        o->transform()->SetParent(camera->transform(), true);
        return o->GetComponent<ArrowsBooster>();
    }

    static size_t Arrows() { return engine::FindObjectsOfType<BoosterArrow>().size(); }
    static size_t Boosters() { return engine::FindObjectsOfType<ArrowsBooster>().size(); }

    engine::Camera* camera = nullptr;
};

TEST_F(ArrowsBoosterTest, VolleyHurtsTheOpponentsInViewAndSparesThePlayers) {
    Stickman* left = Fighter("Enemy", -5);
    Stickman* right = Fighter("Enemy", 4);
    // This local hides the fixture member of the same name, which WhooshFollowsTheSoundSetting
    // uses for the sound setting.
    Stickman* player = Fighter("Player", 0.5f);
    Stickman* far = Fighter("Enemy", 40);  // outside the view
    ASSERT_TRUE(left && right && player && far);
    Frames(30);  // stand up
    for (Stickman* s : {left, right, player, far}) ASSERT_FLOAT_EQ(s->CurrentHealth(), s->MaxHealth);

    ArrowsBooster* booster = UseBooster();
    // Read now because the booster destroys itself within the next two seconds, after which the
    // pointer must not be used.
    const int volley = booster->arrows;
    EXPECT_GE(volley, 12);
    Seconds(0.5f);
    EXPECT_GT(Arrows(), 0u) << "the volley starts at once";
    EXPECT_EQ(Boosters(), 1u);
    Seconds(1.5f);
    EXPECT_EQ(Boosters(), 0u) << "the booster is gone once the last arrow is away";

    Seconds(1.0f);
    EXPECT_LT(left->CurrentHealth(), left->MaxHealth);
    EXPECT_LT(right->CurrentHealth(), right->MaxHealth);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), player->MaxHealth) << "arrows pass through the players";
    EXPECT_FLOAT_EQ(far->CurrentHealth(), far->MaxHealth) << "only opponents in view are aimed at";

    // The waits add up: arrows are in the air at 0.5 s, the booster is gone at 2 s, damage is
    // checked at 3 s and the last arrow has to be gone by 9 s.
    Seconds(6.0f);
    EXPECT_EQ(Arrows(), 0u) << "every arrow removes itself";
}

TEST_F(ArrowsBoosterTest, WithNoOpponentTheArrowsStickInTheGroundThenFade) {
    Stickman* dead = Fighter("Enemy", 2);
    ASSERT_TRUE(dead);
    Frames(10);
    // One hit worth the full health kills at once, so the fighter is still in the scene but no
    // longer counts as an opponent.
    dead->Hit(dead->MaxHealth);  // a dead opponent is no target
    Frames(5);
    UseBooster();
    // Late enough for the volley to be out and landing, early enough that the stuck arrows have
    // not yet faded. At 6.2 s, after the second wait, none may be left.
    Seconds(2.2f);

    std::vector<BoosterArrow*> arrows = engine::FindObjectsOfType<BoosterArrow>();
    ASSERT_FALSE(arrows.empty());
    int stuck = 0;
    for (BoosterArrow* a : arrows) {
        // Arrows in another state are passed over here; the share that must be stuck is checked
        // after the loop.
        if (a->state() != BoosterArrow::State::Stuck) continue;
        ++stuck;
        const auto* rb = a->GetComponent<Rigidbody2D>();
        EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
        EXPECT_LT(rb->position().y, 0.6f) << "stuck where the ground is";
        EXPECT_GT(rb->position().y, -0.6f);
        EXPECT_FALSE(a->GetComponent<engine::Collider2D>()->enabled()) << "a stuck arrow trips nobody";
    }
    // Integer division rounds down, so 13 arrows would need 6 stuck ones.
    EXPECT_GE(stuck, static_cast<int>(arrows.size()) / 2) << "most land in the open ground";

    Seconds(4.0f);
    EXPECT_EQ(Arrows(), 0u);
}

TEST_F(ArrowsBoosterTest, WhooshFollowsTheSoundSetting) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        player->Sound = sound;
        ArrowsBooster* booster = UseBooster();
        Frames(1);
        auto* source = booster->GetComponent<engine::AudioSource>();
        EXPECT_EQ(booster->launched(), 1);
        EXPECT_EQ(source->isPlaying(), sound);
        // Lets this booster finish and remove itself before the next pass makes its own.
        Seconds(2);
    }
}

}  // namespace
}  // namespace weapons_test
