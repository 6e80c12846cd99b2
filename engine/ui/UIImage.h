#pragma once
// A filled shape in the element's rectangle: plain, with rounded corners, or the ellipse that
// fits it (a circle in a square). `fillAmount` shows only the left part (progress bars); an
// optional texture is stretched over the rectangle.
#include "engine/render/Vertex.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

enum class UIShape { Rect, RoundedRect, Circle };

class UIImage final : public UIGraphic {
  public:
    SR_COMPONENT(UIImage)

    UIShape shape = UIShape::Rect;
    float cornerRadius = 16;        // canvas units, RoundedRect only
    float fillAmount = 1;           // 0..1 from the left
    TextureId texture = NoTexture;  // set at run time from a backend texture

    void Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) override;
    bool HitTest(Vector2 local, const Rect& rect) const override;
    void Fields(FieldVisitor& v) override;

    // The shape's outline in local space, counter-clockwise (exposed for tests).
    void BuildOutline(std::vector<Vector2>& out, const Rect& rect, float pixelsPerUnit) const;
};

}  // namespace engine
