/*
 * Walks each canvas tree depth first and turns it into batched triangles. DrawCanvas clears the
 * shared batch and the clip depth, DrawNode draws an object's graphics and then its children
 * inside its mask, and the final flush submits what is left. Group alpha and clip rectangles
 * follow the recursion: both are put back before a node returns.
 */
#include "engine/ui/UICanvasRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

UICanvasRenderer::UICanvasRenderer() {
    batch_.vertices.reserve(4096);
    batch_.indices.reserve(8192);
    outline_.reserve(256);
    clipped_.reserve(256);
}

void UICanvasRenderer::DrawAll(RenderBackend& backend) {
    for (Canvas* c : UIRaycaster::SortedCanvases()) DrawCanvas(backend, *c);
}

void UICanvasRenderer::DrawCanvas(RenderBackend& backend, Canvas& canvas) {
    UIDrawContext ctx{backend, batch_, outline_, clipped_, 1.0f};
    batch_.Clear();
    clipDepth_ = 0;
    Transform* root = canvas.transform();
    DrawNode(ctx, root, UINodeParts::Of(root->gameObject()), RectTransform::PlacementOf(root),
             canvas.canvasToScreen());
    ctx.Flush();
}

void UICanvasRenderer::DrawNode(UIDrawContext& ctx, Transform* t, const UINodeParts& parts,
                                const UIPlacement& placement, const Affine2D& canvasToScreen) {
    GameObject* o = t->gameObject();
    float alphaBefore = ctx.alpha;
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, and 0 skips the whole subtree.
    if (parts.group) ctx.alpha *= Mathf::Clamp01(parts.group->alpha);
    if (ctx.alpha <= 0) {
        ctx.alpha = alphaBefore;
        return;
    }
    Affine2D toScreen = canvasToScreen * placement.toCanvas;
    for (const auto& c : o->components())
        if (UIGraphic* g = AsGraphic(c.get()); g && g->enabled()) g->Draw(ctx, toScreen, placement.rect);

    if (parts.mask) {
        // Triangles batched so far belong to the old clip, so they must be submitted before it
        // changes; the flush before PopClip does the same for the children.
        ctx.Flush();
        PushClip(ctx.backend, TransformRectBounds(toScreen, placement.rect));
    }
    for (Transform* child : t->children()) {
        GameObject* co = child->gameObject();
        if (!co->activeSelf() || co->isDestroyPending()) continue;
        UINodeParts cp = UINodeParts::Of(co);
        if (cp.isCanvas) continue;
        DrawNode(ctx, child, cp, cp.rect ? cp.rect->PlaceIn(placement) : placement, canvasToScreen);
    }
    if (parts.mask) {
        ctx.Flush();
        PopClip(ctx.backend);
    }
    ctx.alpha = alphaBefore;
}

void UICanvasRenderer::PushClip(RenderBackend& backend, Rect r) {
    if (clipDepth_ > 0) {  // nested masks show the overlap
        // Levels past the eighth are not stored, so they intersect with the eighth; clipDepth_
        // still counts them to keep pushes and pops paired.
        const Rect& p = clips_[std::min(clipDepth_, kMaxClipDepth) - 1];
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        // Spans 0..100 and 60..200 leave 60..100; disjoint ones get size 0 instead of a negative
        // one.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (clipDepth_ < kMaxClipDepth) clips_[clipDepth_] = r;
    ++clipDepth_;
    backend.SetClipRect(r);
}

void UICanvasRenderer::PopClip(RenderBackend& backend) {
    --clipDepth_;
    if (clipDepth_ > 0)
        backend.SetClipRect(clips_[std::min(clipDepth_, kMaxClipDepth) - 1]);
    else
        backend.ClearClipRect();
}

}  // namespace engine
