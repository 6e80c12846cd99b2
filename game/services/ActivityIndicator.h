#pragma once
// A ring of dots that brighten one after another while the game waits for something it cannot
// hurry (a network reply), so the player sees that it has not hung. Runs in unscaled time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"

namespace Utilities {

class ActivityIndicator : public engine::Component {
  public:
    SR_COMPONENT(ActivityIndicator)

    std::vector<engine::Ref<engine::UIImage>> dots;  // in the order they light up
    float turnSeconds = 1.0f;                        // one full round of the ring
    float dimAlpha = 0.2f;

    // Builds `count` dots on a ring of `radius` under this object.
    void BuildRing(int count, float radius, float dotSize, engine::Color color);

    // The dot that is brightest now.
    int LeadDot() const;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    float elapsed_ = 0;
};

}  // namespace Utilities
