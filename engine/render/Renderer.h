#pragma once
// Base of everything drawn in the world. The render system draws enabled renderers on active
// objects in ascending sortingOrder, then from far to near (larger z first), then in creation
// order.
#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Renderer : public Component {
  public:
    Renderer() = default;
    Renderer(const Renderer& other);  // a copy starts unlisted
    ~Renderer() override;

    int sortingOrder = 0;
    // Background and foreground layers: drawn smaller and slower the farther their z.
    bool parallax = false;

    virtual void Render(RenderContext& context) = 0;

    // Enabling keeps the renderer in the list the render system draws from; subclasses hook
    // in through OnRendererEnable/OnRendererDisable.
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

    // Every enabled renderer, of every engine (filter by engine).
    static const EnabledList<Renderer>& Enabled();

    // Local-to-screen matrix and the depth used for this renderer in the current frame.
    Affine2D LocalToScreen(const RenderContext& context) const;
    // Where it is drawn: its transform's pose, unless a pose to draw was set in its place (a
    // kill-cam showing a moment again). Only drawing reads it; the object does not move.
    const Affine2D& DrawnLocalToWorld() const {
        return drawnPoseSet_ ? drawnPose_ : transform()->localToWorld();
    }
    void SetDrawnPose(const Affine2D& pose) {
        drawnPose_ = pose;
        drawnPoseSet_ = true;
    }
    void ClearDrawnPose() { drawnPoseSet_ = false; }
    float depth() const;

    void Fields(FieldVisitor& v) override;

  private:
    friend class EnabledList<Renderer>;
    int enabledSlot_ = -1;
    Affine2D drawnPose_;
    bool drawnPoseSet_ = false;
};

}  // namespace engine
