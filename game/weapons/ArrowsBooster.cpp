/*
 * Builds the templates for a booster and its arrows, then runs the volley. Update spreads the
 * launches over time, and Launch picks a living opponent in view, predicts where it will be and
 * solves for the velocity that gets an arrow there under gravity. After launch an arrow is steered
 * and removed by its own BoosterArrow, so the booster can go as soon as the last one is away.
 * RegisterTemplates has to run before a booster is built, because the builder looks the arrow
 * template up by name.
 */
#include "game/weapons/ArrowsBooster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighter/Stickman.h"
#include "game/localisation_audio/GameClips.h"
#include "game/weapons/BoosterArrow.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/WeaponSound.h"
#include "game/weapons/WeaponTemplates.h"

SR_REGISTER_COMPONENT(MyGame::ArrowsBooster);

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int ArrowOrder = 2;  // with the weapons: over the limbs, under the bars
constexpr float ArrowLength = 0.95f;

// Adds one polygon as a child of the root. Tag and layer are copied at this moment, so the root's
// own must be set before the first part is made.
engine::ShapeRenderer* Part(GameObject& root, const char* name, std::vector<Vector2> points, Color color,
                            int order) {
    GameObject* o = GameObject::Create(name, root.transform());
    o->setTag(root.tag());
    o->setLayer(root.layer());
    auto* r = o->AddComponent<engine::ShapeRenderer>();
    r->shape = engine::ShapeKind::Polygon;
    r->setPoints(std::move(points));
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// Points along +x: fletching at the back, a wooden shaft, a steel head.
void BuildArrow(GameObject& root) {
    // Tagged as a weapon so the parts it strikes bleed and flash as under a blade.
    root.setTag("Weapon");
    // A negative index means the project has no such layer; the root then keeps the layer it has.
    if (int layer = engine::LayerMask::NameToLayer("PlayerWeapon"); layer >= 0) root.setLayer(layer);
    root.transform()->setLocalPosition({0, 0, -0.5f});

    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->setMass(0.12f);
    rb->setInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    // At 15 units/s a step of 0.02 s covers 0.3 units, several times the capsule's 0.08 thickness,
    // so discrete checks could miss a thin target between steps.
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto* col = root.AddComponent<engine::CapsuleCollider2D>();
    // The capsule lies along x like the drawing, and its length is the distance from tail to tip.
    col->setDirection(engine::CapsuleDirection2D::Horizontal);
    col->setSize({ArrowLength, 0.08f});
    col->setFriction(0.6f);

    // The hurting goes through the same damage-on-touch rule as the projectiles: one counted
    // hit per arrow, on the opponents' layer only.
    auto* dealer = root.AddComponent<DamageDealer>();
    dealer->Damage = 9;
    dealer->Force = 1.5f;
    dealer->TimeBetweenHits = 1000;
    dealer->HitParticles = engine::Templates::Find(WeaponTemplates::HitSpark);
    // The layer list is replaced only if the layer exists; otherwise the dealer keeps its default.
    if (int enemy = engine::LayerMask::NameToLayer("Enemy"); enemy >= 0) dealer->LayersToInteract = {enemy};
    root.AddComponent<BoosterArrow>();

    // Half the length puts the origin mid-shaft: the tip is at x = 0.475 and the tail at -0.475,
    // matching the centred collider.
    const float h = ArrowLength * 0.5f;
    const Color wood(0.55f, 0.36f, 0.18f), woodDark(0.4f, 0.25f, 0.12f);
    const Color steel(0.74f, 0.78f, 0.84f), steelDark(0.47f, 0.5f, 0.57f);
    const Color feather(0.9f, 0.2f, 0.16f), featherLight(0.98f, 0.92f, 0.86f);
    Part(root, "Shaft",
         {{-h + 0.02f, -0.022f}, {h - 0.16f, -0.022f}, {h - 0.16f, 0.022f}, {-h + 0.02f, 0.022f}}, wood,
         ArrowOrder);
    Part(root, "Grain",
         {{-h + 0.02f, -0.022f}, {h - 0.16f, -0.022f}, {h - 0.16f, -0.006f}, {-h + 0.02f, -0.006f}}, woodDark,
         ArrowOrder + 1);
    Part(root, "Head", {{h - 0.19f, -0.07f}, {h, 0}, {h - 0.19f, 0.07f}, {h - 0.15f, 0}}, steel,
         ArrowOrder + 2);
    Part(root, "HeadEdge", {{h - 0.19f, -0.07f}, {h, 0}, {h - 0.15f, 0}}, steelDark, ArrowOrder + 3);
    Part(root, "FletchUp", {{-h, 0.02f}, {-h + 0.22f, 0.02f}, {-h + 0.12f, 0.1f}, {-h - 0.04f, 0.1f}},
         feather, ArrowOrder + 1);
    Part(root, "FletchDown", {{-h, -0.02f}, {-h - 0.04f, -0.1f}, {-h + 0.12f, -0.1f}, {-h + 0.22f, -0.02f}},
         feather, ArrowOrder + 1);
    Part(root, "Nock", {{-h - 0.03f, -0.03f}, {-h + 0.03f, -0.03f}, {-h + 0.03f, 0.03f}, {-h - 0.03f, 0.03f}},
         featherLight, ArrowOrder + 2);

    // The trail hangs on a child near the fletching, at x = -0.375, so the streak starts behind
    // the arrow and is drawn one order below the shaft.
    GameObject* tail = GameObject::Create("Trail", root.transform());
    tail->setLayer(root.layer());
    tail->transform()->setLocalPosition({-h + 0.1f, 0, 0});
    auto* trail = tail->AddComponent<engine::TrailRenderer>();
    trail->time = 0.18f;
    trail->startWidth = 0.07f;
    trail->endWidth = 0;
    trail->startColor = Color(1, 1, 1, 0.55f);
    trail->endColor = Color(1, 1, 1, 0);
    trail->minVertexDistance = 0.05f;
    trail->sortingOrder = ArrowOrder - 1;
}

// The prefab is resolved by name here, so the arrow template must already be registered by the
// time this runs.
void BuildBooster(GameObject& root) {
    root.AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
    root.AddComponent<ArrowsBooster>()->arrowPrefab =
        engine::Templates::Find(ArrowsBooster::ArrowTemplateName);
}

}  // namespace

// Each template is looked up before it is registered, which makes repeat calls harmless. The arrow
// goes first because the booster's builder asks for it.
void ArrowsBooster::RegisterTemplates() {
    if (!engine::Templates::Find(ArrowTemplateName))
        engine::Templates::Register(std::string(ArrowTemplateName), BuildArrow);
    if (!engine::Templates::Find(TemplateName))
        engine::Templates::Register(std::string(TemplateName), BuildBooster);
}

void ArrowsBooster::Start() {
    // A camera above this object in the tree wins over the main one, so the booster must be
    // parented before Start for its own camera to be used.
    camera_ = GetComponentInParent<engine::Camera>();
    if (!camera_) camera_ = engine::Camera::main();
    audioSource_ = GetComponent<engine::AudioSource>();
    whoosh_ = GameClips::Find(whooshSound, TypeName(), "whooshSound");
    elapsed_ = 0;
    launched_ = 0;
    if (!arrowPrefab) engine::Log::Error("ArrowsBooster: arrowPrefab is not set; no arrows");
}

void ArrowsBooster::Update() {
    // With no prefab or no arrows to shoot, the booster removes itself instead of lingering.
    if (!arrowPrefab || arrows <= 0) {
        engine::Destroy(gameObject());
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    // The first and last arrows sit at the two ends of the duration, so there is one gap fewer
    // than arrows: 14 over 1.5 s gives 1.5 / 13, about 0.115 s. A single arrow would divide by
    // zero, so its gap is 0. The loop below catches up after a slow frame: at 0.3 s elapsed,
    // arrows 0, 1 and 2 are all due.
    const float gap = arrows > 1 ? volleyDuration / static_cast<float>(arrows - 1) : 0.0f;
    while (launched_ < arrows && elapsed_ >= gap * static_cast<float>(launched_)) Launch(launched_++);
    if (launched_ >= arrows) engine::Destroy(gameObject());
}

// Refills targets_ from scratch on each call, so a fighter that has died or left the span since
// the last arrow is no longer aimed at. Only x is checked; height does not matter.
void ArrowsBooster::FindTargets(float left, float right) {
    found_.clear();
    engine::FindObjectsOfType(found_);
    targets_.clear();
    for (Stickman* s : found_) {
        if (!s->IsAlive() || !s->CompareTag("Enemy")) continue;
        float x = s->transform()->position().x;
        if (x >= left && x <= right) targets_.push_back(s);
    }
}

void ArrowsBooster::Launch(int index) {
    const engine::Vector3 here = camera_ ? camera_->transform()->position() : transform()->position();
    // Without a camera the view is taken as 5 units either way from this object, which makes the
    // half width about 8.9.
    const float halfHeight = camera_ ? camera_->orthographicSize : 5.0f;
    // The width of the reference landscape screen, never the window's: the same match must aim
    // the same volley on every screen shape.
    const float halfWidth = halfHeight * kReferenceAspect;
    FindTargets(here.x - halfWidth, here.x + halfWidth);

    // Aim: a target in turn (ahead by its motion over the flight), else a spot on the ground.
    Vector2 aim{here.x + engine::Random::Range(-halfWidth, halfWidth), here.y - halfHeight};
    Vector2 targetVelocity;
    if (!targets_.empty()) {
        // The arrow's index wraps round the list: with 3 targets, arrows 0, 3 and 6 take the
        // first. The list is rebuilt per launch, so the turn can shift when a fighter drops out.
        Stickman* s = targets_[static_cast<size_t>(index) % targets_.size()];
        const engine::Rigidbody2D* main = s->GetComponent<engine::Rigidbody2D>();
        const engine::Vector3 p = s->transform()->position();
        aim = main ? main->position() : Vector2{p.x, p.y};
        if (main) targetVelocity = main->velocity();
        aim += Vector2{engine::Random::Range(-aimSpread, aimSpread),
                       engine::Random::Range(-aimSpread, aimSpread)};
    }
    // Clamping keeps the launch point within the reference width even for a target at its edge.
    // With a half height of 5 and the default spawnHeight, arrows start 6.5 above the camera.
    Vector2 from{std::clamp(aim.x + engine::Random::Range(-sideSpread, sideSpread), here.x - halfWidth,
                            here.x + halfWidth),
                 here.y + halfHeight + spawnHeight};

    const GameObject* tpl = arrowPrefab.get();
    const engine::Rigidbody2D* tplBody = tpl->GetComponent<engine::Rigidbody2D>();
    // Gravity is scaled as the arrow's body will feel it; using the bare world value would make
    // arrows miss if the template's scale were not 1.
    const Vector2 g = engine::Physics2D::gravity() * (tplBody ? tplBody->gravityScale() : 1.0f);
    // Flight time is the straight distance over arrowSpeed: 12 units at 15 gives 0.8 s. The two
    // floors keep a tiny distance or speed from producing a zero or endless flight.
    const float flight = std::max(0.1f, (aim - from).magnitude() / std::max(1.0f, arrowSpeed));
    // The lead is added after the time is fixed, and the time is not worked out again: a target
    // moving at 2 units/s for 0.8 s is led by 1.6. The solved launch speed can therefore differ
    // from arrowSpeed.
    aim += targetVelocity * flight;
    // The launch velocity that reaches `aim` in `flight` seconds under gravity.
    const Vector2 v = (aim - from - g * (0.5f * flight * flight)) * (1.0f / flight);

    // The arrow is drawn along +x, so the velocity's angle is used as it is, without a
    // quarter-turn correction. The template's z is passed on to keep its drawing depth.
    GameObject* arrow = engine::Instantiate(tpl, {from.x, from.y, tpl->transform()->localPosition().z},
                                            std::atan2(v.y, v.x) * engine::Rad2Deg);
    if (auto* rb = arrow->GetComponent<engine::Rigidbody2D>()) rb->setVelocity(v);
    if (audioSource_) WeaponSound::PlayOnce(audioSource_, whoosh_);
}

void ArrowsBooster::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, arrowPrefab);
    SR_FIELD(v, arrows);
    SR_FIELD(v, volleyDuration);
    SR_FIELD(v, arrowSpeed);
    SR_FIELD(v, spawnHeight);
    SR_FIELD(v, sideSpread);
    SR_FIELD(v, aimSpread);
    SR_FIELD(v, whooshSound);
}

}  // namespace MyGame
