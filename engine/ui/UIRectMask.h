#pragma once
// Clips the drawing and the pointer hits of the object's descendants to its rectangle
// (scroll view viewports).
#include "engine/core/Component.h"

namespace engine {

class UIRectMask final : public Component {
  public:
    SR_COMPONENT(UIRectMask)
};

}  // namespace engine
