#include "game/menus/FighterPicture.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::UI::FighterPicture);

namespace MyGame::UI {

namespace {

using BT = Body::BodyTypes;

// Degrees each limb turns from the template's hanging pose: the front arm raised to strike,
// the back arm out for balance, the legs apart with the knees bent.
float StanceAngle(BT part) {
    switch (part) {
        case BT::RightArm:
            return 70;
        case BT::RightHand:
            return 45;
        case BT::LeftArm:
            return -40;
        case BT::LeftHand:
            return -35;
        case BT::RightThigh:
            return 24;
        case BT::RightShin:
            return -22;
        case BT::LeftThigh:
            return -20;
        case BT::LeftShin:
            return -6;
        default:
            return 0;
    }
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

engine::Color FighterPicture::ShapeColor(const engine::ShapeRenderer& shape, engine::Color authored) const {
    const engine::Color tint = color;
    if (tint.r == 1 && tint.g == 1 && tint.b == 1) return authored;
    // Only the fill of a body part (the part's first shape), as the ragdoll recolours it.
    if (!shape.gameObject()->GetComponent<Body>()) return authored;
    if (shape.gameObject()->GetComponent<engine::ShapeRenderer>() != &shape) return authored;
    const engine::Color back(tint.r - 0.15f, tint.g - 0.15f, tint.b - 0.15f, authored.a);
    return shape.sortingOrder < -1 ? back : engine::Color(tint.r, tint.g, tint.b, authored.a);
}

bool FighterPicture::DrawsObject(const engine::GameObject& o) const {
    // The bars and the shield belong to a fight, not to the fighter's looks.
    const engine::Transform* root = o.transform();
    while (root->parent()) root = root->parent();
    const auto* stickman = root->gameObject()->GetComponent<Stickman>();
    if (!stickman) return true;
    const engine::GameObject* self = &o;
    if (stickman->Shield.get() == self) return false;
    for (const auto* bar : {stickman->healthBar.get(), stickman->jumpBar.get()})
        if (bar && bar->gameObject() == self) return false;
    return true;
}

void FighterPicture::BeginPose(engine::GameObject& root) {
    saved_.clear();
    std::vector<Body*> parts;
    root.GetComponentsInChildren(parts, true);
    for (Body* part : parts) {
        const float turn = StanceAngle(part->bodyType);
        auto* hinge = part->GetComponent<engine::HingeJoint2D>();
        if (turn == 0 || !hinge) continue;
        engine::Transform* t = part->transform();
        const engine::Vector3 p = t->localPosition();
        const float r = t->localRotation();
        saved_.push_back({t, p, r});
        // Turned about the joint: the anchor stays where it was in the parent.
        const engine::Vector2 a = hinge->anchor();
        const engine::Vector2 shift = Rotate(a, r) - Rotate(a, r + turn);
        t->setLocalRotation(r + turn);
        t->setLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
}

void FighterPicture::EndPose(engine::GameObject&) {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        it->transform->setLocalRotation(it->rotation);
        it->transform->setLocalPosition(it->position);
    }
    saved_.clear();
}

}  // namespace MyGame::UI
