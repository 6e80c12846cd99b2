#pragma once
// Components that place or size rectangles (layouts, scroll views, scroll bars). The UISystem
// calls ApplyLayout children first, before pointer handling and before drawing, so a parent
// sees its children's final sizes. ApplyLayout moves and sizes rectangles only: it must not
// add, remove, reparent, switch on or off or destroy objects or components (the UISystem keeps
// the list of elements it found between changes to the trees).
namespace engine {

class UILayoutElement {
  public:
    virtual ~UILayoutElement() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
