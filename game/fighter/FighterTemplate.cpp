/*
 * Builds a complete fighter in code from a FighterLook and registers one template per skin, plus
 * the blood burst. Build works outwards from the torso, which is the root object: each further
 * part gets its own body and a hinge to the part before it, so a parent must exist before its
 * children. The IK targets and solvers follow, then the bars, effects and shield, and last the
 * fighter's own components, which are handed references to the objects made before. All positions
 * are computed in the root's coordinates from the look's proportions, so a new skin needs only new
 * numbers.
 */
#include "game/fighter/FighterTemplate.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/fighter/BloodEffect.h"
#include "game/fighter/Body.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/fighter/StickmanAnimator.h"
#include "game/hud/ProgressBar.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;
using BT = Body::BodyTypes;
using UI::Elements::ProgressBar;

namespace {

// Drawing orders: far limbs (and their outlines) behind the torso, near limbs in front, every
// outline under every fill of its layer so joints read as one continuous line.
constexpr int BackOutlineOrder = -4;
constexpr int BackFillOrder = -3;
constexpr int FrontOutlineOrder = -2;
constexpr int FrontFillOrder = -1;
constexpr int AccentOrder = 0;
constexpr int BoneOrder = 1;
// Leaves room on both sides: particles draw at 4, just under the bars, a bar's fill at 6 over its
// background, and the shield at 2 stays below them all.
constexpr int BarOrder = 5;
// Added on every side, so a shape grows by twice this: a limb 0.2 wide gets an outline 0.3 wide.
constexpr float OutlineWidth = 0.05f;

// Helper that lives for one Build call. It refers to the caller's look without copying it, so the
// look must outlive the builder.
struct Builder {
    const FighterLook& look;
    GameObject* root = nullptr;

    // Places a child at a root-relative point (the template is built unrotated).
    GameObject* Child(GameObject* parent, const char* name, Vector2 at) const {
        // The point stays relative to the root even when the parent is a deeper part; callers must
        // not pass an offset from the parent.
        GameObject* o = GameObject::Create(name, parent->transform());
        o->transform()->setPosition(engine::Vector3(at.x, at.y, 0));
        return o;
    }

    ShapeRenderer* Shape(GameObject* o, ShapeKind kind, Vector2 size, Color color, int order) const {
        auto* r = o->AddComponent<ShapeRenderer>();
        r->shape = kind;
        r->size = size;
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    // A body part: body, collider, fill, outline, bone overlay and a hinge to `parent`'s body.
    GameObject* Part(GameObject* parent, const char* name, BT type, Vector2 center, Vector2 size, float mass,
                     bool back, Vector2 hingeAt, float minAngle, float maxAngle, bool circle = false) const {
        // Without a parent the part is the root itself: no object is created, the name goes unused
        // and no hinge is added. That is how the torso becomes the free body everything else hangs
        // from.
        GameObject* o = parent ? Child(parent, name, center) : root;
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // One factor for all parts keeps the balance between them: at 1.15 the torso weighs 1.265
        // and a shin 0.46.
        rb->setMass(mass * look.massScale);
        if (circle) {
            o->AddComponent<engine::CircleCollider2D>()->setRadius(size.x * 0.5f);
        } else {
            auto* col = o->AddComponent<engine::CapsuleCollider2D>();
            col->setSize(size);
            // The capsule's long axis follows the larger side. Limbs stand upright, while a foot
            // of 0.42 by 0.17 lies flat.
            col->setDirection(size.x > size.y ? engine::CapsuleDirection2D::Horizontal
                                              : engine::CapsuleDirection2D::Vertical);
        }
        ShapeKind kind = circle ? ShapeKind::Circle : ShapeKind::Capsule;
        Shape(o, kind, size, look.body, back ? BackFillOrder : FrontFillOrder);

        // The outline is a second, larger shape on the part itself (after the fill, so the
        // part's first shape stays its sprite): one object fewer per part.
        ShapeRenderer* outline = Shape(o, kind, size + Vector2(2, 2) * OutlineWidth, look.outline,
                                       back ? BackOutlineOrder : FrontOutlineOrder);

        GameObject* bone = Child(o, "Bone", center);
        // The overlay is a thin core of the part, and a lying part needs its two factors swapped:
        // a foot of 0.42 by 0.17 gets a bone of 0.336 by 0.051. It starts with alpha 0, so it is
        // invisible until something changes its colour.
        Vector2 boneSize = circle ? size * 0.55f : Vector2(size.x * 0.3f, size.y * 0.8f);
        if (!circle && size.x > size.y) boneSize = {size.x * 0.8f, size.y * 0.3f};
        Shape(bone, kind, boneSize, Color(1, 1, 1, 0), BoneOrder);

        auto* body = o->AddComponent<Body>();
        body->bodyType = type;
        body->bones.emplace_back(bone);
        body->OutlineSprite = outline;

        if (parent) {
            auto* hinge = o->AddComponent<engine::HingeJoint2D>();
            hinge->setConnectedBody(parent->GetComponent<engine::Rigidbody2D>());
            // The anchor is given in the part's own space, which a subtraction yields because
            // nothing is rotated yet. For a default thigh, the hip at -0.525 and the centre at
            // -0.95 put it 0.425 above the centre.
            hinge->setAnchor(hingeAt - center);
            hinge->setUseLimits(true);
            hinge->setLimits({minAngle, maxAngle});
        }
        return o;
    }

    // Decorates the head with plain shapes that have no body or collider, so they change the looks
    // and not the physics. Every offset and size is a multiple of the head radius, which lets a
    // piece fit any head. Front details such as the visor sit towards +x and trailing ones towards
    // -x, so the pieces are laid out for a head that faces right.
    void Accent(GameObject* head, Vector2 headCenter) const {
        const float r = look.headRadius;
        // Returns the renderer so that a case can still round the corners or replace the accent
        // colour.
        auto add = [&](const char* name, ShapeKind kind, Vector2 at, Vector2 size) {
            GameObject* o = Child(head, name, headCenter + at);
            ShapeRenderer* s = Shape(o, kind, size, look.accent, AccentOrder);
            return s;
        };
        switch (look.headPiece) {
            case HeadPiece::None:
                break;
            case HeadPiece::Headband: {
                // Slightly wider than the head, so the band shows past its edge: with a radius of
                // 0.36 it measures 0.738 against 0.72.
                add("Band", ShapeKind::RoundedBox, {0, r * 0.25f}, {r * 2.05f, r * 0.38f})->cornerRadius =
                    r * 0.12f;
                add("TailA", ShapeKind::Capsule, {-r * 1.25f, r * 0.15f}, {r * 0.7f, r * 0.2f});
                add("TailB", ShapeKind::Capsule, {-r * 1.15f, -r * 0.1f}, {r * 0.6f, r * 0.18f});
                break;
            }
            case HeadPiece::Helmet: {
                add("Dome", ShapeKind::RoundedBox, {0, r * 0.45f}, {r * 2.15f, r * 1.15f})->cornerRadius =
                    r * 0.55f;
                add("Visor", ShapeKind::RoundedBox, {r * 0.35f, r * 0.05f}, {r * 1.2f, r * 0.22f})->color =
                    Color(0.1f, 0.1f, 0.12f, 1);
                add("Plume", ShapeKind::Capsule, {-r * 0.2f, r * 1.15f}, {r * 0.9f, r * 0.3f})->color =
                    Color(0.8f, 0.15f, 0.15f, 1);
                break;
            }
            case HeadPiece::Bandana: {
                add("Cap", ShapeKind::RoundedBox, {0, r * 0.55f}, {r * 2.1f, r * 0.95f})->cornerRadius =
                    r * 0.45f;
                add("Knot", ShapeKind::Circle, {-r * 1.05f, r * 0.35f}, {r * 0.4f, r * 0.4f});
                add("Patch", ShapeKind::Circle, {r * 0.45f, -r * 0.05f}, {r * 0.42f, r * 0.42f})->color =
                    Color(0.05f, 0.05f, 0.05f, 1);
                break;
            }
            case HeadPiece::Antenna: {
                // The mast spans 0.95 to 1.75 radii above the head's centre, so its foot sinks
                // into the head and the bulb, centred at 1.8, covers its tip.
                add("Mast", ShapeKind::Capsule, {0, r * 1.35f}, {r * 0.14f, r * 0.8f});
                add("Bulb", ShapeKind::Circle, {0, r * 1.8f}, {r * 0.36f, r * 0.36f});
                add("Eye", ShapeKind::RoundedBox, {r * 0.35f, r * 0.1f}, {r * 0.9f, r * 0.28f})
                    ->cornerRadius = r * 0.1f;
                break;
            }
            case HeadPiece::Stitches: {
                add("Scar", ShapeKind::RoundedBox, {r * 0.1f, r * 0.35f}, {r * 1.1f, r * 0.09f});
                add("StitchA", ShapeKind::RoundedBox, {-r * 0.2f, r * 0.35f}, {r * 0.08f, r * 0.32f});
                add("StitchB", ShapeKind::RoundedBox, {r * 0.15f, r * 0.35f}, {r * 0.08f, r * 0.32f});
                add("StitchC", ShapeKind::RoundedBox, {r * 0.5f, r * 0.35f}, {r * 0.08f, r * 0.32f});
                break;
            }
        }
    }

    // Background and fill are separate children, so the bar component can change the fill without
    // touching the frame. The fill leaves a margin of 0.05 at each end and 0.045 above and below,
    // and both corner radii are half the height, which gives round ends.
    ProgressBar* Bar(GameObject* parent, const char* name, Vector2 at, Color fillColor) const {
        GameObject* o = Child(parent, name, at);
        auto* bar = o->AddComponent<ProgressBar>();
        GameObject* back = Child(o, "Background", at);
        ShapeRenderer* bg =
            Shape(back, ShapeKind::RoundedBox, {1.3f, 0.2f}, Color(0.08f, 0.08f, 0.1f, 0.85f), BarOrder);
        bg->cornerRadius = 0.1f;
        GameObject* fillObject = Child(o, "Fill", at);
        ShapeRenderer* fill =
            Shape(fillObject, ShapeKind::RoundedBox, {1.2f, 0.11f}, fillColor, BarOrder + 1);
        fill->cornerRadius = 0.055f;
        bar->progressBarBackground = bg;
        bar->progressBarScale = fill;
        return bar;
    }

    // Particles are simulated in world space, so those already emitted stay where they are when
    // the fighter moves on. They keep their colour and fade to alpha 0 over their life instead of
    // vanishing abruptly.
    engine::ParticleSystem* Particles(GameObject* parent, const char* name, Vector2 at, Color color) const {
        GameObject* o = Child(parent, name, at);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->startColor = color;
        ps->particleShape = engine::ParticleShape::Circle;
        ps->sortingOrder = BarOrder - 1;
        ps->simulationSpace = engine::SimulationSpace::World;
        ps->useColorOverLifetime = true;
        ps->colorOverLifetimeStart = color;
        ps->colorOverLifetimeEnd = Color(color.r, color.g, color.b, 0);
        return ps;
    }
};

}  // namespace

// Distance from the root down to the soles of a straight-legged fighter: 0.525 + 1.7 + 0.16 =
// 2.385 for the default look. It repeats the geometry of Build, so a change to the hip inset, the
// leg chain or the foot's offset and height there must be made here too.
float FighterTemplate::FootDepth(const FighterLook& look) {
    const float hip = look.torsoLength * 0.5f - 0.05f;
    return hip + 2 * look.legLength + 0.16f;
}

void FighterTemplate::Build(GameObject& rootObject, const FighterLook& look) {
    Builder b{look, &rootObject};
    GameObject* root = &rootObject;

    const float halfTorso = look.torsoLength * 0.5f;
    // Hips and shoulders lie a little inside the torso's ends so the limbs overlap it. A torso of
    // 1.15 gives hips at -0.525 and shoulders at 0.475.
    const float hipY = -(halfTorso - 0.05f);
    const float shoulderY = halfTorso - 0.1f;
    const float lw = look.limbWidth;
    const float arm = look.armLength, leg = look.legLength;

    // Torso (the root: the fighter's main body).
    b.Part(nullptr, "Torso", BT::Torso, {0, 0}, {look.torsoWidth, look.torsoLength + look.torsoWidth * 0.5f},
           1.1f, false, {}, 0, 0);

    // Neck and head.
    const float neckLen = 0.3f;
    // Neck and head overlap their neighbours to leave no gap: by default the neck reaches from
    // 0.53 to 0.83, the torso's nominal top is 0.575, and the head starts at 0.80. Limits of 8 and
    // 12 degrees let the head lean at most 20 degrees from the torso.
    Vector2 neckC{0, halfTorso + neckLen * 0.35f};
    GameObject* neck = b.Part(root, "Neck", BT::Neck, neckC, {lw * 0.8f, neckLen}, 0.25f, false,
                              {0, halfTorso - 0.02f}, -8, 8);
    Vector2 headC{0, neckC.y + neckLen * 0.4f + look.headRadius};
    GameObject* head = b.Part(neck, "Head", BT::Head, headC, {look.headRadius * 2, look.headRadius * 2}, 0.5f,
                              false, {0, headC.y - look.headRadius * 0.9f}, -12, 12, true);
    b.Accent(head, headC);
    // A little joint friction holds the head up against its own weight; a blow still flops it.
    for (GameObject* o : {neck, head}) {
        auto* hinge = o->GetComponent<engine::HingeJoint2D>();
        hinge->setUseMotor(true);
        hinge->setMotor({0, 3.0f});
    }

    // Arms: upper arm, forearm ("hand" part) and a small fist bone carrying the IK and the weapon.
    auto buildArm = [&](bool right) {
        const bool back = !right;
        Vector2 shoulder{0, shoulderY};
        Vector2 elbow{0, shoulderY - arm};
        Vector2 wrist{0, shoulderY - 2 * arm};
        GameObject* upper =
            b.Part(root, right ? "RightArm" : "LeftArm", right ? BT::RightArm : BT::LeftArm,
                   (shoulder + elbow) * 0.5f, {lw, arm + lw}, 0.36f, back, shoulder, -180, 180);
        upper->GetComponent<engine::HingeJoint2D>()->setUseLimits(false);  // shoulders swing all round
        GameObject* fore =
            b.Part(upper, right ? "RightHand" : "LeftHand", right ? BT::RightHand : BT::LeftHand,
                   (elbow + wrist) * 0.5f, {lw, arm + lw}, 0.36f, back, elbow, -150, 150);
        auto* grab = fore->AddComponent<engine::FixedJoint2D>();
        // The grab point is the wrist in the forearm's own space, half an arm length below its
        // centre.
        grab->setAnchor(wrist - (elbow + wrist) * 0.5f);
        grab->setEnabled(false);  // the ragdoll spawner connects it to hang a figure by its hands

        GameObject* fist = b.Child(fore, right ? "RightFist" : "LeftFist", wrist);
        // The fist is not made by Part, so it has neither collider nor shape, and the mass scale
        // has to be applied here by hand.
        fist->AddComponent<engine::Rigidbody2D>()->setMass(0.28f * look.massScale);
        auto* wristHinge = fist->AddComponent<engine::HingeJoint2D>();
        wristHinge->setConnectedBody(fore->GetComponent<engine::Rigidbody2D>());
        wristHinge->setUseLimits(true);
        wristHinge->setLimits({-70, 70});
        return fist;
    };
    GameObject* rightFist = buildArm(true);
    GameObject* leftFist = buildArm(false);

    // Legs: thigh, shin and foot; the foot carries the leg's IK.
    auto buildLeg = [&](bool right) {
        const bool back = !right;
        const float x = right ? 0.04f : -0.04f;
        Vector2 hip{x, hipY};
        Vector2 knee{x, hipY - leg};
        Vector2 ankle{x, hipY - 2 * leg};
        GameObject* thigh =
            b.Part(root, right ? "RightThigh" : "LeftThigh", right ? BT::RightThigh : BT::LeftThigh,
                   (hip + knee) * 0.5f, {lw * 1.1f, leg + lw}, 0.48f, back, hip, -110, 110);
        GameObject* shin =
            b.Part(thigh, right ? "RightShin" : "LeftShin", right ? BT::RightShin : BT::LeftShin,
                   (knee + ankle) * 0.5f, {lw, leg + lw}, 0.4f, back, knee, -150, 150);
        GameObject* foot =
            b.Part(shin, right ? "RightFoot" : "LeftFoot", right ? BT::RightFoot : BT::LeftFoot,
                   ankle + Vector2(0, -0.08f), {0.42f, 0.17f}, 0.32f, back, ankle, -35, 35);
        // Extra grip on the soles alone; the other parts keep the collider's default friction.
        foot->GetComponent<engine::CapsuleCollider2D>()->setFriction(1.5f);
        return foot;
    };
    GameObject* rightFoot = buildLeg(true);
    GameObject* leftFoot = buildLeg(false);

    // Points mirrored to the facing: hand targets and the poles of elbows and knees.
    GameObject* points = b.Child(root, "PointsRoot", {0, 0});
    GameObject* rightTarget = b.Child(points, "RightHandTarget", {0, shoulderY - 2 * arm});
    GameObject* leftTarget = b.Child(points, "LeftHandTarget", {0, shoulderY - 2 * arm});
    // A pole marks the side to which a joint bends: the elbows' lies behind at -x and the knees'
    // in front at +x. Both limbs of a pair share one, and as children of PointsRoot the poles
    // change sides with the facing.
    GameObject* elbowPole = b.Child(points, "ElbowPole", {-1.0f, shoulderY - arm * 1.5f});
    GameObject* kneePole = b.Child(points, "KneePole", {1.5f, hipY - leg});

    // Foot targets: placed every frame by the walk animation (world axes, from the hip).
    GameObject* rightFootTarget = b.Child(root, "RightFootTarget", {0.3f, hipY - 2 * leg - 0.1f});
    GameObject* leftFootTarget = b.Child(root, "LeftFootTarget", {-0.3f, hipY - 2 * leg - 0.1f});

    auto solver = [&](GameObject* on, GameObject* target, GameObject* pole, bool activeAtStart) {
        auto* s = on->AddComponent<Hinge2DIkSolver>();
        s->target = target;
        s->pole = pole;
        // Two segments per chain: forearm and upper arm, or shin and thigh.
        s->chainLength = 2;
        s->active = activeAtStart;
        return s;
    };
    // The hand solvers start switched off, so the arms hang loose until something activates them;
    // the legs are steered from the start.
    solver(rightFist, rightTarget, elbowPole, false);
    solver(leftFist, leftTarget, elbowPole, false);
    // The feet re-solve every frame: at five frames a step would be cut into three poses and
    // the walk would stumble; the hands keep the default.
    solver(rightFoot, rightFootTarget, kneePole, true)->updateEveryXFrames = 1;
    solver(leftFoot, leftFootTarget, kneePole, true)->updateEveryXFrames = 1;

    GameObject* center = b.Child(root, "Center", {0, 0});

    // Bars, effects and shield.
    const float headTop = headC.y + look.headRadius;
    ProgressBar* health = b.Bar(root, "HealthBar", {0, headTop + 0.55f}, Color(0.35f, 0.85f, 0.3f, 1));
    ProgressBar* jump = b.Bar(root, "JumpBar", {0, headTop + 0.3f}, Color(1.0f, 0.8f, 0.2f, 1));

    // Stars over the head, wherever the head lolls.
    engine::ParticleSystem* stun =
        b.Particles(head, "StunParticles", {0, headTop + 0.1f}, Color(1, 0.9f, 0.3f, 1));
    stun->startLifetime = {0.5f, 0.8f};
    stun->startSpeed = {0.6f, 1.2f};
    stun->startSize = {0.14f, 0.22f};
    // At 18 a second and a mean life of 0.65 seconds, about 12 stars are in the air at once.
    stun->rateOverTime = 18;
    stun->spreadAngle = 70;
    stun->shapeRadius = 0.35f;

    engine::ParticleSystem* heal = b.Particles(root, "HealParticles", {0, 0}, Color(0.4f, 1, 0.45f, 1));
    heal->startLifetime = {0.6f, 1.0f};
    heal->startSpeed = {1.0f, 2.0f};
    heal->startSize = {0.1f, 0.2f};
    heal->rateOverTime = 30;
    heal->spreadAngle = 30;
    heal->shapeRadius = 0.8f;

    GameObject* shield = b.Child(root, "Shield", {0, -0.3f});
    b.Shape(shield, ShapeKind::Circle, {4.6f, 4.6f}, Color(0.35f, 0.75f, 1, 0.22f), AccentOrder + 2);
    // The rim is a larger disc drawn under the shield, so only a ring 0.075 wide shows around it.
    // As the shield's child it moves with it.
    GameObject* rim = b.Child(shield, "Rim", {0, -0.3f});
    b.Shape(rim, ShapeKind::Circle, {4.75f, 4.75f}, Color(0.5f, 0.85f, 1, 0.35f), AccentOrder + 1);

    // The fighter's own components.
    auto* audio = root->AddComponent<engine::AudioSource>();
    audio->setPlayOnAwake(false);

    auto* ragdoll = root->AddComponent<Ragdoll>();
    // Looked up while the fighter is built, so the blood template must be registered by then;
    // RegisterAll sees to it by registering blood first.
    ragdoll->_blood = engine::Templates::Find("Blood");
    ragdoll->useColor = true;
    ragdoll->bodyColor = look.body;
    ragdoll->useBackColor = look.useBackColor;
    ragdoll->useOutline = true;
    ragdoll->outlineColor = look.outline;

    auto* animator = root->AddComponent<StickmanAnimator>();
    animator->rightFootTarget = rightFootTarget;
    animator->leftFootTarget = leftFootTarget;
    animator->facing = points;
    // The walk's measures follow the leg length, so long and short legs move alike. The default
    // leg of 0.85 gives a standing depth of 2.345, a stride of 1.445 and a step height of 0.595.
    animator->standDepth = -hipY + 2 * leg + 0.12f;
    animator->strideLength = leg * 1.7f;
    animator->stepsPerSecond = 2.2f;
    animator->stepHeight = leg * 0.7f;

    auto* fighter = root->AddComponent<Stickman>();
    fighter->jumpBar = jump;
    fighter->healthBar = health;
    fighter->MaxHealth = 100;
    // Torque per degree of tilt: the torso alone carries the head and arms over two thin legs.
    fighter->stabilizationSpeed = 150;
    // A foot on the ground holds the body down against the legs' push as the feet change over.
    fighter->footingDamping = 5;
    fighter->footingMaxWeights = 4;
    fighter->Center = center;
    fighter->RightHandTarget = rightTarget;
    fighter->LeftHandTarget = leftTarget;
    fighter->PointsRoot = points;
    fighter->StunParticles = stun->gameObject();
    fighter->healParticles = heal->gameObject();
    fighter->Shield = shield;
}

// The list is built on the first call and never changes afterwards, so references to its elements
// stay valid; RegisterAll relies on this. The position in the list is the skin's number, and the
// plain, tintable skin has to remain first. Each entry states only what differs from the defaults
// in FighterLook.
const std::vector<FighterLook>& FighterTemplate::Skins() {
    static const std::vector<FighterLook> skins = [] {
        std::vector<FighterLook> s;
        FighterLook plain;
        plain.name = "Stickman_Plain";
        plain.body = Color(0.12f, 0.12f, 0.14f, 1);
        plain.tintable = true;
        s.push_back(plain);

        FighterLook ninja;
        ninja.name = "Stickman_Ninja";
        ninja.body = Color(0.2f, 0.22f, 0.3f, 1);
        ninja.accent = Color(0.9f, 0.2f, 0.22f, 1);
        ninja.headPiece = HeadPiece::Headband;
        ninja.limbWidth = 0.18f;
        ninja.massScale = 0.9f;
        s.push_back(ninja);

        FighterLook knight;
        knight.name = "Stickman_Knight";
        knight.body = Color(0.62f, 0.66f, 0.72f, 1);
        knight.accent = Color(0.78f, 0.8f, 0.85f, 1);
        knight.headPiece = HeadPiece::Helmet;
        knight.limbWidth = 0.24f;
        knight.torsoWidth = 0.38f;
        knight.massScale = 1.15f;
        s.push_back(knight);

        FighterLook pirate;
        pirate.name = "Stickman_Pirate";
        pirate.body = Color(0.55f, 0.33f, 0.2f, 1);
        pirate.accent = Color(0.85f, 0.15f, 0.15f, 1);
        pirate.headPiece = HeadPiece::Bandana;
        pirate.headRadius = 0.38f;
        s.push_back(pirate);

        FighterLook robot;
        robot.name = "Stickman_Robot";
        robot.body = Color(0.25f, 0.6f, 0.85f, 1);
        robot.accent = Color(1.0f, 0.75f, 0.2f, 1);
        robot.headPiece = HeadPiece::Antenna;
        robot.limbWidth = 0.23f;
        robot.torsoWidth = 0.42f;
        robot.headRadius = 0.34f;
        robot.massScale = 1.1f;
        s.push_back(robot);

        FighterLook zombie;
        zombie.name = "Stickman_Zombie";
        zombie.body = Color(0.42f, 0.68f, 0.35f, 1);
        zombie.accent = Color(0.2f, 0.12f, 0.12f, 1);
        zombie.headPiece = HeadPiece::Stitches;
        zombie.armLength = 0.78f;
        zombie.limbWidth = 0.19f;
        zombie.headRadius = 0.39f;
        s.push_back(zombie);
        return s;
    }();
    return skins;
}

// Names that are already registered are left alone, so a template registered earlier under a
// skin's name wins and a second call adds nothing.
void FighterTemplate::RegisterAll() {
    if (!engine::Templates::Find("Blood")) {
        engine::Templates::Register("Blood", [](GameObject& root) {
            root.AddComponent<BloodEffect>()->lifetime = 1.2f;
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->looping = false;
            ps->duration = 0.2f;
            // No steady stream: the whole effect is one burst of 16 drops at the start. The last
            // of them are gone after at most 0.2 + 0.8 = 1.0 seconds, within the effect's lifetime
            // of 1.2.
            ps->rateOverTime = 0;
            ps->bursts.push_back({0, 16});
            ps->startLifetime = {0.35f, 0.8f};
            ps->startSpeed = {1.5f, 4.5f};
            ps->startSize = {0.07f, 0.15f};
            ps->startColor = Color(0.78f, 0.05f, 0.08f, 1);
            ps->gravityModifier = 0.8f;
            ps->spreadAngle = 180;
            ps->particleShape = engine::ParticleShape::Circle;
            ps->simulationSpace = engine::SimulationSpace::World;
            ps->sortingOrder = BarOrder - 1;
        });
    }
    for (const FighterLook& look : Skins())
        if (!engine::Templates::Find(look.name))
            engine::Templates::Register(look.name, [&look](GameObject& root) { Build(root, look); });
}

}  // namespace MyGame
