#pragma once
// Builders for the menu windows, beside the match interface's HudWidgets: arrow buttons, on/off
// switches, a horizontal scroll view with its bar, and a window over the whole screen.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggleSwitch.h"

namespace MyGame::UI {

class MenuWidgets {
  public:
    // A round button with a chevron pointing left (-1) or right (+1).
    static engine::UIButton* Arrow(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 position, float size, int direction);
    static engine::UIToggleSwitch* Switch(const std::string& name, engine::Transform* parent,
                                          engine::Vector2 position);
    // A masked viewport of `size` at `position` holding `content` (created, pivot on its left
    // edge, as tall as the viewport), and a scroll bar `barGap` below it.
    static engine::UIScrollView* ScrollView(const std::string& name, engine::Transform* parent,
                                            engine::Vector2 position, engine::Vector2 size,
                                            engine::RectTransform*& content, float barGap = 36);
};

}  // namespace MyGame::UI
