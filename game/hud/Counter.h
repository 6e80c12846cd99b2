#pragma once
// The count-down before a fight: shows startValue, steps one per timeBetweenCounts towards
// endValue (down or up), each number shrinking from maxScale to minScale, then shows endMessage
// at maxScale and raises OnEnd timeBetweenCounts later. Everything runs in scaled time, so a
// time scale of 0 holds the count where it is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class Counter : public engine::Component {
  public:
    SR_COMPONENT(Counter)

    int startValue = 3;
    int endValue = 0;
    float timeBetweenCounts = 1.0f;
    engine::Vector3 minScale{1, 1, 1};
    engine::Vector3 maxScale{1, 1, 1};
    std::string endMessage;
    engine::Ref<engine::UIText> textField;
    int currentValue = 0;
    engine::Event<> OnStart;
    engine::Event<> OnEnd;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Count();
    void ShowText(const std::string& text);
};

}  // namespace MyGame::UI
