/*
 * Draws a mesh in two stages, so one that stays still costs little per frame. Rebuild bakes
 * positions, colours and uvs into world_; Render repeats that only when an input differs from its
 * cached value, then maps world_ to the screen and appends it to a batch. A change in the
 * world-to-screen transform alone needs just the second stage.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shapes.h"

SR_REGISTER_COMPONENT(engine::MeshRenderer);

namespace engine {
namespace {
// Compares exactly, so even the smallest movement counts as a change.
bool SameMatrix(const Affine2D& a, const Affine2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

void MeshRenderer::Rebuild(const Mesh& mesh, const Affine2D& toWorld) {
    ++rebuilds_;
    world_.Clear();
    const auto& verts = mesh.vertices();
    // Render has already checked IsValid, so a size mismatch here means the array is empty and the
    // fallback applies: plain color, or uv left at its default.
    const bool hasColors = mesh.colors().size() == verts.size();
    const bool hasUv = mesh.uv().size() == verts.size();
    // A tileSize near zero or negative acts as 1. With tileSize 4, a vertex at world x = 10 gets u
    // = 10 * 0.25 = 2.5 under TiledPattern.
    const float inv = tileSize > 1e-6f ? 1.0f / tileSize : 1.0f;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector2 w = toWorld.Point(verts[i]);
        Color c = hasColors ? color * mesh.colors()[i] : color;
        Vector2 uv;
        if (fill == MeshFill::TiledPattern)
            uv = w * inv;
        else if ((fill == MeshFill::Texture || fill == MeshFill::PatternByUV) && hasUv)
            uv = mesh.uv()[i];
        world_.AddVertex(w, Color32::From(c), uv);
    }
    world_.indices.assign(mesh.triangles().begin(), mesh.triangles().end());
    // World-tiled uvs are split without a scan; for mesh uvs, one coordinate outside 0..1 is
    // enough.
    bool repeats = fill == MeshFill::TiledPattern;
    if (fill == MeshFill::Texture || fill == MeshFill::PatternByUV)
        for (const Vertex& v : world_.vertices)
            repeats = repeats || v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1;
    if (repeats && !world_.empty()) Shapes::SplitForTiling(world_, 0, 0);
}

void MeshRenderer::Render(RenderContext& context) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    if (!mesh.IsValid()) {
        // The flag stays set, so the message appears once per component and not on every frame.
        if (!warnedInvalid_)
            Log::Error("MeshRenderer on '" + gameObject()->name() +
                       "': mesh triangles, uvs or colours do not "
                       "match its vertices; not drawn");
        warnedInvalid_ = true;
        return;
    }
    Affine2D toWorld = DrawnLocalToWorld();
    // This test must cover every input Rebuild reads, or world_ goes stale; a new input needs a
    // cached copy here and below. The pattern is left out because it only selects the texture.
    if (filter->mesh != cachedMesh_ || mesh.version() != cachedVersion_ ||
        !SameMatrix(toWorld, cachedToWorld_) || tileSize != cachedTileSize_ || fill != cachedFill_ ||
        !(color == cachedColor_)) {
        Rebuild(mesh, toWorld);
        cachedMesh_ = filter->mesh;
        cachedVersion_ = mesh.version();
        cachedToWorld_ = toWorld;
        cachedTileSize_ = tileSize;
        cachedFill_ = fill;
        cachedColor_ = color;
    }
    if (world_.empty()) return;

    TextureId tex = NoTexture;
    if (fill == MeshFill::Texture) tex = texture;
    if (fill == MeshFill::TiledPattern || fill == MeshFill::PatternByUV)
        tex = context.PatternTexture(pattern);
    VertexBuffer& out = context.Batch(tex);
    Affine2D toScreen = context.WorldToScreen(depth(), parallax);
    int first = out.vertexCount();
    for (const Vertex& v : world_.vertices) out.AddVertex(toScreen.Point(v.position), v.color, v.uv);
    // Indices in world_ count from 0, so they shift by the vertices already in the batch: with 40
    // present, index 2 becomes 42.
    for (int i : world_.indices) out.indices.push_back(first + i);
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, color);
    SR_FIELD(v, fill);
    SR_FIELD(v, tileSize);
    SR_FIELD_NAMED(v, "patternKind", pattern.kind);
    SR_FIELD_NAMED(v, "patternSize", pattern.size);
    SR_FIELD_NAMED(v, "patternBase", pattern.base);
    SR_FIELD_NAMED(v, "patternDetail", pattern.detail);
}

}  // namespace engine
