/*
 * Holds the shared component lists as function-local statics, built on first use and handed out by
 * reference.
 */
#include "engine/ui/UIRegistry.h"

namespace engine {

UIList<Canvas>& UIRegistry::canvases() {
    static UIList<Canvas> list;
    return list;
}
UIList<Joystick>& UIRegistry::joysticks() {
    static UIList<Joystick> list;
    return list;
}
UIList<UIWindow>& UIRegistry::transitions() {
    static UIList<UIWindow> list;
    return list;
}

}  // namespace engine
