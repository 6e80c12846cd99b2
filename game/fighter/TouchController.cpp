/*
 * Follows the pointer frame by frame and raises the start, movement and finish events of a drag.
 * Update handles press, hold and release in that order, then measures movement, so a release ends
 * the drag before the last check and raises no further Touching in that frame.
 */
#include "game/fighter/TouchController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

SR_REGISTER_COMPONENT(MyGame::Managers::TouchController);

namespace MyGame::Managers {

using engine::Input;
using engine::Vector2;

bool TouchController::IsPointerOverUIObject(Vector2 pos) {
    return engine::EventSystem::IsPointerOverUI(pos);
}

void TouchController::Update() {
    const Vector2 pointer = Input::pointerPosition();

    if (Input::GetPointerDown() && !IsPointerOverUIObject(pointer)) {
        firstTouchScreenPos = previousScreenPos = pointer;
        dragTime = 0;
        isDragging = true;
        TouchStarted.Invoke(StartTouchParams{firstTouchScreenPos});
    }
    if (isDragging && Input::GetPointer()) secondTouchScreenPos = pointer;
    if (Input::GetPointerUp() && !IsPointerOverUIObject(pointer)) {
        isDragging = false;
        // The end position is the one from the last held frame, since only the line for a held
        // pointer updates it.
        TouchFinished.Invoke(EndTouchParams{firstTouchScreenPos, secondTouchScreenPos, dragTime});
    }

    delta = Vector2::Distance(secondTouchScreenPos, previousScreenPos);
    // On a 540-wide screen 5 pixels become 5 / 0.5 = 10, enough for the default minDragDelta.
    if (relativeToScreenSize) delta /= engine::Screen::width() / kReferenceWidth;
    dragTime += engine::Time::deltaTime();

    if (isDragging && delta >= minDragDelta) {
        TouchingParams p;
        p.StartPosition = firstTouchScreenPos;
        p.CurrentPosition = secondTouchScreenPos;
        p.PreviousPosition = previousScreenPos;
        p.Duration = dragTime;
        Touching.Invoke(p);
        // Moves only when Touching is raised, so slow movement adds up: at 4 pixels a frame, the
        // third frame reaches 12 and passes 10.
        previousScreenPos = secondTouchScreenPos;
        if (autoCancelDrag) isDragging = false;
    }
}

void TouchController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, minDragDelta);
    SR_FIELD(v, relativeToScreenSize);
    SR_FIELD(v, autoCancelDrag);
    SR_FIELD(v, firstTouchScreenPos);
    SR_FIELD(v, secondTouchScreenPos);
    SR_FIELD(v, previousScreenPos);
    SR_FIELD(v, isDragging);
    SR_FIELD(v, delta);
    SR_FIELD(v, dragTime);
}

}  // namespace MyGame::Managers
