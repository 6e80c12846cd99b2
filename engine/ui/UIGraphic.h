#pragma once
// Base of everything an interface tree draws (images, texts). Hit by the pointer ray cast when
// `raycastTarget` is set. `tint` is driven by buttons and switches and multiplies `color`.
#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"

namespace engine {

struct UIDrawContext;

class UIGraphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();  // not saved: set by the owning control

    // Draws the element's rectangle `rect` (local space, see RectTransform) with `toScreen`.
    virtual void Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) = 0;
    // True when the local point lies on the element.
    virtual bool HitTest(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

    Color drawColor(float groupAlpha) const {
        Color c = color * tint;
        c.a *= groupAlpha;
        return c;
    }
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
