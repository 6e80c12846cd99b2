#pragma once
// The stars of the result panel: as many are lit as the level lifecycle's completion gave
// (0 for a loss, 3 for a win or a reached finish). It sits outside the result window, on an
// object that stays active, because the level is often completed before the window is switched
// on and an object inside it may not have woken yet. A two-player match has a winner but no
// stars to give (its lifecycle's 0 means player 2 won), so the row is hidden there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"

namespace MyGame::UI::Elements {

class ResultStars : public engine::Component {
  public:
    SR_COMPONENT(ResultStars)

    ResultStars() = default;
    ResultStars(const ResultStars& o)
        : Component(o), stars(o.stars), row(o.row), litColor(o.litColor), dimColor(o.dimColor) {}

    // Each star may be made of several shapes; all of them take the colour.
    std::vector<std::vector<engine::Ref<engine::UIImage>>> stars;
    engine::Ref<engine::GameObject> row;  // holds the stars
    engine::Color litColor{1.0f, 0.8f, 0.2f, 1};
    engine::Color dimColor{0.22f, 0.25f, 0.33f, 1};  // opaque: the shapes overlap

    void SetStars(int count);
    int shownStars() const { return shown_; }

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Event<int>::Subscription completed_;
    int shown_ = 0;
};

}  // namespace MyGame::UI::Elements
