// The level objects' templates from content/ with real fighters on the real loop: what hurts,
// burns, drowns, breaks, falls, presses and turns.
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core/ContentDirectory.h"
#include "game/core/ParticleCollisionCaster.h"
#include "game/fighter/Body.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/ButtonTrigger.h"
#include "game/level_objects/GravityController.h"
#include "game/level_objects/HintChainTrigger.h"
#include "game/level_objects/HintLine.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/MovingObject.h"
#include "game/level_objects/RotatingObject.h"
#include "game/level_objects/Water.h"
#include "game/weapons/WeaponTemplates.h"

namespace level_objects_test {
namespace {

using MyGame::Stickman;

// Adds the fighters, the weapons and the level object templates to the plain physics fixture.
// Every test gets one piece of ground with its top at height zero, which Fighter uses as its
// default.
class HazardScenarioTest : public LevelObjectsTest {
  protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        MyGame::ParticleCollisionCaster::Install();
        MyGame::FighterTemplate::RegisterAll();
        MyGame::WeaponTemplates::RegisterAll();
        // Torch stands for the whole directory: if it is already registered, the templates were
        // loaded before and are not read a second time.
        if (!engine::Templates::Find("Torch"))
            engine::Templates::LoadDirectory(MyGame::ContentDirectory::Get() + "/templates/level_objects");
        ground = MyGame::SandboxScene::MakeGround(0, 60);
    }
    // A template that is not found fails the test with its name and gives null instead of an
    // instance.
    GameObject* Place(const char* name, Vector2 at, float rotation = 0) {
        GameObject* tpl = engine::Templates::Find(name);
        EXPECT_NE(tpl, nullptr) << name;
        return tpl ? engine::Instantiate(tpl, {at.x, at.y, 0}, rotation) : nullptr;
    }
    // Gives null when the spawn fails or the object has no Stickman, which is why the callers
    // assert the result before they use it.
    Stickman* Fighter(float x, float groundTop = 0, const char* tag = "Enemy") {
        GameObject* o = MyGame::SandboxScene::SpawnFighter(1, x, groundTop, tag);
        return o ? o->GetComponent<Stickman>() : nullptr;
    }
    // One burning part is enough, since fire is kept on each body part and not on the fighter as a
    // whole.
    static bool Burning(Stickman* s) {
        for (MyGame::Body* b : s->gameObject()->GetComponentsInChildren<MyGame::Body>())
            if (b->burning) return true;
        return false;
    }
    GameObject* ground = nullptr;
};

TEST_F(HazardScenarioTest, EveryLevelObjectTemplateLoadsAndRunsWithoutAComplaint) {
    const char* names[] = {
        "Torch",          "Saw",      "Spikes",         "Water",          "Crate",
        "PressureButton", "Storm",    "GravityArrow",   "RopeBridge",     "RopeCutterBlade",
        "TrainingDummy",  "WindGust", "LightningFlash", "CrateSplinters", "ExplosiveBarrel"};
    // Fifteen templates stand 7 units apart, from x = -50 to -50 + 14 * 7 = 48, so that they have
    // little chance to disturb each other.
    float x = -50;
    for (const char* n : names) {
        Place(n, {x, 3});
        x += 7;
    }
    Frames(240);
    // Messages about bad template data name the file they come from, and that path contains the
    // directory's name, so one such line anywhere in the log is a failure.
    for (const std::string& line : log) EXPECT_EQ(line.find("level_objects"), std::string::npos) << line;
    EXPECT_EQ(engine::FindObjectsOfType<MyGame::Ragdoll>().size(), 1u) << "the dummy hangs";
}

TEST_F(HazardScenarioTest, ASawAndSpikesHurtAFighter) {
    struct Case {
        const char* hazard;
        Vector2 at;
    } cases[] = {{"Saw", {0.4f, 1.2f}}, {"Spikes", {0, 0}}};
    float x = -30;
    for (const Case& c : cases) {
        // Both names begin with S, so the second letter tells them apart. Over the spikes the
        // fighter starts three units up and falls onto them; beside the saw it stands on the
        // ground.
        Stickman* s = Fighter(x, c.hazard[0] == 'S' && c.hazard[1] == 'p' ? 3 : 0);
        ASSERT_TRUE(s);
        Frames(1);
        // Health is read before the hazard is placed, so that any loss afterwards is measured from
        // an unhurt fighter.
        const float health = s->CurrentHealth();
        Place(c.hazard, {x + c.at.x, c.at.y});
        Frames(120);
        EXPECT_LT(s->CurrentHealth(), health) << c.hazard;
        // The second case plays at x = 0, thirty units from the first, out of reach of the saw
        // that is still there.
        x += 30;
    }
}

TEST_F(HazardScenarioTest, ATorchSetsAFighterStandingInItsFlameOnFire) {
    Stickman* s = Fighter(0.3f);
    ASSERT_TRUE(s);
    Place("Torch", {0, 0});
    // Which frame a particle hits is not fixed by the test, so it polls for up to 240 frames, four
    // seconds, and stops as soon as the fighter burns.
    for (int f = 0; f < 240 && !Burning(s); ++f) Frames(1);
    EXPECT_TRUE(Burning(s)) << "the flame's Fire particles reach the fighter";

    // The torch is still lit during these four seconds, so the distance of about ten units is what
    // keeps this fighter from burning.
    Stickman* far = Fighter(10);
    Frames(240);
    EXPECT_FALSE(Burning(far)) << "a fighter away from the torch does not burn";
}

TEST_F(HazardScenarioTest, AFighterHeldUnderWaterDrownsAfterTwoSeconds) {
    // Water deeper than the fighter is tall, under a lid it cannot float past.
    Place("Water", {0, 2.5f});
    // The lid's underside is at 5.15 - 0.2 = 4.95, and being static it does not give way to a
    // fighter pushed up from below.
    Box("Lid", {0, 5.15f}, {20, 0.4f}, engine::RigidbodyType2D::Static);
    Stickman* s = Fighter(0);
    ASSERT_TRUE(s);
    Frames(60);
    EXPECT_TRUE(s->IsAlive()) << "a second under water is survived";
    // 60 + 150 frames make 3.5 seconds in all, well past the two-second limit, while the first
    // check at one second was well short of it.
    Frames(150);
    EXPECT_FALSE(s->IsAlive()) << "two seconds with the head under water drown";

    Stickman* dry = Fighter(20);
    Frames(200);
    EXPECT_TRUE(dry->IsAlive());
}

TEST_F(HazardScenarioTest, ACrateBreaksWhenItFallsHardAndLeavesSplinters) {
    GameObject* crate = Place("Crate", {0, 0.5f});
    GameObject* dropped = Place("Crate", {5, 8});
    // A Ref turns false when its object is destroyed, so both crates can still be asked about
    // after one has broken. The raw pointers must not be used for that.
    engine::Ref<GameObject> stays(crate), falls(dropped);
    Frames(120);
    EXPECT_TRUE(stays) << "a crate standing on the ground stays whole";
    EXPECT_FALSE(falls) << "a crate dropped from eight units breaks";
    int splinters = 0;
    // Each comparison adds 0 or 1. Exactly one object is expected because just one of the two
    // crates broke.
    for (const auto& o : eng.activeScene().objects()) splinters += o->name() == "CrateSplinters";
    EXPECT_EQ(splinters, 1);
}

TEST_F(HazardScenarioTest, ACutRopeDropsTheFighterStandingOnTheBridge) {
    // The floor's top is at -9.5, far below the bridge, so a fighter that falls through has plenty
    // of room to drop the four units asked for at the end.
    Box("Floor", {0, -10}, {40, 1}, engine::RigidbodyType2D::Static);
    ground->SetActive(false);  // the bridge spans a pit
    GameObject* bridge = Place("RopeBridge", {0, 2});
    // The bridge gets half a second to settle under its own weight before anyone is put on it.
    Frames(30);
    Stickman* s = Fighter(-1, 2.2f);
    ASSERT_TRUE(s);
    Frames(90);
    const float standing = s->stickBody->position().y;
    EXPECT_GT(standing, 1) << "the bridge holds the fighter";
    // A blade coming down on the first plank, as a level's button would send it.
    GameObject* blade = Place("RopeCutterBlade", {-3.5f, 2.8f});
    auto* drop = blade->GetComponent<MyGame::Objects::RotatingObject>();
    // The blade goes from height 2.8 down to 0.5 at the same x, and so passes the height of the
    // bridge, which was placed at 2.
    drop->endPosition = {-3.5f, 0.5f, 0};
    Frames(1);
    drop->Activate();
    Frames(150);
    EXPECT_LT(s->stickBody->position().y, standing - 4) << "cut, the bridge drops the fighter";
    (void)bridge;
}

TEST_F(HazardScenarioTest, AFighterOnAButtonStartsAMover) {
    GameObject* path = GameObject::Create("Path");
    for (float x : {20.0f, 24.0f})
        GameObject::Create("P", path->transform())->transform()->setPosition({x, 3, 0});
    GameObject* lift = Box("Lift", {20, 3}, {2, 0.3f}, engine::RigidbodyType2D::Kinematic);
    auto* mover = lift->AddComponent<MyGame::MovingObject>();
    mover->waypoints = path;
    // Speed is divided by the 60 steps a second, so 180 means 3 units a second along a path 4
    // units long.
    mover->speed = 180;
    GameObject* button = Place("PressureButton", {0, 0});
    button->GetComponent<MyGame::Objects::ButtonTrigger>()->target = lift;
    Frames(60);
    // With nobody on the button for a second, the mover must still be waiting. Only then does the
    // fighter arrive, falling from height 2 onto the pad.
    EXPECT_FALSE(mover->active);
    Stickman* s = Fighter(0, 2);
    ASSERT_TRUE(s);
    Frames(120);
    EXPECT_TRUE(button->GetComponent<MyGame::Objects::ButtonTrigger>()->activated);
    EXPECT_GT(lift->transform()->position().x, 21) << "the lift is on its way";
}

TEST_F(HazardScenarioTest, TheGravityArrowTurnsGravityAndFightersFallTheNewWay) {
    GameObject* arrow = Place("GravityArrow", {0, 6});
    Stickman* s = Fighter(0);
    ASSERT_TRUE(s);
    Frames(60);
    // The position is taken while gravity still points down, so the later shift to the right can
    // be measured against it.
    const float x = s->stickBody->position().x;
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f));
    // 60 + 300 frames are six seconds: past the first turn at five and well before a second one at
    // ten, so exactly one change has happened.
    Frames(300);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(9.81f, 0)) << "turned after five seconds";
    Frames(40);
    EXPECT_GT(s->stickBody->position().x, x + 1) << "the fighter falls to the right";
    engine::Destroy(arrow);
    // Destroy takes effect as the frame runs, and the controller puts the usual gravity back when
    // it goes.
    Frames(1);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, -9.81f)) << "gone with the arrow";
}

TEST_F(HazardScenarioTest, APlayerWalkingIntoTheZoneShowsTheHintAndTouchingItDrawsIt) {
    // Makes a hidden hint two units wide and 0.2 high, with the collider that a fighter has to
    // touch. The delay is how long it waits before it shows.
    auto hint = [&](float x, float y, float delay) {
        GameObject* o = GameObject::Create("Hint");
        o->transform()->setPosition({x, y, 0});
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::PolygonCollider2D>()->setPoints(
            {{-1, -0.1f}, {1, -0.1f}, {1, 0.1f}, {-1, 0.1f}});
        o->AddComponent<engine::LineRenderer>();
        auto* h = o->AddComponent<MyGame::Objects::HintLine>();
        h->timeToShow = delay;
        return h;
    };
    // The first hint lies across the fighter's shoulders, the second far off.
    auto* first = hint(0, 1.3f, 0.2f);
    auto* second = hint(8, 3, 0.2f);
    first->nextLine = second;
    GameObject* zone = Box("HintZone", {0, 1}, {3, 2}, engine::RigidbodyType2D::Static, true);
    zone->AddComponent<MyGame::Objects::HintChainTrigger>()->firstLine = first;
    // Half a second is longer than the 0.2 second delay, so a hint that is still hidden shows that
    // the delay does not start until someone enters the zone.
    Frames(30);
    EXPECT_EQ(first->state(), MyGame::Objects::HintLine::State::Hidden);
    Stickman* s = Fighter(0, 0, "Player");
    ASSERT_TRUE(s);
    // The zone is meant for the player, so this fighter gets both the Player tag and a
    // PlayerController, unlike the enemies of the other tests.
    s->gameObject()->AddComponent<MyGame::PlayerController>();
    Frames(120);
    EXPECT_EQ(first->state(), MyGame::Objects::HintLine::State::Drawn) << "shown, then touched";
    // Nothing stands near x = 8, so the second hint can be shown by the chain but is not touched,
    // and stays at Shown.
    EXPECT_EQ(second->state(), MyGame::Objects::HintLine::State::Shown) << "the chain goes on";
}

}  // namespace
}  // namespace level_objects_test
