#pragma once
// A level's picture in the level windows, drawn from the level's own template: its sky colour
// and scatter (the same clouds or stars as in play, from the same seed), its terrain filled with
// the level's pattern as in play and outlined, then its shapes (hazards, movers, crates, fighters, the
// finish) in the world's draw order, all fitted into the element's rectangle less `padding`.
// Objects named in `hiddenObjects` stay out (the fighters' bars, hint zones).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TilePattern.h"
#include "engine/render/VertexBuffer.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
class MeshRenderer;
}
namespace MyGame::Objects {
class Ground;
}

namespace MyGame::UI {

class LevelPicture : public engine::UIGraphic {
  public:
    SR_COMPONENT(LevelPicture)

    LevelPicture() { raycastTarget = false; }
    LevelPicture(const LevelPicture& o);

    std::string source;  // the level's template
    float padding = 8;   // canvas units
    std::vector<std::string> hiddenObjects;

    // What the picture holds, for tests: terrain pieces, shapes, scatter pieces, the sky colour.
    int terrainCount();
    int shapeCount();
    int scatterCount();
    // Triangles of the patterned terrain (0: the ground is drawn in plain colours only).
    int patternedTriangleCount();
    engine::Color skyColor();

    void Draw(engine::UIDrawContext& ctx, const engine::Affine2D& toScreen,
              const engine::Rect& rect) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    struct Terrain {
        std::vector<engine::Vector2> outline;  // world points
        std::vector<int> triangles;
        engine::TilePatternSpec pattern;
        engine::Color fill;
        bool patterned = false;
        // A patterned piece in world units, its uvs laid as in play and cut one tile per
        // triangle (the backend clamps uvs), made once when the level is collected.
        engine::VertexBuffer tiles;
        engine::Color line;
        float lineWidth = 0;
        int order = 0;
    };
    struct Shape {
        engine::Ref<engine::ShapeRenderer> shape;
        int order;
        float depth;
        int index;
    };
    struct Cloud {
        engine::Vector2 at;
        float size;
        engine::Color color;
    };

    void Collect();
    static void LayPattern(Terrain& t, const engine::MeshRenderer& fill, const Objects::Ground& ground,
                           const std::vector<engine::Vector2>& local);
    void CollectObject(engine::GameObject& o, bool root);
    bool Hidden(const engine::GameObject& o) const;

    std::vector<Terrain> terrain_;
    std::vector<Shape> shapes_;
    std::vector<Cloud> clouds_;
    engine::Ref<engine::ShapeRenderer> cloudShape_;
    int cloudOrder_ = 0;
    engine::Color sky_;
    engine::Bounds bounds_;
    bool boundsValid_ = false;
    std::string collectedFor_;
    engine::Ref<engine::GameObject> collected_;
};

}  // namespace MyGame::UI
