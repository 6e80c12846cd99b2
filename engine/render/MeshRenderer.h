#pragma once
// Draws the MeshFilter's mesh on the same object: plain colour, its own texture with the
// mesh's uvs, a procedural pattern tiled in world space (terrain: the pattern stays put
// while pieces move, and neighbouring pieces line up), or that pattern laid by the mesh's own
// uvs (a piece that carries its fill with it).
#include <memory>

#include "engine/core/Affine2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TilePattern.h"
#include "engine/render/VertexBuffer.h"

namespace engine {

class Mesh;

enum class MeshFill { Plain, Texture, TiledPattern, PatternByUV };

class MeshRenderer final : public Renderer {
  public:
    SR_COMPONENT(MeshRenderer)

    Color color = Color::white();
    MeshFill fill = MeshFill::Plain;
    TextureId texture = NoTexture;  // for MeshFill::Texture
    TilePatternSpec pattern;        // for MeshFill::TiledPattern and PatternByUV
    float tileSize = 1;             // world units per pattern repeat

    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

    // How many times the world-space copy was rebuilt (tests check that static meshes are not).
    int rebuildCount() const { return rebuilds_; }

  private:
    void Rebuild(const Mesh& mesh, const Affine2D& toWorld);

    // The mesh in world space with final uvs, rebuilt only when its inputs change.
    VertexBuffer world_;
    std::shared_ptr<const Mesh> cachedMesh_;  // held, so its address cannot be reused by a new mesh
    int cachedVersion_ = -1;
    Affine2D cachedToWorld_{0, 0, 0, 0, 0, 0};
    float cachedTileSize_ = 0;
    MeshFill cachedFill_ = MeshFill::Plain;
    Color cachedColor_;
    int rebuilds_ = 0;
    bool warnedInvalid_ = false;
};

}  // namespace engine
