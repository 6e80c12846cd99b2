#pragma once
// A vector "sprite": rounded box, capsule, circle or polygon in the object's local space.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/VertexBuffer.h"

namespace engine {

enum class ShapeKind { RoundedBox, Capsule, Circle, Polygon };

class ShapeRenderer final : public Renderer {
  public:
    SR_COMPONENT(ShapeRenderer)

    ShapeKind shape = ShapeKind::RoundedBox;
    Vector2 size{1, 1};      // box and capsule extents; a circle's diameter is size.x
    float cornerRadius = 0;  // rounded box
    Vector2 offset;          // local centre
    Color color = Color::white();
    bool flipX = false, flipY = false;

    // Polygon outline in local space (either winding, may be concave).
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

  private:
    float LocalRadius() const;  // around `offset`, for culling

    std::vector<Vector2> points_;
    // Triangulated outline, redone only when the points change.
    std::vector<int> triangles_;
    bool trianglesDirty_ = true;
    bool triangulationFailed_ = false;
    VertexBuffer scratch_;
};

}  // namespace engine
