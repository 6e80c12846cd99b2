#include "game/weapons/WeaponTemplates.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/weapons/Dagger.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/HitEffect.h"
#include "game/weapons/Sword.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;

namespace {

// Weapons draw over the fighter's limbs (orders -4..1) and under its bars (5).
constexpr int WeaponOrder = 2;
constexpr int EffectOrder = 4;

const Color Steel(0.72f, 0.76f, 0.82f);
const Color SteelLight(0.93f, 0.95f, 0.98f);
const Color SteelDark(0.45f, 0.49f, 0.56f);
const Color Gold(0.86f, 0.66f, 0.2f);
const Color Leather(0.36f, 0.2f, 0.1f);
const Color LeatherLight(0.52f, 0.32f, 0.16f);

GameObject* Child(GameObject& parent, const char* name, Vector2 at = {}) {
    GameObject* o = GameObject::Create(name, parent.transform());
    o->transform()->setLocalPosition({at.x, at.y, 0});
    o->setTag(parent.tag());
    return o;
}

ShapeRenderer* Shape(GameObject& parent, const char* name, ShapeKind kind, Vector2 at, Vector2 size,
                     Color color, int order, float corner = 0) {
    auto* r = Child(parent, name, at)->AddComponent<ShapeRenderer>();
    r->shape = kind;
    r->size = size;
    r->color = color;
    r->cornerRadius = corner;
    r->sortingOrder = order;
    return r;
}

ShapeRenderer* Polygon(GameObject& parent, const char* name, std::vector<Vector2> points, Color color,
                       int order) {
    auto* r = Child(parent, name)->AddComponent<ShapeRenderer>();
    r->shape = ShapeKind::Polygon;
    r->setPoints(std::move(points));
    r->color = color;
    r->sortingOrder = order;
    return r;
}

engine::TrailRenderer* Trail(GameObject& parent, Vector2 at, Color color, float width) {
    auto* t = Child(parent, "Trail", at)->AddComponent<engine::TrailRenderer>();
    t->time = 0.22f;
    t->startWidth = width;
    t->endWidth = 0;
    t->startColor = color;
    t->endColor = Color(color.r, color.g, color.b, 0);
    t->minVertexDistance = 0.04f;
    t->emitting = false;
    t->sortingOrder = WeaponOrder - 1;
    return t;
}

// Glitter along a blade while its super hit lasts.
engine::ParticleSystem* Glow(GameObject& parent, Vector2 at, float radius, Color color) {
    auto* p = Child(parent, "Glow", at)->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->looping = true;
    p->duration = 1;
    p->rateOverTime = 45;
    p->startLifetime = {0.25f, 0.5f};
    p->startSpeed = {0.2f, 0.8f};
    p->startSize = {0.04f, 0.09f};
    p->startColor = color;
    p->spreadAngle = 180;
    p->shapeRadius = radius;
    p->simulationSpace = engine::SimulationSpace::World;
    p->particleShape = engine::ParticleShape::Circle;
    p->useColorOverLifetime = true;
    p->colorOverLifetimeStart = color;
    p->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    p->endSizeMultiplier = 0.3f;
    p->maxParticles = 120;
    p->sortingOrder = EffectOrder;
    return p;
}

void Burst(GameObject& root, const char* name, int count, Vector2 speed, Vector2 life, Vector2 size,
           Color from, Color to, float gravity) {
    auto* p = Child(root, name)->AddComponent<engine::ParticleSystem>();
    p->looping = false;
    p->playOnAwake = true;
    p->duration = 0.2f;
    p->rateOverTime = 0;
    p->bursts = {{0, count}};
    p->startSpeed = speed;
    p->startLifetime = life;
    p->startSize = size;
    p->startColor = from;
    p->spreadAngle = 180;
    p->gravityModifier = gravity;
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
    Burst(root, "Smoke", 24, {0.8f, 2.5f}, {0.7f, 1.2f}, {0.4f, 0.8f}, Color(0.35f, 0.33f, 0.32f, 0.8f),
          Color(0.2f, 0.2f, 0.2f, 0), -0.15f);
    Burst(root, "Debris", 18, {5, 11}, {0.4f, 0.8f}, {0.05f, 0.1f}, Color(0.25f, 0.2f, 0.15f),
          Color(0.25f, 0.2f, 0.15f, 0), 1.2f);
}

// What every held weapon carries: the body pinned to the hand, its sound emitter, the effects.
template <class W>
W* HeldWeapon(GameObject& root, float mass) {
    root.setTag("Weapon");
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->setMass(mass);
    rb->setInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->setAngularDrag(0.05f);
    root.AddComponent<engine::FixedJoint2D>();
    root.AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
    auto* w = root.AddComponent<W>();
    w->HitParticles = engine::Templates::Find(WeaponTemplates::HitSpark);
    w->SuperHitParticles = engine::Templates::Find(WeaponTemplates::SuperHitSpark);
    return w;
}

// A blade hanging down the fist's axis: grip around the fist, guard, then the blade to `tip`.
void DrawBlade(GameObject& root, float halfWidth, float guardY, float tip, float guardHalf,
               float gripLength) {
    const float base = guardY - 0.04f;
    const float shoulder = tip + halfWidth * 2.2f;
    Polygon(root, "Blade",
            {{-halfWidth, base}, {halfWidth, base}, {halfWidth, shoulder}, {0, tip}, {-halfWidth, shoulder}},
            Steel, WeaponOrder);
    Polygon(root, "Edge", {{0, base}, {halfWidth, base}, {halfWidth, shoulder}, {0, tip}}, SteelLight,
            WeaponOrder + 1);
    const float fullerLength = (base - shoulder) * 0.7f;
    Shape(root, "Fuller", ShapeKind::Capsule, {-halfWidth * 0.25f, base - fullerLength * 0.5f - 0.05f},
          {halfWidth * 0.35f, fullerLength}, SteelDark, WeaponOrder + 2);
    Shape(root, "Guard", ShapeKind::RoundedBox, {0, guardY}, {guardHalf * 2, 0.09f}, Gold, WeaponOrder + 3,
          0.04f);
    const float gripTop = guardY + 0.045f + gripLength;
    Shape(root, "Grip", ShapeKind::RoundedBox, {0, guardY + 0.045f + gripLength * 0.5f}, {0.09f, gripLength},
          Leather, WeaponOrder + 2, 0.03f);
    for (int i = 0; i < 3; ++i)
        Shape(root, "Wrap", ShapeKind::RoundedBox, {0, guardY + 0.045f + gripLength * (0.22f + 0.28f * i)},
              {0.1f, 0.025f}, LeatherLight, WeaponOrder + 3, 0.01f);
    Shape(root, "Pommel", ShapeKind::Circle, {0, gripTop + 0.04f}, {0.13f, 0.13f}, Gold, WeaponOrder + 3);
}

void BuildSword(GameObject& root) {
    auto* w = HeldWeapon<MyGame::Sword>(root, 0.35f);
    w->Damage = 10;
    w->Force = 3;
    w->TimeBetweenHits = 0.4f;
    w->hitWithBodySound = "hit_2";
    const float tip = -1.8f;
    DrawBlade(root, 0.085f, -0.14f, tip, 0.26f, 0.3f);
    auto* col = root.AddComponent<engine::BoxCollider2D>();
    col->setSize({0.17f, 1.55f});
    col->setOffset({0, -0.2f - 1.55f * 0.5f});
    Trail(root, {0, tip + 0.1f}, Color(0.65f, 0.85f, 1, 0.85f), 0.2f);
    Glow(root, {0, -1.0f}, 0.45f, Color(0.55f, 0.85f, 1));
}

void BuildDagger(GameObject& root) {
    auto* w = HeldWeapon<MyGame::Dagger>(root, 0.18f);
    w->Damage = 6;
    w->Force = 2;
    w->TimeBetweenHits = 0.3f;
    w->hitWithBodySound = "hit_1";
    const float tip = -0.95f;
    DrawBlade(root, 0.07f, -0.12f, tip, 0.15f, 0.24f);
    auto* col = root.AddComponent<engine::BoxCollider2D>();
    col->setSize({0.14f, 0.75f});
    col->setOffset({0, -0.18f - 0.75f * 0.5f});
    Trail(root, {0, tip + 0.08f}, Color(1, 0.75f, 0.45f, 0.8f), 0.14f);
    Glow(root, {0, -0.55f}, 0.25f, Color(1, 0.7f, 0.35f));
}

void BuildGrenade(GameObject& root) {
    auto* w = HeldWeapon<MyGame::Grenade>(root, 0.4f);
    w->Damage = 3;  // per body part caught in the blast
    w->Force = 2.5f;
    w->TimeBetweenHits = 0.4f;
    w->hitWithBodySound = "hit_3";
    w->superHitSound = "whoosh";
    root.transform()->setLocalPosition({0, -0.22f, 0});

    const Color olive(0.3f, 0.4f, 0.2f), oliveDark(0.2f, 0.27f, 0.13f), oliveLight(0.45f, 0.56f, 0.3f);
    Shape(root, "Shell", ShapeKind::Circle, {0, 0}, {0.46f, 0.46f}, olive, WeaponOrder);
    for (int i = -1; i <= 1; ++i)
        Shape(root, "Groove", ShapeKind::RoundedBox, {0, i * 0.12f}, {0.44f - 0.12f * (i != 0), 0.025f},
              oliveDark, WeaponOrder + 1);
    Shape(root, "Groove", ShapeKind::RoundedBox, {0, 0}, {0.025f, 0.42f}, oliveDark, WeaponOrder + 1);
    Shape(root, "Shine", ShapeKind::Circle, {-0.09f, 0.09f}, {0.1f, 0.1f}, oliveLight, WeaponOrder + 2);
    Shape(root, "Fuze", ShapeKind::RoundedBox, {0, 0.26f}, {0.14f, 0.1f}, SteelDark, WeaponOrder + 1, 0.02f);
    Polygon(root, "Lever", {{0.05f, 0.3f}, {0.1f, 0.31f}, {0.2f, 0.02f}, {0.16f, 0.0f}}, Steel,
            WeaponOrder + 2);
    auto* ring = Child(root, "PinRing", {-0.12f, 0.3f})->AddComponent<engine::LineRenderer>();
    ring->useWorldSpace = false;
    ring->loop = true;
    ring->width = 0.025f;
    ring->startColor = ring->endColor = SteelLight;
    ring->sortingOrder = WeaponOrder + 2;
    std::vector<engine::Vector3> circle;
    for (int i = 0; i < 12; ++i) {
        float a = engine::Pi * 2 * static_cast<float>(i) / 12;
        circle.emplace_back(std::cos(a) * 0.065f, std::sin(a) * 0.065f, 0);
    }
    ring->SetPositions(circle);

    root.AddComponent<engine::CircleCollider2D>()->setRadius(0.23f);
    Trail(root, {0, 0}, Color(1, 0.8f, 0.4f, 0.6f), 0.3f);
    // The fuse sputters while the grenade flies.
    auto* fuse = Glow(root, {0, 0.3f}, 0.03f, Color(1, 0.75f, 0.3f));
    fuse->rateOverTime = 60;
    fuse->startSpeed = {0.8f, 2};
    fuse->spreadAngle = 50;

    auto* e = root.AddComponent<Explosive>();
    e->explosionPower = 5;
    e->explosionRadius = 2.5f;
    e->explosionPrefab = engine::Templates::Find(WeaponTemplates::Blast);
    e->ExplodeOnCollision = false;  // the grenade arms it only for the throw
}

void RegisterOnce(std::string_view name, const engine::Templates::Builder& build) {
    if (!engine::Templates::Find(name)) engine::Templates::Register(std::string(name), build);
}

}  // namespace

void WeaponTemplates::RegisterAll() {
    // Effects first: the weapons keep references to them.
    RegisterOnce(HitSpark, [](GameObject& root) { BuildHitSpark(root, false); });
    RegisterOnce(SuperHitSpark, [](GameObject& root) { BuildHitSpark(root, true); });
    RegisterOnce(Blast, BuildBlast);
    RegisterOnce(Dagger, BuildDagger);
    RegisterOnce(Sword, BuildSword);
    RegisterOnce(Grenade, BuildGrenade);
}

}  // namespace MyGame
