#pragma once
// A floating text over a world point (damage numbers over a hit): it follows the point on
// screen as the camera moves, rises `distance` screen pixels above it at `speedUp`, fades from
// opaque to 0.05 over `popupTime` seconds and then destroys itself, or with `reuse` hides itself
// to be shown again: each activation starts it over. The creator sets `popupString` and
// `collisionPoint` before the popup's first frame (or before activating it again).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class Popup : public engine::Component {
  public:
    SR_COMPONENT(Popup)

    float popupTime = 0.6f;
    float distance = 1;
    float speedUp = 1;
    engine::Vector3 collisionPoint;
    std::string popupString;
    bool reuse = false;

    // Run-time state.
    engine::Ref<engine::RectTransform> r_tform;
    float transparency = 1;
    float time = 0;
    float xPos = 0, yPos = 0;
    engine::Ref<engine::UIText> text;
    engine::Vector3 startScreenPoint, endScreenPoint;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    void Begin();
    void Attach();

    bool started_ = false;
};

}  // namespace MyGame::UI
