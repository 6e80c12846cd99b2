#pragma once
// A terrain piece authored as one open polyline (the edge collider's points, local units).
// Before the first frame it becomes the drawn outline, the solid polygon collision and a filled
// mesh whose pattern repeats every textureScaleCoef units. A self-crossing or degenerate outline
// is refused with a message: the piece then keeps its edge collision and draws only its line.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace MyGame::Objects {

class Ground : public engine::Component {
  public:
    SR_COMPONENT(Ground)

    float textureScaleCoef = 7;
    engine::Ref<engine::EdgeCollider2D> edgeCollider;
    engine::Ref<engine::PolygonCollider2D> polyCollider;
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vector2> newPoints;
    float textureScale = 1;
    float cornerRadius = 0;

    // Rebuilds outline, collision polygon and mesh from the edge collider; false (logged) when
    // the outline cannot be filled.
    bool RedrawGround();
    // Authoring: bevels every interior corner by three edge radii on both sides.
    void AddCornerPoints();

    // The fill's texture coordinates for a piece of outline `points`: the pattern repeats every
    // `coefficient` units, mirrored horizontally, fixed to local coordinates.
    static std::vector<engine::Vector2> TextureCoordinates(const std::vector<engine::Vector2>& points,
                                                           float coefficient, float& scale);

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::Objects
