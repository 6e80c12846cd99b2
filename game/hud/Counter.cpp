/*
 * Runs a count as a coroutine that Start launches and that ends itself on reaching endValue. Each
 * pass restarts the scale tween on the object, waits, then moves currentValue one step and
 * rewrites the text. Tweens and the delayed OnEnd are tied to the game object, so OnDestroy can
 * cancel them together.
 */
#include "game/hud/Counter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(MyGame::UI::Counter);

namespace MyGame::UI {

void Counter::Awake() {
    textField = GetComponent<engine::UIText>();
}

void Counter::ShowText(const std::string& text) {
    if (textField) textField->text = text;
}

void Counter::Start() {
    ShowText(std::to_string(startValue));
    // Count() compares and steps currentValue, so it must be set before the routine starts.
    currentValue = startValue;
    OnStart.Invoke();
    StartRoutine(Count());
}

engine::Routine Counter::Count() {
    // 3 to 0 gives 0 - 1 = -1, and 0 to 3 gives 1. Equal values give 0, but the loop then ends on
    // its first check.
    const int step = (endValue > startValue) - (endValue < startValue);
    while (true) {
        if (currentValue == endValue) {
            transform()->setLocalScale(maxScale);
            ShowText(endMessage);
            engine::Ref<Counter> self(this);
            engine::Tween::DelayedCall(gameObject(), timeBetweenCounts, [self] {
                if (self) self->OnEnd.Invoke();
            });
            co_return;
        }
        engine::Tween::Cancel(gameObject());
        transform()->setLocalScale(maxScale);
        engine::Tween::Scale(gameObject(), minScale, timeBetweenCounts);
        co_await engine::Wait::Seconds(timeBetweenCounts);
        currentValue += step;
        ShowText(std::to_string(currentValue));
    }
}

void Counter::OnDestroy() {
    engine::Tween::Cancel(gameObject());
}

void Counter::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, startValue);
    SR_FIELD(v, endValue);
    SR_FIELD(v, timeBetweenCounts);
    SR_FIELD(v, minScale);
    SR_FIELD(v, maxScale);
    SR_FIELD(v, endMessage);
    SR_FIELD(v, textField);
    SR_FIELD(v, currentValue);
}

}  // namespace MyGame::UI
