#pragma once
// Interface components that the UISystem visits every frame register here while enabled.
#include "engine/ui/UIList.h"

namespace engine {

class Canvas;
class Joystick;
class UIWindow;

class UIRegistry {
  public:
    static UIList<Canvas>& canvases();
    static UIList<Joystick>& joysticks();
    static UIList<UIWindow>& transitions();  // windows with a show/hide transition under way
};

}  // namespace engine
