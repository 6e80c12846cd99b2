// Body parts and the ragdoll without physics: colours, the red flash, blood, breaking off.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/PlayerDataManager.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"

using engine::Color;
using engine::GameObject;
using MyGame::Body;
using MyGame::Ragdoll;

namespace {

// A ragdoll with one front and one back part, plus a weapon and a neutral object to touch it with.
// The members are plain pointers to objects in the engine, so an Engine has to exist before a
// Figure is built.
struct Figure {
    GameObject* root = nullptr;
    Ragdoll* ragdoll = nullptr;
    Body* front = nullptr;  // drawn at order -1
    Body* back = nullptr;   // drawn at order -2
    GameObject* bone = nullptr;
    GameObject* weapon = nullptr;
    GameObject* other = nullptr;

    explicit Figure(bool useColor = true) {
        // An empty template is enough: the tests count blood by the name of the copies, not by
        // what they contain.
        engine::Templates::Register("TestBlood", [](GameObject&) {});
        root = GameObject::Create("Figure");
        // Lasts until the constructor ends, so the ragdoll's fields, both parts and the bone are
        // set up within one batch.
        engine::Engine::ActivationBatch batch;
        ragdoll = root->AddComponent<Ragdoll>();
        ragdoll->useColor = useColor;
        ragdoll->useBackColor = true;
        ragdoll->bodyColor = Color(0.5f, 0.4f, 0.3f, 1);
        ragdoll->_blood = engine::Templates::Find("TestBlood");
        front = MakePart("Front", -1, Body::BodyTypes::Torso);
        back = MakePart("Back", -2, Body::BodyTypes::LeftArm);
        bone = GameObject::Create("Bone", front->transform());
        bone->AddComponent<engine::ShapeRenderer>();
        front->bones = {bone, nullptr};  // an empty entry is skipped
        weapon = GameObject::Create("Sword");
        weapon->setTag("Weapon");
        other = GameObject::Create("SomeoneElse");
    }

    Body* MakePart(const char* name, int order, Body::BodyTypes type) {
        GameObject* o = GameObject::Create(name, root->transform());
        auto* sprite = o->AddComponent<engine::ShapeRenderer>();
        sprite->sortingOrder = order;
        // Differs from the ragdoll's bodyColor, so a test can tell whether a part was recoloured.
        sprite->color = Color(0.1f, 0.2f, 0.3f, 1);
        auto* b = o->AddComponent<Body>();
        b->bodyType = type;
        return b;
    }

    // One contact point is included, at a fixed place. The handlers are called directly with this,
    // so no physics system is needed.
    static engine::Collision2D ContactWith(GameObject* o) {
        engine::Collision2D c;
        c.gameObject = o;
        c.transform = o->transform();
        engine::ContactPoint2D at;
        at.point = {1, 2};
        c.AddContact(at);
        return c;
    }

    int BloodCount(Body* part) const {
        int n = 0;
        for (engine::Transform* t : part->transform()->children())
            n += t->gameObject()->name().find("TestBlood") == 0;
        return n;
    }
};

}  // namespace

TEST(Ragdoll, CollectsPartsAndColoursFrontAndBack) {
    engine::Engine engine;
    Figure f;
    EXPECT_EQ(f.ragdoll->BodyParts().size(), 2u);
    EXPECT_EQ(f.front->RagDoll(), f.ragdoll);
    EXPECT_EQ(f.front->Stickman(), nullptr);  // a ragdoll without a fighter works the same
    // The torso counts as a spine part, the left arm does not.
    ASSERT_EQ(f.ragdoll->SpineParts.size(), 1u);
    EXPECT_EQ(f.ragdoll->SpineParts[0].get(), f.front->gameObject());

    f.ragdoll->ApplyBodyColor(Color(0.6f, 0.5f, 0.4f, 1));
    auto* frontSprite = f.front->GetComponent<engine::ShapeRenderer>();
    auto* backSprite = f.back->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(frontSprite->color, Color(0.6f, 0.5f, 0.4f, 1));
    // The part at order -2 gets the body colour with 0.15 taken off each channel: 0.6, 0.5, 0.4
    // become 0.45, 0.35, 0.25.
    EXPECT_NEAR(backSprite->color.r, 0.45f, 1e-6f);
    EXPECT_NEAR(backSprite->color.g, 0.35f, 1e-6f);
    EXPECT_NEAR(backSprite->color.b, 0.25f, 1e-6f);
}

TEST(Ragdoll, ApplyBodyColorWithoutUseColorChangesNothing) {
    engine::Engine engine;
    Figure f(false);
    f.ragdoll->ApplyBodyColor(Color(1, 0, 0, 1));
    // Neither the stored body colour nor the sprite takes the new red; the sprite still has the
    // colour MakePart gave it.
    EXPECT_EQ(f.ragdoll->bodyColor, Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(f.front->GetComponent<engine::ShapeRenderer>()->color, Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(Body, RedFlashTakes28WaitsAndIgnoresASecondContact) {
    engine::Engine engine;
    Figure f;
    // The first frame lets the ragdoll colour its parts, so `original` is the colour the flash
    // must return to.
    engine.RunFrames(1, 0.05f);
    auto* sprite = f.front->GetComponent<engine::ShapeRenderer>();
    const Color original = sprite->color;
    EXPECT_FALSE(f.bone->activeSelf());

    f.front->OnCollisionEnter2D(Figure::ContactWith(f.weapon));
    EXPECT_TRUE(f.front->attack);
    EXPECT_TRUE(f.bone->activeSelf());
    // The flash starts by dropping red to 0.3, below the part's own 0.5, before it climbs to the
    // peak of 0.625.
    EXPECT_FLOAT_EQ(sprite->color.r, 0.3f);
    EXPECT_EQ(f.BloodCount(f.front), 1);

    // Frames of exactly one wait each: the flash spans 28 of them (1.4 s).
    float peak = 0;
    for (int i = 0; i < 27; ++i) {
        engine.RunFrames(1, 0.05f);
        peak = std::max(peak, sprite->color.r);
        // After ten waits the flash is still running. The second contact must neither add blood
        // nor start it again, or it would outlast the 28 waits.
        if (i == 9) {  // 0.5 s in: a second contact is ignored
            f.front->OnCollisionEnter2D(Figure::ContactWith(f.weapon));
            EXPECT_EQ(f.BloodCount(f.front), 1);
        }
        ASSERT_TRUE(f.front->attack) << "ended early, after wait " << i + 1;
    }
    EXPECT_NEAR(peak, 0.625f, 1e-4f);
    // The 28th wait ends it: the attack flag clears, the exact colour returns and the bones are
    // hidden again.
    engine.RunFrames(1, 0.05f);
    EXPECT_FALSE(f.front->attack);
    EXPECT_EQ(sprite->color, original);
    EXPECT_FALSE(f.bone->activeSelf());
}

TEST(Body, WithReducedFlashingAHitOnlyTintsThePart) {
    engine::Engine engine;
    auto* settings = MyGame::Managers::PlayerDataManager::Instance();
    settings->ReduceFlashing = true;
    Figure f;
    engine.RunFrames(1, 0.05f);
    auto* sprite = f.front->GetComponent<engine::ShapeRenderer>();
    const Color original = sprite->color;
    f.front->OnCollisionEnter2D(Figure::ContactWith(f.weapon));
    // Starts from the colour right after the contact, so a tint that is strongest at once would be
    // caught too.
    float peak = sprite->color.r;
    for (int i = 0; i < 28; ++i) {
        engine.RunFrames(1, 0.05f);
        peak = std::max(peak, sprite->color.r);
    }
    // A third of the way from the part's own red towards the usual 0.625.
    EXPECT_NEAR(peak, original.r + (0.625f - original.r) * 0.35f, 1e-4f);
    // With the part's own red at 0.5, the peak is 0.5 + 0.125 * 0.35 = 0.54375, a rise of about
    // 0.044.
    EXPECT_LT(peak - original.r, 0.05f) << "a tint, not a flash";
    EXPECT_EQ(sprite->color, original) << "and it comes back the same";
    EXPECT_FALSE(f.bone->activeSelf());
    settings->ReduceFlashing = false;
}

// Only the feet keep track of the ground: the other parts stop hearing Stay and Exit after the
// first, and every part keeps hearing hits.
TEST(Body, OnlyFeetKeepListeningForStayAndExit) {
    using Type = Body::BodyTypes;
    using H = engine::CollisionHandler;
    engine::Engine engine;
    Figure f;
    engine.RunFrames(1);
    const struct {
        Type type;
        bool foot;
    } cases[] = {{Type::Head, false},
                 {Type::Torso, false},
                 {Type::LeftShin, false},
                 {Type::LeftFoot, true},
                 {Type::RightFoot, true}};
    for (const auto& c : cases) {
        // Either event may come first, and each alone is enough to make a part other than a foot
        // drop both.
        for (bool exitFirst : {false, true}) {
            // Each case needs a new part, because the first event changes what a part listens to
            // from then on.
            Body* part = f.MakePart("Part", -3, c.type);
            const engine::Collision2D touch = Figure::ContactWith(f.other);
            if (exitFirst)
                part->OnCollisionExit2D(touch);
            else
                part->OnCollisionStay2D(touch);
            // Clears the Stay and Exit bits and leaves the others set, Enter among them, so hits
            // still arrive.
            const unsigned kept =
                c.foot ? H::AllEvents : H::AllEvents & ~(H::CollisionStay | H::CollisionExit);
            EXPECT_EQ(part->listens(), kept) << static_cast<int>(c.type) << (exitFirst ? " exit" : " stay");
        }
    }
}

TEST(Body, OnlyWeaponsAndObstaclesDrawBlood) {
    engine::Engine engine;
    Figure f;
    engine.RunFrames(1);
    f.front->OnCollisionEnter2D(Figure::ContactWith(f.other));
    // This contact must leave `attack` unset: a part under attack ignores further contacts, and
    // the obstacle below would then draw no blood.
    EXPECT_FALSE(f.front->attack);
    EXPECT_EQ(f.BloodCount(f.front), 0);
    // The same object now draws blood, so the tag is looked at on each contact.
    f.other->setTag("Obstacle");
    f.front->OnCollisionEnter2D(Figure::ContactWith(f.other));
    EXPECT_TRUE(f.front->attack);
    EXPECT_EQ(f.BloodCount(f.front), 1);
}

TEST(Body, BurningPartKeepsBonesShownAndBreaksOffOnce) {
    engine::Engine engine;
    Figure f;
    engine.RunFrames(1);
    // Set directly, without fire particles, so no countdown to breaking off is started here.
    f.front->burning = true;
    f.front->OnCollisionEnter2D(Figure::ContactWith(f.weapon));
    // Long enough for an ordinary flash to end. On a burning part the attack flag and the visible
    // bones remain.
    engine.RunFrames(120);
    EXPECT_TRUE(f.front->attack);
    EXPECT_TRUE(f.bone->activeSelf());

    f.back->BreakPart();
    EXPECT_TRUE(f.back->detached);
    EXPECT_EQ(f.back->transform()->parent(), nullptr);
    // Attached again by hand, so a second break would show as a lost parent.
    f.back->transform()->SetParent(f.root->transform());
    f.back->BreakPart();  // already detached: nothing happens
    EXPECT_EQ(f.back->transform()->parent(), f.root->transform());
}

TEST(Body, FireParticlesSetThePartAlightAndItBreaksOffTwoSecondsLater) {
    engine::Engine engine;
    Figure f;
    engine.RunFrames(1);
    GameObject* torch = GameObject::Create("Torch");
    auto* fire = torch->AddComponent<engine::ParticleSystem>();
    engine::ParticleHit hit;
    // The hit names the part that the particles struck; the tag that decides is the one on the
    // emitter's object.
    hit.object = f.back->gameObject();

    fire->gameObject()->setTag("Untagged");
    f.back->OnParticleCollision(*fire, hit);
    EXPECT_FALSE(f.back->burning) << "only fire sets a part alight";

    torch->setTag("Fire");
    f.back->OnParticleCollision(*fire, hit);
    EXPECT_TRUE(f.back->burning);
    // The fire colour is there at once, without running a frame.
    EXPECT_EQ(f.back->GetComponent<engine::ShapeRenderer>()->color, Color(0.9f, 0.6f, 0.3f, 1));
    engine.RunFrames(60);
    f.back->OnParticleCollision(*fire, hit);  // already burning: no second countdown
    // 60 + 62 = 122 frames, just over two seconds at 1/60 s. A countdown restarted by the second
    // hit at frame 60 would end near frame 180, within the run to frame 182 below.
    engine.RunFrames(62);
    EXPECT_TRUE(f.back->detached);
    EXPECT_EQ(f.back->transform()->parent(), nullptr);
    f.back->transform()->SetParent(f.root->transform());
    engine.RunFrames(60);  // a second countdown would break it off again about now
    EXPECT_EQ(f.back->transform()->parent(), f.root->transform());
}

// What a foot counts as walkable ground: the walkable tags, and the planks of a rope bridge,
// which are tagged as rope segments for the cutter but hang under the bridge's rope.
TEST(Body, WalkableGroundIncludesTheRopeBridgesPlanks) {
    engine::Engine engine;
    struct Case {
        const char* tag;
        const char* parentTag;  // nullptr: no parent
        bool walkable;
    };
    // The parent matters for the "Rope" tag alone: an obstacle under a bridge stays unwalkable,
    // and a rope needs a parent tagged "Bridge", not just any parent.
    const Case cases[] = {
        {"Ground", nullptr, true},     {"Bridge", nullptr, true},  {"CanJump", nullptr, true},
        {"Rope", "Bridge", true},      {"Rope", nullptr, false},   {"Rope", "Untagged", false},
        {"Obstacle", "Bridge", false}, {"Spikes", nullptr, false},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Piece");
        o->setTag(c.tag);
        if (c.parentTag) {
            GameObject* parent = GameObject::Create("Holder");
            parent->setTag(c.parentTag);
            o->transform()->SetParent(parent->transform());
        }
        EXPECT_EQ(Body::IsWalkable(o), c.walkable)
            << c.tag << " under " << (c.parentTag ? c.parentTag : "nothing");
    }
    // A missing object is a valid question and counts as not walkable.
    EXPECT_FALSE(Body::IsWalkable(nullptr));
}
