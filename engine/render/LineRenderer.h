#pragma once
// A line with width through a list of points, in world space or in the object's local space.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer final : public Renderer {
  public:
    SR_COMPONENT(LineRenderer)

    bool useWorldSpace = true;
    bool loop = false;
    float width = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileLength = 1;  // world units per repeat in Tile mode
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    TextureId texture = NoTexture;  // optional, created through the backend

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizing keeps existing points; new ones start at the origin.
    void setPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions);

    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

  private:
    std::vector<Vector3> positions_;
    std::vector<Vector2> points_;  // reused per frame
};

}  // namespace engine
