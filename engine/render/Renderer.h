#pragma once
// Base of everything drawn in the world. The render system draws enabled renderers on active
// objects in ascending sortingOrder, then from far to near (larger z first), then in creation
// order.
#include "engine/core/Component.h"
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
    float depth() const;

    void Fields(FieldVisitor& v) override;

  private:
    friend class EnabledList<Renderer>;
    int enabledSlot_ = -1;
};

}  // namespace engine
