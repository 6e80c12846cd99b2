#pragma once
// A headless world for weapon rules: the real loop with physics at 1/60 s, tweens, a headless
// audio system with the game's clips, the project's layers, a player record in a temporary
// preferences store, and small stand-in fighters whose parts the tests place by hand. Gravity
// is off by default so that a push reads as a clean change of velocity.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/ContentDirectory.h"
#include "game/core/PlayerDataManager.h"
#include "game/fighter/Body.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/SandboxScene.h"
#include "game/fighter/Stickman.h"
#include "game/localisation_audio/SoundBank.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponTemplates.h"

namespace weapons_test {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;

// A fighter reduced to what the weapon rules read: a main body (no collider) carrying Stickman
// and Ragdoll, and loose body parts (boxes) that the test puts where it wants them.
struct RigFighter {
    MyGame::Stickman* stickman = nullptr;
    Rigidbody2D* main = nullptr;
    std::vector<MyGame::Body*> parts;
    Rigidbody2D* hand = nullptr;  // only for holders

    Rigidbody2D* part(size_t i = 0) const { return parts[i]->GetComponent<Rigidbody2D>(); }
};

class WeaponTest : public ::testing::Test {
  protected:
    static constexpr float kMainMass = 2.0f;
    static constexpr float kPartMass = 0.5f;
    static constexpr float kWeaponMass = 0.25f;
    static inline const Vector2 kFar{0, -40};

    static void SetUpTestSuite() {
        if (!bank) bank = new MyGame::SoundBank();  // synthesised once per binary
    }

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-weapons-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());

        held.clear();  // a test may set up again: the last world's weapons are gone
        eng = std::make_unique<engine::Engine>();
        eng->AddSystem(std::make_unique<engine::PhysicsSystem>());
        eng->AddSystem(std::make_unique<engine::TweenSystem>());
        audio = eng->AddSystem(std::make_unique<engine::AudioSystem>(/*headless=*/true));
        audio->AddClips(bank->clips());
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Random::InitState(11);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        MyGame::WeaponTemplates::RegisterAll();
        // The data templates that the weapon tests place beside the fighters.
        if (!engine::Templates::Find("ExplosiveBarrel"))
            engine::Templates::LoadFile(MyGame::ContentDirectory::Get() +
                                        "/templates/level_objects/ExplosiveBarrel.json");
        savedGravity = engine::Physics2D::gravity();
        engine::Physics2D::setGravity({0, 0});
        player = MyGame::Managers::PlayerDataManager::Instance();
    }

    void TearDown() override {
        eng.reset();
        engine::Physics2D::setGravity(savedGravity);
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    void Frames(int n) { eng->RunFrames(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Main body (unless left out) at `at` and `partCount` parts parked far away.
    RigFighter MakeFighter(const char* tag, Vector2 at, int partCount = 1, bool withMainBody = true) {
        RigFighter f;
        engine::Engine::ActivationBatch batch;
        GameObject* root = GameObject::Create(std::string(tag) + "Fighter");
        root->setTag(tag);
        root->setLayer(Layer(tag));
        root->transform()->setPosition({at.x, at.y, 0});
        if (withMainBody) {
            f.main = root->AddComponent<Rigidbody2D>();
            f.main->setMass(kMainMass);
        }
        for (int i = 0; i < partCount; ++i) {
            GameObject* p = GameObject::Create("Part" + std::to_string(i), root->transform());
            p->setLayer(root->layer());
            p->setTag(tag);
            p->transform()->setPosition({kFar.x + 3.0f * static_cast<float>(i), kFar.y, 0});
            p->AddComponent<Rigidbody2D>()->setMass(kPartMass);
            p->AddComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
            f.parts.push_back(p->AddComponent<MyGame::Body>());
        }
        f.stickman = root->AddComponent<MyGame::Stickman>();
        root->AddComponent<MyGame::Ragdoll>();
        return f;
    }

    // A holder whose hand (with an IK solver, so recoil applies) sits at `handAt`; the weapon
    // hangs from the hand along -y with its blade collider from y-0.1 to y-1.1.
    template <class W = MyGame::Weapon>
    W* MakeHeldWeapon(RigFighter& holder, Vector2 handAt) {
        engine::Engine::ActivationBatch batch;
        // main -> arm -> hand -> weapon: a clash pushes the limb three levels above a weapon.
        GameObject* arm = GameObject::Create("Arm", holder.main->transform());
        GameObject* hand = GameObject::Create("Hand", arm->transform());
        hand->setLayer(holder.main->gameObject()->layer());
        hand->transform()->setPosition({handAt.x, handAt.y, 0});
        holder.hand = hand->AddComponent<Rigidbody2D>();
        holder.hand->setMass(0.3f);
        hand->AddComponent<engine::HingeJoint2D>()->setConnectedBody(holder.main);
        hand->AddComponent<Hinge2DIkSolver>()->chainLength = 0;  // present, pulls nothing

        GameObject* o = GameObject::Create("Weapon", hand->transform());
        o->setTag("Weapon");
        o->transform()->setLocalPosition({0, 0, 0});
        o->AddComponent<Rigidbody2D>()->setMass(kWeaponMass);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->setSize({0.2f, 1.0f});
        box->setOffset({0, -0.6f});
        o->AddComponent<engine::FixedJoint2D>()->setConnectedBody(holder.hand);
        o->AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
        W* w = o->template AddComponent<W>();
        w->Damage = 5;
        w->Force = 1;  // the defaults' proportions at our masses
        held.push_back(w);
        return w;
    }

    // Finishes set-up: the holders' own Start has run and their weapons are switched on.
    void Arm() {
        Frames(1);
        for (MyGame::Weapon* w : held) {
            w->Active(true);
            if (auto* s = w->GetComponentInParent<MyGame::Stickman>()) s->SetWeaponLayer(w);
        }
    }

    // Moves a holder with its hand and weapon by `offset`, at rest.
    static void MoveRig(RigFighter& f, MyGame::Weapon* w, Vector2 offset) {
        for (Rigidbody2D* b : {f.main, f.hand, w->rbody}) {
            b->setPosition(b->position() + offset);
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
        }
    }

    // A point on the blade of `w`, `along` units below the hand.
    static Vector2 BladePoint(const MyGame::Weapon* w, float along = 0.6f) {
        return w->transform()->TransformPoint(Vector2{0.12f, -along});
    }

    // Puts a part on the blade of a weapon held at `handAt` (overlapping), at rest.
    static void Place(Rigidbody2D* body, Vector2 at) {
        body->setPosition(at);
        body->setRotation(0);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    static void Still(Rigidbody2D* body) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }

    static inline MyGame::SoundBank* bank = nullptr;
    std::filesystem::path dir;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> eng;
    engine::AudioSystem* audio = nullptr;
    MyGame::Managers::PlayerDataManager* player = nullptr;
    std::vector<MyGame::Weapon*> held;
    Vector2 savedGravity;
};

}  // namespace weapons_test
