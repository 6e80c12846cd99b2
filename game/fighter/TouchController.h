#pragma once
// Scene service that turns the primary pointer (first finger, or the left mouse button) into
// drag gestures. Presses and releases over interface elements are ignored, so tapping a button
// starts or ends no drag.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/fighter/EndTouchParams.h"
#include "game/fighter/StartTouchParams.h"
#include "game/fighter/TouchingParams.h"

namespace MyGame::Managers {

class TouchController : public engine::Component {
  public:
    SR_COMPONENT(TouchController)

    // Width of the reference screen that relativeToScreenSize measures movement against.
    static constexpr float kReferenceWidth = 1080;

    float minDragDelta = 10;            // movement since the last Touching that raises the next
    bool relativeToScreenSize = false;  // measure in pixels of a 1080-wide screen
    bool autoCancelDrag = false;        // end the drag after its first Touching
    engine::Vector2 firstTouchScreenPos;
    engine::Vector2 secondTouchScreenPos;
    engine::Vector2 previousScreenPos;
    bool isDragging = false;
    float delta = 0;
    float dragTime = 0;

    engine::Event<const StartTouchParams&> TouchStarted;
    engine::Event<const TouchingParams&> Touching;
    engine::Event<const EndTouchParams&> TouchFinished;

    // True when `pos` (screen pixels) is over an interface element.
    static bool IsPointerOverUIObject(engine::Vector2 pos);

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::Managers
