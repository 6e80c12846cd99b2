#pragma once
// The caption of the simple level window: the mode's name in the mode's colour, set each time the
// window opens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

class SelectLevelPanel : public engine::Component {
  public:
    SR_COMPONENT(SelectLevelPanel)

    engine::Ref<engine::UIText> caption;

    void OnWindowOpen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Ref<engine::UIWindow> window;
    uint32_t openSubscription_ = 0;
};
