#pragma once
// The orthographic camera of a scene. The main camera is the enabled camera tagged
// "MainCamera" (the highest depth wins), or else the first enabled camera.
// Screen points are view pixels as the backends use them: origin top-left, y down.
#include "engine/core/Component.h"
#include "engine/render/Camera2D.h"
#include "engine/render/EnabledList.h"

namespace engine {

class Camera final : public Component {
  public:
    SR_COMPONENT(Camera)

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1);
    int depth = 0;
    float parallaxDistance = 10;

    static Camera* main();

    // The projection as of now (transform position, the view size of the last frame drawn).
    Camera2D Projection() const;
    // What the frame is drawn through: the projection, or a view set in its place for a while
    // (a kill-cam's close framing). Game code reading the camera sees its own view still.
    Camera2D DrawnProjection() const;
    void SetDrawnView(Vector2 centre, float halfHeight) {
        drawnCentre_ = centre;
        drawnSize_ = halfHeight;
        drawnViewSet_ = true;
    }
    void ClearDrawnView() { drawnViewSet_ = false; }
    bool hasDrawnView() const { return drawnViewSet_; }
    Vector2 viewSize() const { return viewSize_; }
    void setViewSize(Vector2 size) { viewSize_ = size; }
    float aspect() const { return Projection().aspect(); }

    Vector2 WorldToScreenPoint(Vector2 world) const { return Projection().WorldToScreen(world); }
    Vector2 ScreenToWorldPoint(Vector2 screen) const { return Projection().ScreenToWorld(screen); }
    Vector2 WorldToViewportPoint(Vector2 world) const { return Projection().WorldToViewport(world); }
    Vector2 ViewportToWorldPoint(Vector2 viewport) const { return Projection().ViewportToWorld(viewport); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

  private:
    friend class EnabledList<Camera>;
    Vector2 viewSize_{1280, 720};
    Vector2 drawnCentre_;
    float drawnSize_ = 5;
    bool drawnViewSet_ = false;
    int enabledSlot_ = -1;
};

}  // namespace engine
