#pragma once
// Components that place or size rectangles (layouts, scroll views, scroll bars). The UISystem
// calls ApplyLayout children first, before pointer handling and before drawing, so a parent
// sees its children's final sizes.
namespace engine {

class UILayoutElement {
  public:
    virtual ~UILayoutElement() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
