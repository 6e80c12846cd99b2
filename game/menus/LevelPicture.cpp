/*
 * Turns a level template into cached drawing data and paints that into a UI rectangle. Draw and
 * the query methods first call Collect, which walks the template when the source name or the
 * template found under it has changed, and stores terrain, shapes, scatter, sky colour and bounds.
 * Draw then sets up a camera that fits the bounds into the frame and paints sky, scatter, terrain
 * fills, terrain edges and shapes, in that order. Shapes and the scatter shape are live components
 * of the template, held by reference, so Draw alters their colour or transform for a moment and
 * must put them back.
 */
#include "game/menus/LevelPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/Vertex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/camera/MainCamera.h"
#include "game/level_objects/BackgroundSpawner.h"
#include "game/level_objects/Ground.h"

SR_REGISTER_COMPONENT(MyGame::UI::LevelPicture);

namespace MyGame::UI {

using engine::Color;
using engine::Vector2;

namespace {

// Widens the box lo..hi to take in p. Started from lo = +infinity and hi = -infinity, the first
// point sets both corners: (2, 3) gives lo = hi = (2, 3).
void Grow(Vector2& lo, Vector2& hi, Vector2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

}  // namespace

// Copies the settings and leaves the collected data empty, so a copy walks the template itself at
// its first Collect.
LevelPicture::LevelPicture(const LevelPicture& o)
    : UIGraphic(o), source(o.source), padding(o.padding), hiddenObjects(o.hiddenObjects) {}

// Matches the whole object name, case included.
bool LevelPicture::Hidden(const engine::GameObject& o) const {
    return std::find(hiddenObjects.begin(), hiddenObjects.end(), o.name()) != hiddenObjects.end();
}

// Walks depth first, parent before children. An inactive child drops out with everything below it,
// while the root is taken whatever its own active flag says.
void LevelPicture::CollectObject(engine::GameObject& o, bool root) {
    if (!root && !o.activeSelf()) return;
    if (auto* sky = o.GetComponent<BackgroundSpawner>()) {
        // Before the hidden test: the sky's own template shape is hidden, its scatter is not.
        if (sky->skyColor.a > 0) sky_ = sky->skyColor;
        // Without a prefab that carries a shape there is no scatter, and the sky stays a plain
        // colour.
        if (auto* prefab = sky->backgroundPrefab.get())
            if (auto* shape = prefab->GetComponent<engine::ShapeRenderer>()) {
                cloudShape_ = shape;
                cloudOrder_ = sky->sortingOrder;
                const Color tint = shape->color;
                // Brightness scales the tint's colour channels while the piece's alpha replaces
                // the tint's: red 0.8 at brightness 0.5 becomes 0.4.
                sky->Scatter([&](const BackgroundSpawner::Piece& p) {
                    clouds_.push_back({p.at, p.size,
                                       Color(tint.r * p.brightness, tint.g * p.brightness,
                                             tint.b * p.brightness, p.alpha)});
                });
            }
    }
    // Leaving here skips the children too, so naming a parent in hiddenObjects hides its whole
    // subtree.
    if (Hidden(o)) return;
    auto* edge = o.GetComponent<engine::EdgeCollider2D>();
    auto* fill = o.GetComponent<engine::MeshRenderer>();
    // Terrain needs the ground component, a filled mesh and an edge of at least three points, the
    // fewest that enclose an area.
    if (edge && fill && o.GetComponent<Objects::Ground>() && edge->points().size() >= 3) {
        Terrain t;
        const engine::Affine2D toWorld = o.transform()->localToWorld();
        engine::Mesh mesh;
        if (mesh.SetPolygon(edge->points())) {
            // The outline is taken from the mesh's vertices rather than the edge's points, because
            // the triangle indices refer to those vertices.
            for (Vector2 p : mesh.vertices()) t.outline.push_back(toWorld.Point(p));
            t.triangles = mesh.triangles();
            t.patterned =
                fill->fill == engine::MeshFill::TiledPattern || fill->fill == engine::MeshFill::PatternByUV;
            t.pattern = fill->pattern;
            t.fill = fill->color;
            // Must come after the outline and triangles are filled in, since LayPattern reads
            // both. The local vertices passed along run parallel to the world outline, index for
            // index.
            if (t.patterned) LayPattern(t, *fill, *o.GetComponent<Objects::Ground>(), mesh.vertices());
            t.order = fill->sortingOrder;
            // With no line renderer lineWidth stays 0, which Draw takes as no edge to paint.
            if (auto* line = o.GetComponent<engine::LineRenderer>()) {
                t.line = line->startColor;
                t.lineWidth = line->width;
            }
            terrain_.push_back(std::move(t));
        }
    }
    // The cast also catches classes derived from ShapeRenderer. The list's size at the time of
    // adding serves as the creation index, the last tie-breaker in Collect's sort.
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<engine::ShapeRenderer*>(c.get()); s && s->enabled())
            shapes_.push_back({s, s->sortingOrder, s->depth(), static_cast<int>(shapes_.size())});
    for (engine::Transform* child : o.transform()->children()) CollectObject(*child->gameObject(), false);
}

void LevelPicture::LayPattern(Terrain& t, const engine::MeshRenderer& fill, const Objects::Ground& ground,
                              const std::vector<Vector2>& local) {
    // The uvs the piece gets in play: by the ground's own coordinates, or tiled in the world.
    std::vector<Vector2> uv;
    if (fill.fill == engine::MeshFill::PatternByUV) {
        float scale = 1;
        uv = Objects::Ground::TextureCoordinates(
            local, ground.textureScaleCoef > 1e-4f ? ground.textureScaleCoef : 7, scale);
    } else {
        // One tile spans one unit of uv: with tileSize 4, world x = 10 gives u = 2.5. A size near
        // zero falls back to one tile per world unit instead of dividing by it.
        const float inv = fill.tileSize > 1e-6f ? 1.0f / fill.tileSize : 1.0f;
        for (Vector2 p : t.outline) uv.push_back(p * inv);
    }
    const engine::Color32 white = engine::Color32::From(Color::white());
    // The vertices stay white here; Draw supplies the fill colour and fade, so a change of alpha
    // does not need the tiles laid again.
    for (size_t i = 0; i < t.outline.size(); ++i) t.tiles.AddVertex(t.outline[i], white, uv[i]);
    t.tiles.indices = t.triangles;
    // Cuts the finished triangles at the tile borders, so vertices and indices must both be in
    // place first. After this the tiles no longer have to match the outline index for index.
    engine::Shapes::SplitForTiling(t.tiles, 0, 0);
}

void LevelPicture::Collect() {
    engine::GameObject* root = source.empty() ? nullptr : engine::Templates::Find(source);
    // A missing template never counts as collected: each call looks it up again, so one that
    // appears later is picked up. A different object under the same name also causes a new walk.
    if (collectedFor_ == source && collected_.get() == root && root) return;
    collectedFor_ = source;
    collected_ = root;
    terrain_.clear();
    shapes_.clear();
    clouds_.clear();
    cloudShape_ = nullptr;
    sky_ = DefaultSkyColor();
    boundsValid_ = false;
    // An unknown source leaves everything empty and the bounds invalid, and Draw then paints
    // nothing.
    if (!root) return;
    CollectObject(*root, true);
    // The world's own draw order: sorting order, then far to near, then creation order.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
        if (a.order != b.order) return a.order < b.order;
        // Greater depth is painted first, so depth 5 ends up beneath depth 3 within one sorting
        // order.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    // Framed on the ground and what stands on it; the sky only fills the frame.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Terrain& t : terrain_)
        for (Vector2 p : t.outline) Grow(lo, hi, p);
    // A shape counts by its position, not its extent, and one with zero alpha does not stretch the
    // frame.
    for (const Shape& s : shapes_)
        if (s.shape && s.shape->color.a > 0) Grow(lo, hi, s.shape->transform()->position());
    // Fails when no point was added, as lo is then still +infinity and hi -infinity.
    if (lo.x <= hi.x && lo.y <= hi.y) {
        // Stored as centre and half size: corners (0, 0) and (10, 4) give (5, 2) for both.
        bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        boundsValid_ = true;
    }
}

int LevelPicture::terrainCount() {
    Collect();
    return static_cast<int>(terrain_.size());
}
int LevelPicture::shapeCount() {
    Collect();
    return static_cast<int>(shapes_.size());
}
int LevelPicture::patternedTriangleCount() {
    Collect();
    int n = 0;
    // Counted after the cut into tiles, so one large triangle can add many; plain pieces add 0.
    for (const Terrain& t : terrain_) n += t.tiles.triangleCount();
    return n;
}
int LevelPicture::scatterCount() {
    Collect();
    return static_cast<int>(clouds_.size());
}
Color LevelPicture::skyColor() {
    Collect();
    return sky_;
}

void LevelPicture::Draw(engine::UIDrawContext& ctx, const engine::Affine2D& toScreen,
                        const engine::Rect& rect) {
    Collect();
    if (!boundsValid_) return;
    // Padding wider than half the rectangle gives size 0 rather than a negative one, and the test
    // below then stops the drawing.
    const engine::Rect inner{rect.x + padding, rect.y + padding, std::max(0.0f, rect.width - 2 * padding),
                             std::max(0.0f, rect.height - 2 * padding)};
    const engine::Rect box = engine::TransformRectBounds(toScreen, inner);  // screen pixels
    const Vector2 size = bounds_.size();
    // Guards the divisions below. Content with no width or no height, such as a single point, is
    // not drawn.
    if (box.width <= 0 || box.height <= 0 || size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the proportions and fits both sides: a 50 by 20 level in a 200 by
    // 100 box gives min(4, 5) = 4, filling the width and using 80 pixels of height.
    const float k = std::min(box.width / size.x, box.height / size.y);  // pixels per world unit
    const Vector2 view = ctx.backend.ViewSize();
    const Vector2 centre = box.center();
    engine::Camera2D cam;
    cam.viewSize = view;
    cam.orthographicSize = view.y / (2 * k);
    // Shifts the camera so that the level's centre lands on the box's centre. With k = 4, a view
    // 1000 wide, box centre x = 700 and level centre x = 5, the camera goes to 5 - 200 / 4 = -45.
    // The y term has the opposite sign because screen y runs down and world y up.
    cam.position = {bounds_.center.x - (centre.x - view.x / 2) / k,
                    bounds_.center.y + (centre.y - view.y / 2) / k};
    const float alpha = drawColor(ctx.alpha).a;
    auto faded = [alpha](Color c) {
        c.a *= alpha;
        return engine::Color32::From(c);
    };

    // Sends the UI queued so far, so it stays beneath the picture; the render context below writes
    // into the same batch.
    ctx.Flush();
    engine::RenderContext rc(ctx.backend, ctx.batch);
    // The world's pattern textures, made once and shared with the levels in play.
    if (engine::RenderSystem* world = engine::RenderSystem::Current()) rc.setPatternCache(&world->patterns());
    rc.setCamera(cam);
    const engine::Affine2D w2s = rc.WorldToScreen(0, false);

    // The sky over the whole frame.
    {
        engine::VertexBuffer& out = rc.Batch();
        const engine::Color32 c = faded(sky_);
        const int a = out.AddVertex({box.x, box.y}, c), b = out.AddVertex({box.x + box.width, box.y}, c);
        const int d = out.AddVertex({box.x + box.width, box.y + box.height}, c);
        const int e = out.AddVertex({box.x, box.y + box.height}, c);
        out.AddTriangle(a, b, d);
        out.AddTriangle(a, d, e);
    }
    // The scatter, through the sky's own shape moved into each place; clipped to the frame.
    if (engine::ShapeRenderer* cloud = cloudShape_.get()) {
        // This is the template's own object, so its position, scale and colour are saved here and
        // put back after the loop.
        engine::Transform* t = cloud->transform();
        const engine::Vector3 at = t->position(), scale = t->localScale();
        const Color authored = cloud->color;
        for (const Cloud& c : clouds_) {
            const Vector2 s = w2s.Point(c.at);
            // A piece is kept or dropped by its centre.
            if (s.x < box.x || s.x > box.x + box.width || s.y < box.y || s.y > box.y + box.height) continue;
            t->setPosition({c.at.x, c.at.y, at.z});
            t->setLocalScale({c.size, c.size, c.size});
            Color col = c.color;
            col.a *= alpha;
            cloud->color = col;
            cloud->Render(rc);
        }
        cloud->color = authored;
        t->setPosition(at);
        t->setLocalScale(scale);
    }
    // The terrain: filled, then outlined. Without its texture (no pattern cache) a patterned
    // piece shows its pattern's own colour.
    for (const Terrain& t : terrain_) {
        const engine::TextureId texture = t.patterned ? rc.PatternTexture(t.pattern) : engine::NoTexture;
        if (texture != engine::NoTexture && !t.tiles.empty()) {
            engine::VertexBuffer& out = rc.Batch(texture);
            // The batch may already hold vertices, so the piece's indices are shifted by the count
            // before it.
            const int first = out.vertexCount();
            const engine::Color32 c = faded(t.fill);
            for (const engine::Vertex& v : t.tiles.vertices) out.AddVertex(w2s.Point(v.position), c, v.uv);
            for (int i : t.tiles.indices) out.indices.push_back(first + i);
            continue;
        }
        engine::VertexBuffer& out = rc.Batch();
        const int first = out.vertexCount();
        const engine::Color32 c = faded(t.patterned ? t.pattern.base : t.fill);
        for (Vector2 p : t.outline) out.AddVertex(w2s.Point(p), c);
        for (size_t i = 0; i + 2 < t.triangles.size(); i += 3)
            out.AddTriangle(first + t.triangles[i], first + t.triangles[i + 1], first + t.triangles[i + 2]);
    }
    // Edges get a pass of their own after the fills, so that a later piece's fill does not cover
    // an earlier piece's edge.
    for (const Terrain& t : terrain_) {
        if (t.lineWidth <= 0 || t.outline.size() < 2) continue;
        engine::VertexBuffer& out = rc.Batch();
        const engine::Color32 c = faded(t.line);
        // At least a pixel wide, or the edge vanishes at a picture's scale.
        const float half = std::max(0.5f, 0.5f * t.lineWidth * k);
        for (size_t i = 0; i + 1 < t.outline.size(); ++i) {
            const Vector2 a = w2s.Point(t.outline[i]), b = w2s.Point(t.outline[i + 1]);
            // The segment turned by a right angle, then scaled to half the width: from (0, 0) to
            // (10, 0) with half 0.5, n goes from (0, 10) to (0, 0.5). The four corners are the
            // ends plus and minus n.
            Vector2 n{a.y - b.y, b.x - a.x};
            const float len = n.magnitude();
            // Two equal points have no direction, and dividing by their length would spoil the
            // vertices.
            if (len <= 0) continue;
            n = n * (half / len);
            const int v = out.AddVertex(a + n, c);
            out.AddVertex(b + n, c);
            out.AddVertex(b - n, c);
            out.AddVertex(a - n, c);
            out.AddTriangle(v, v + 1, v + 2);
            out.AddTriangle(v, v + 2, v + 3);
        }
    }
    // The shapes: hazards, movers, crates, fighters, the finish.
    for (const Shape& e : shapes_) {
        engine::ShapeRenderer* s = e.shape.get();
        // The reference is empty once the template's shape is gone.
        if (!s) continue;
        const Color authored = s->color;
        Color c = authored;
        c.a *= alpha;
        // The fade goes through the component's own colour, which Render reads; it is restored
        // straight after so that fades do not multiply from frame to frame.
        s->color = c;
        s->Render(rc);
        s->color = authored;
    }
    // Sends the picture before the UI adds more to the shared batch.
    rc.Flush();
}

void LevelPicture::Fields(engine::FieldVisitor& v) {
    UIGraphic::Fields(v);
    SR_FIELD(v, source);
    SR_FIELD(v, padding);
    SR_FIELD(v, hiddenObjects);
}

}  // namespace MyGame::UI
