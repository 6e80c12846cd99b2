#pragma once
// Draws a world object tree (a template, by name) inside the element's rectangle: the tree's
// shapes are scaled to fit the rectangle, less `padding` on each side, keeping their
// proportions, and centred in it. Interface pictures of fighters, weapons and levels are drawn
// from the very templates the game plays with, so a picture can never drift from its subject.
//
// Only shapes are drawn (particles and trails belong to a running scene); objects switched off
// in the template stay hidden, as they would be when it is instantiated.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class GameObject;
class ShapeRenderer;

class UIObjectView : public UIGraphic {
  public:
    SR_COMPONENT(UIObjectView)

    UIObjectView() { raycastTarget = false; }
    UIObjectView(const UIObjectView& o);

    std::string source;  // template name
    float padding = 8;   // canvas units
    // Objects of these names (and what is below them) stay out of the picture: the parts of a
    // template that belong to play rather than to its looks (a fighter's bars and shield).
    std::vector<std::string> hiddenObjects;

    // The template drawn (none when `source` names none).
    GameObject* sourceObject() const;
    // World bounds of the drawn shapes; false when there is nothing to draw.
    bool ShapeBounds(Bounds& out);

    void Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) override;
    void Fields(FieldVisitor& v) override;

  protected:
    // The colour a shape is drawn in; subclasses recolour parts (the plain skin's tint).
    virtual Color ShapeColor(const ShapeRenderer& shape, Color authored) const;
    // False leaves an object and everything below it out of the picture.
    virtual bool DrawsObject(const GameObject&) const { return true; }
    // Around every use of the template's transforms (a subclass may pose it for the picture and
    // must put it back in EndPose).
    virtual void BeginPose(GameObject&) {}
    virtual void EndPose(GameObject&) {}

  private:
    void Collect();
    void DrawPosed(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect);
    void CollectShapes(GameObject& o, bool root, std::vector<ShapeRenderer*>& out) const;

    struct Entry {
        Ref<ShapeRenderer> shape;
        int order;
        float depth;
        int index;
    };
    // Gathered once per source: templates do not change while the game runs.
    std::vector<Entry> shapes_;
    std::string collectedFor_;
    Ref<GameObject> collected_;
    bool boundsValid_ = false;
    Bounds bounds_;
};

}  // namespace engine
