#pragma once
// Text placed in the world (damage numbers, name tags). Its height is in world units, so it
// grows and shrinks with the camera like everything else in the scene.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextMesh final : public Renderer {
  public:
    SR_COMPONENT(TextMesh)

    std::string text;
    float size = 0.5f;  // line height in world units (times the object's scale)
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;

    // Size of the last drawn text in screen pixels.
    Vector2 lastDrawnSize() const { return lastSize_; }

    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

  private:
    Vector2 lastSize_;
};

}  // namespace engine
