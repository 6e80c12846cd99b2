#pragma once
// The picture of a skin: the fighter template drawn in the interface, in a fighting stance (its
// limbs turned about their joints while it is drawn) and without its bars and shield. Given a
// colour other than white (the plain skin in the selector), the body parts wear it as a match
// tints the plain fighter: far limbs a shade darker.
#include <vector>

#include "engine/ui/UIObjectView.h"

namespace MyGame::UI {

class FighterPicture : public engine::UIObjectView {
  public:
    SR_COMPONENT(FighterPicture)

  protected:
    engine::Color ShapeColor(const engine::ShapeRenderer& shape, engine::Color authored) const override;
    bool DrawsObject(const engine::GameObject& o) const override;
    void BeginPose(engine::GameObject& root) override;
    void EndPose(engine::GameObject& root) override;

  private:
    struct Saved {
        engine::Transform* transform;
        engine::Vector3 position;
        float rotation;
    };
    std::vector<Saved> saved_;
};

}  // namespace MyGame::UI
