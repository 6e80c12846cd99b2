/*
 * Draws a template's shapes as a picture fitted into an interface rectangle. Collect gathers and
 * sorts the shapes and measures their bounds; DrawPosed then places a camera so that those bounds
 * land centred in the rectangle, and renders the template's own shape components through it. Both
 * run between BeginPose and EndPose, because they read the template's transforms.
 */
#include "engine/ui/UIObjectView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

SR_REGISTER_COMPONENT(engine::UIObjectView);

namespace engine {

namespace {

// The shape's outline corners in world space (a box around circles and capsules).
template <class F>
void ForEachCorner(const ShapeRenderer& s, F&& f) {
    const Affine2D m = s.transform()->localToWorld() *
                       Affine2D::TRS({0, 0}, 0, {s.flipX ? -1.0f : 1.0f, s.flipY ? -1.0f : 1.0f});
    if (s.shape == ShapeKind::Polygon) {
        for (Vector2 p : s.points()) f(m.Point(p + s.offset));
        return;
    }
    Vector2 half = s.shape == ShapeKind::Circle ? Vector2{std::fabs(s.size.x), std::fabs(s.size.x)} * 0.5f
                                                : Vector2{std::fabs(s.size.x), std::fabs(s.size.y)} * 0.5f;
    for (Vector2 k : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
        f(m.Point(s.offset + Vector2{half.x * k.x, half.y * k.y}));
}

}  // namespace

// The gathered shapes and bounds are not copied; the copy collects its own on first use.
UIObjectView::UIObjectView(const UIObjectView& o)
    : UIGraphic(o), source(o.source), padding(o.padding), hiddenObjects(o.hiddenObjects) {}

// The root is taken even when inactive or refused by DrawsObject, but a hidden name applies to it
// too. A skipped object takes its whole subtree with it.
void UIObjectView::CollectShapes(GameObject& o, bool root, std::vector<ShapeRenderer*>& out) const {
    if (!root && (!o.activeSelf() || !DrawsObject(o))) return;
    for (const std::string& hidden : hiddenObjects)
        if (o.name() == hidden) return;
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<ShapeRenderer*>(c.get()); s && s->enabled()) out.push_back(s);
    for (Transform* child : o.transform()->children()) CollectShapes(*child->gameObject(), false, out);
}

GameObject* UIObjectView::sourceObject() const {
    return source.empty() ? nullptr : Templates::Find(source);
}

void UIObjectView::Collect() {
    GameObject* root = sourceObject();
    // An empty result does not count as gathered, so the tree is searched again on the next call.
    if (collectedFor_ == source && collected_.get() == root && !shapes_.empty()) return;
    collectedFor_ = source;
    collected_ = root;
    shapes_.clear();
    boundsValid_ = false;
    if (!root) return;
    std::vector<ShapeRenderer*> found;
    CollectShapes(*root, true, found);
    for (ShapeRenderer* s : found) shapes_.push_back({s, s->sortingOrder, s->depth(), 0});
    for (size_t i = 0; i < shapes_.size(); ++i) shapes_[i].index = static_cast<int>(i);
    // The world's own draw order: sorting order, then far to near, then creation order.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    // Starts inside out, so with no visible shape lo stays above hi and the bounds remain invalid.
    // Fully transparent shapes do not widen the picture.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Entry& e : shapes_) {
        if (!e.shape || e.shape->color.a <= 0) continue;
        ForEachCorner(*e.shape.get(), [&](Vector2 p) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        });
    }
    if (lo.x <= hi.x && lo.y <= hi.y) {
        bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        boundsValid_ = true;
    }
}

bool UIObjectView::ShapeBounds(Bounds& out) {
    GameObject* root = sourceObject();
    if (root) BeginPose(*root);
    Collect();
    if (root) EndPose(*root);
    if (boundsValid_) out = bounds_;
    return boundsValid_;
}

Color UIObjectView::ShapeColor(const ShapeRenderer&, Color authored) const {
    return authored;
}

void UIObjectView::Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) {
    GameObject* root = sourceObject();
    if (!root) return;
    BeginPose(*root);
    // As a separate method, DrawPosed can return early and EndPose still runs.
    DrawPosed(ctx, toScreen, rect);
    EndPose(*root);
}

void UIObjectView::DrawPosed(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) {
    Collect();
    if (!boundsValid_) return;
    const Rect inner{rect.x + padding, rect.y + padding, std::max(0.0f, rect.width - 2 * padding),
                     std::max(0.0f, rect.height - 2 * padding)};
    const Rect box = TransformRectBounds(toScreen, inner);  // screen pixels
    const Vector2 size = bounds_.size();
    if (box.width <= 0 || box.height <= 0 || size.x <= 0 || size.y <= 0) return;
    // The tighter axis decides: 4 by 4 units in a 200 by 100 box give min(50, 25) = 25.
    const float k = std::min(box.width / size.x, box.height / size.y);  // pixels per world unit
    const Vector2 view = ctx.backend.ViewSize();
    const Vector2 centre = box.center();
    Camera2D cam;
    cam.viewSize = view;
    // Half the view height in world units: 720 pixels at k 25 give 14.4.
    cam.orthographicSize = view.y / (2 * k);
    // The camera moves opposite to the wanted offset: for a box centred at x 960 in a 1280 view, k
    // 25 puts it 12.8 units left of the bounds' centre. The y sign flips because screen y runs
    // down.
    cam.position = {bounds_.center.x - (centre.x - view.x / 2) / k,
                    bounds_.center.y + (centre.y - view.y / 2) / k};

    // Earlier elements must be submitted before the camera drawing reuses the same batch.
    ctx.Flush();
    RenderContext rc(ctx.backend, ctx.batch);
    rc.setCamera(cam);
    const float alpha = drawColor(ctx.alpha).a;
    for (const Entry& e : shapes_) {
        ShapeRenderer* s = e.shape.get();
        if (!s) continue;
        // The shape belongs to the template, so its colour is changed just for Render and then put
        // back; otherwise the fade would build up from draw to draw.
        const Color authored = s->color;
        Color c = ShapeColor(*s, authored);
        c.a *= alpha;
        s->color = c;
        s->Render(rc);
        s->color = authored;
    }
    rc.Flush();
}

void UIObjectView::Fields(FieldVisitor& v) {
    UIGraphic::Fields(v);
    SR_FIELD(v, source);
    SR_FIELD(v, padding);
    SR_FIELD(v, hiddenObjects);
}

}  // namespace engine
