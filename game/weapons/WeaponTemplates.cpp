/*
 * Builds the shared hit and blast effects in code and loads the weapon files where needed. Each
 * effect is a root object with a HitEffect that holds its lifetime, plus one child per particle
 * burst. The builders are only registered here, under the names the weapon files use. RegisterAll
 * therefore registers the effects before it loads any file.
 */
#include "game/weapons/WeaponTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ContentDirectory.h"
#include "game/weapons/HitEffect.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Effects draw over the fighters' limbs and weapons and under their bars (5).
constexpr int EffectOrder = 4;

// Creates the object under the parent and gives it the parent's tag.
GameObject* Child(GameObject& parent, const char* name) {
    GameObject* o = GameObject::Create(name, parent.transform());
    o->setTag(parent.tag());
    return o;
}

// One puff of count particles. The pairs for speed, life and size are ranges, such as 4 to 9.
void Burst(GameObject& root, const char* name, int count, Vector2 speed, Vector2 life, Vector2 size,
           Color from, Color to, float gravity) {
    auto* p = Child(root, name)->AddComponent<engine::ParticleSystem>();
    p->looping = false;
    p->playOnAwake = true;
    p->duration = 0.2f;
    // With no steady rate, the single burst at time 0 is the only source, so a maxParticles equal
    // to count is enough.
    p->rateOverTime = 0;
    p->bursts = {{0, count}};
    p->startSpeed = speed;
    p->startLifetime = life;
    p->startSize = size;
    p->startColor = from;
    p->spreadAngle = 180;
    p->gravityModifier = gravity;
    // Particles already in the air do not follow the root if it moves.
    p->simulationSpace = engine::SimulationSpace::World;
    p->particleShape = engine::ParticleShape::Circle;
    p->useColorOverLifetime = true;
    p->colorOverLifetimeStart = from;
    p->colorOverLifetimeEnd = to;
    p->endSizeMultiplier = 0.4f;
    p->maxParticles = count;
    p->sortingOrder = EffectOrder;
}

void BuildHitSpark(GameObject& root, bool super) {
    root.transform()->setLocalPosition({0, 0, -1});  // in front of the fighters
    // The lifetime must outlast the longest particle: 0.8 against 0.45 seconds for the super
    // spark, 0.5 against 0.3 for the plain one.
    root.AddComponent<HitEffect>()->lifetime = super ? 0.8f : 0.5f;
    if (super) {
        Burst(root, "Sparks", 26, {4, 9}, {0.2f, 0.45f}, {0.06f, 0.14f}, Color(1, 0.95f, 0.55f),
              Color(1, 0.45f, 0.1f, 0), 0.4f);
        Burst(root, "Flash", 8, {0.5f, 1.5f}, {0.12f, 0.2f}, {0.3f, 0.5f}, Color(1, 1, 1, 0.9f),
              Color(0.6f, 0.9f, 1, 0), 0);
    } else {
        Burst(root, "Sparks", 12, {2.5f, 6}, {0.15f, 0.3f}, {0.04f, 0.09f}, Color(1, 0.92f, 0.6f),
              Color(1, 0.6f, 0.2f, 0), 0.5f);
    }
}

void BuildBlast(GameObject& root) {
    root.AddComponent<HitEffect>()->lifetime = 1.4f;
    Burst(root, "Fire", 40, {3, 8}, {0.25f, 0.5f}, {0.25f, 0.5f}, Color(1, 0.85f, 0.3f),
          Color(0.9f, 0.25f, 0.05f, 0), 0);
    // Negative gravity makes the smoke drift up, while the debris below falls. Smoke lives
    // longest, up to 1.2 seconds, within the root's 1.4.
    Burst(root, "Smoke", 24, {0.8f, 2.5f}, {0.7f, 1.2f}, {0.4f, 0.8f}, Color(0.35f, 0.33f, 0.32f, 0.8f),
          Color(0.2f, 0.2f, 0.2f, 0), -0.15f);
    Burst(root, "Debris", 18, {5, 11}, {0.4f, 0.8f}, {0.05f, 0.1f}, Color(0.25f, 0.2f, 0.15f),
          Color(0.25f, 0.2f, 0.15f, 0), 1.2f);
}

// A template already registered under the name is kept, which makes repeated calls harmless.
void RegisterOnce(std::string_view name, const engine::Templates::Builder& build) {
    if (!engine::Templates::Find(name)) engine::Templates::Register(std::string(name), build);
}

}  // namespace

void WeaponTemplates::RegisterEffects() {
    // Effects first: the weapons keep references to them.
    RegisterOnce(HitSpark, [](GameObject& root) { BuildHitSpark(root, false); });
    // A builder receives only the root, so the lambda supplies the super flag.
    RegisterOnce(SuperHitSpark, [](GameObject& root) { BuildHitSpark(root, true); });
    RegisterOnce(Blast, BuildBlast);
}

void WeaponTemplates::RegisterAll() {
    RegisterEffects();
    // Programs that do not load the whole content folder (tests, benchmarks) still get the
    // weapons; the game loads them with every other template file. The parts first: the
    // weapon files name them.
    if (engine::Templates::Find(Sword)) return;
    // Reached only when the sword template is absent; that one name stands for the whole set of
    // weapon files.
    const std::string dir = ContentDirectory::Get() + "/templates/";
    engine::Templates::LoadDirectory(dir + "weapon_parts");
    engine::Templates::LoadDirectory(dir + "weapons");
}

}  // namespace MyGame
