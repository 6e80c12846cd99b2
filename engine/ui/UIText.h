#pragma once
// A line of text placed in the element's rectangle by `alignment` (the rectangle's matching
// point holds the matching point of the text). Font size is in canvas units, so text scales
// with the canvas and with the object's scale.
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class UIText final : public UIGraphic {
  public:
    SR_COMPONENT(UIText)

    UIText() { raycastTarget = false; }  // labels on buttons must not swallow presses

    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A text wider (or taller) than its rectangle, less `fitPadding` on the left and the right,
    // is drawn smaller until it fits: a translation may be much longer than the word it replaces.
    bool shrinkToFit = false;
    float fitPadding = 0;

    // The size in pixels the text is drawn at, `px` or less when it must shrink into a box of
    // `width` x `height` pixels.
    static float FitPixelSize(RenderBackend& backend, std::string_view text, float px, bool bold, float width,
                              float height);

    // Every text drawn this much larger (the "large text" setting), 1..2. A text made larger
    // still shrinks into its box, so it is never drawn larger than fits (nor smaller than it
    // would be at scale 1).
    static void SetTextScale(float scale);
    static float textScale();
    // The size in pixels the text is drawn at, with `ppu` screen pixels per canvas unit, in a
    // rectangle of `width` x `height` canvas units.
    float DrawnPixelSize(RenderBackend& backend, float ppu, float width, float height) const;

    void Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) override;
    // The local point of `rect` that the alignment pins.
    static Vector2 AnchorPoint(TextAnchor alignment, const Rect& rect);
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
