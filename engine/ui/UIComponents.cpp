/*
 * Registers the interface component types with the ComponentRegistry in one explicit call. Each
 * type needs its header included above the function, since Register is instantiated with the class
 * itself. Some of them, such as UIImage and UIButton, also have an SR_REGISTER_COMPONENT line in
 * their own source file, while UIObjectView has that line but no entry here.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIScrollbar.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggleSwitch.h"
#include "engine/ui/UIWindow.h"

namespace engine {

void RegisterUIComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<UIImage>();
    ComponentRegistry::Register<UIText>();
    ComponentRegistry::Register<UICanvasGroup>();
    ComponentRegistry::Register<UIRectMask>();
    ComponentRegistry::Register<UIButton>();
    ComponentRegistry::Register<UIToggleSwitch>();
    ComponentRegistry::Register<UIWindow>();
    ComponentRegistry::Register<UIScrollbar>();
    ComponentRegistry::Register<UIScrollView>();
    ComponentRegistry::Register<HorizontalLayout>();
    ComponentRegistry::Register<GridLayout>();
    ComponentRegistry::Register<Joystick>();
}

}  // namespace engine
