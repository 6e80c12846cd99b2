#pragma once
// Draws the enabled canvases through a render backend, bottom canvas first, each tree in
// hierarchy order (parents under their children, earlier siblings under later ones). Owns the
// reusable batch and outline buffers, so a steady interface draws without allocating.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
struct UIDrawContext;
struct UINodeParts;

class UICanvasRenderer {
  public:
    UICanvasRenderer();
    void DrawAll(RenderBackend& backend);
    void DrawCanvas(RenderBackend& backend, Canvas& canvas);

  private:
    void DrawNode(UIDrawContext& ctx, Transform* t, const UINodeParts& parts, const UIPlacement& placement,
                  const Affine2D& canvasToScreen);
    void PushClip(RenderBackend& backend, Rect screenRect);
    void PopClip(RenderBackend& backend);

    VertexBuffer batch_;
    std::vector<Vector2> outline_, clipped_;
    static constexpr int kMaxClipDepth = 8;
    Rect clips_[kMaxClipDepth];
    int clipDepth_ = 0;
};

}  // namespace engine
