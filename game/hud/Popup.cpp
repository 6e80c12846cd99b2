/*
 * Shows a text at a world point, then lets it rise and fade over popupTime. Start finds the parts
 * and begins the first showing, OnEnable begins later ones, and Update moves and fades the text. A
 * reusable popup switches itself off at the end; another is destroyed.
 */
#include "game/hud/Popup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

SR_REGISTER_COMPONENT(MyGame::UI::Popup);

namespace MyGame::UI {

engine::Vector2 Popup::ScreenOf(engine::Vector3 world) const {
    return cam ? cam->WorldToScreenPoint({world.x, world.y}) : engine::Vector2{world.x, world.y};
}

void Popup::Awake() {
    Attach();  // a popup made ahead joins the canvas now, not when first shown
}

void Popup::Attach() {
    // Safe to repeat: Start tries again if Awake found no canvas.
    if (canvas) return;
    canvas = engine::FindObjectOfType<engine::Canvas>();
    if (canvas) transform()->SetParent(canvas->transform(), false);
}

void Popup::Start() {
    text = GetComponentInChildren<engine::UIText>(true);
    Attach();
    cam = engine::Camera::main();
    r_tform = GetComponent<engine::RectTransform>();
    started_ = true;
    Begin();
    if (!reuse) engine::Destroy(gameObject(), popupTime);
}

void Popup::OnEnable() {
    // Before Start the text and transform are not yet looked up.
    if (started_) Begin();  // shown again: the first showing begins in Start
}

void Popup::Begin() {
    time = 0;
    transparency = 1;
    if (text) {
        text->text = popupString;
        text->color.a = 1;
    }
    const engine::Vector2 at = ScreenOf(collisionPoint);
    xPos = at.x;
    yPos = at.y;
    if (r_tform) r_tform->SetScreenPosition(at);
}

void Popup::Update() {
    const float dt = engine::Time::deltaTime();
    time += dt;
    const engine::Vector2 start = ScreenOf(collisionPoint);
    startScreenPoint = {start.x, start.y, 0};
    // Screen pixels run down the screen, so rising is towards smaller y.
    endScreenPoint = startScreenPoint - engine::Vector3{0, distance, 0};
    xPos = startScreenPoint.x;
    // Covers a share of the remaining distance each frame: with dt 0.02 and speedUp 5, a tenth.
    // The rise therefore starts fast and slows down.
    yPos = yPos + (endScreenPoint.y - yPos) * (dt * speedUp);
    if (r_tform) {
        // Attach put the popup right on this canvas.
        if (const engine::Canvas* c = canvas.get())
            r_tform->SetScreenPosition({xPos, yPos}, *c);
        else
            r_tform->SetScreenPosition({xPos, yPos});
    }
    // The extra 0.05 keeps the text fully opaque for the first twentieth of its time. A popupTime
    // of zero skips the division.
    transparency = 1.05f - (popupTime > 0 ? time / popupTime : 1.0f);
    if (text) text->color.a = std::clamp(transparency, 0.0f, 1.0f);
    if (reuse && time >= popupTime) gameObject()->SetActive(false);
}

void Popup::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, popupTime);
    SR_FIELD(v, distance);
    SR_FIELD(v, speedUp);
    SR_FIELD(v, collisionPoint);
    SR_FIELD(v, popupString);
    SR_FIELD(v, reuse);
}

}  // namespace MyGame::UI
