#pragma once
// Root of an interface tree, drawn over the world. Laid out in canvas units: the reference
// resolution scaled to the screen, blending between matching the width and matching the height
// in log space (match 0 = width, 1 = height), so a canvas keeps its proportions on any window.
// Canvas space has its origin at the bottom-left and y up; screen pixels have y down.
//
// A world canvas instead lives in the scene (bars over a fighter's head): its rectangle is the
// RectTransform on its own object, in that object's local units, seen through the world camera
// (the UISystem takes the main camera's projection each frame). It is still drawn over the world.
#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/render/Camera2D.h"

namespace engine {

enum class CanvasMode { Screen, World };

class Canvas final : public Component {
  public:
    SR_COMPONENT(Canvas)

    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws later (on top) and is hit first
    CanvasMode mode = CanvasMode::Screen;

    // The camera world canvases are seen through.
    static void SetWorldCamera(const Camera2D& camera);
    static const Camera2D& worldCamera();

    // Screen pixels per canvas unit for the current screen (screen canvases).
    float scaleFactor() const;
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    // Size of the canvas in canvas units.
    Vector2 size() const;
    // The canvas's own rectangle in canvas space (origin bottom-left for screen canvases, at
    // the pivot for world canvases).
    Rect rootRect() const;
    // Canvas space to screen pixels and back.
    Affine2D canvasToScreen() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvasToScreen().Point(canvas); }

    // Registration order tie-breaks equal sorting orders.
    int registrationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Canvas() override;
    void Fields(FieldVisitor& v) override;

  private:
    int serial_ = 0;
    // The last scale worked out and what it was worked out from: every element placed or drawn
    // asks for it, and it changes only with the screen or the settings.
    struct Scale {
        Vector2 screen{-1, -1}, reference;
        float match = 0, value = 1;
    };
    mutable Scale scale_;
};

}  // namespace engine
