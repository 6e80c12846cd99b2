/*
 * Puts together menu controls from HudWidgets images and engine UI components, placed under a
 * parent the caller gives. Each builder follows the same path: make an image, mark it as a raycast
 * target so the pointer can hit it, then add the behaviour component to that image's object. Arrow
 * and Switch also subscribe the click sound here, so callers add just their own action to the
 * returned component.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIScrollbar.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"

namespace MyGame::UI {

using engine::Color;
using engine::UIShape;
using engine::Vector2;
using W = HudWidgets;
namespace S = HudStyle;

namespace {
constexpr Vector2 Centre{0.5f, 0.5f};
}

engine::UIButton* MenuWidgets::Arrow(const std::string& name, engine::Transform* parent, Vector2 position,
                                     float size, int direction) {
    engine::UIImage* face = W::Image(name, parent, Centre, position, {size, size}, S::Chip, UIShape::Circle);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::UIButton>();
    button->highlightedColor = {1.15f, 1.15f, 1.15f, 1};
    button->pressedColor = {0.75f, 0.75f, 0.75f, 1};
    button->onClick.Subscribe([] { W::PlayClick(); });
    // Two bars meeting at the tip.
    const float len = size * 0.36f, thick = size * 0.11f, d = static_cast<float>(direction);
    // The upper bar (s = 1) and the lower one (s = -1) tilt opposite ways and meet on the side of
    // d. For size 100 and direction +1, len is 36, the centres sit at x -7.2 and y ±11.9, and the
    // tilts are -45 and +45 degrees, so the right ends meet near x 5.5. Direction -1 mirrors both
    // offset and tilt.
    for (int s : {1, -1}) {
        engine::UIImage* bar =
            W::Image("Chevron", face->transform(), Centre, {-d * len * 0.2f, s * len * 0.33f}, {len, thick},
                     S::Text, UIShape::RoundedRect, thick / 2);
        bar->transform()->setLocalRotation(-d * s * 45.0f);
    }
    return button;
}

engine::UIToggleSwitch* MenuWidgets::Switch(const std::string& name, engine::Transform* parent,
                                            Vector2 position) {
    constexpr Vector2 Size{150, 76};
    engine::UIImage* bg =
        W::Image(name, parent, Centre, position, Size, S::Neutral, UIShape::RoundedRect, 38);
    bg->raycastTarget = true;
    auto* toggle = bg->gameObject()->AddComponent<engine::UIToggleSwitch>();
    toggle->onColor = S::Accent;
    toggle->offColor = S::Neutral;
    toggle->background = bg;
    // The knob keeps a small margin from the track's ends.
    engine::RectTransform* holder = W::Rect("KnobTrack", bg->transform(), Centre, {}, Size - Vector2{12, 12});
    engine::UIImage* knob =
        W::Image("Knob", holder->transform(), Centre, {}, {64, 64}, S::Text, UIShape::Circle);
    toggle->knob = knob->GetComponent<engine::RectTransform>();
    toggle->onValueChanged.Subscribe([](bool) { W::PlayClick(); });
    return toggle;
}

engine::UIScrollView* MenuWidgets::ScrollView(const std::string& name, engine::Transform* parent,
                                              Vector2 position, Vector2 size, engine::RectTransform*& content,
                                              float barGap) {
    engine::UIImage* view = W::Image(name, parent, Centre, position, size, Color::clear(), UIShape::Rect);
    view->raycastTarget = true;  // drags anywhere over the view scroll it
    view->gameObject()->AddComponent<engine::UIRectMask>();
    // Content starts as wide as the view; the caller's pointer is overwritten with the new rect.
    // Raising anchorMax to the top makes its height follow the view, and the left pivot makes
    // extra width grow to the right.
    content = W::Rect("Content", view->transform(), {0, 0}, {}, {size.x, 0});
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};

    // The bar is a sibling of the view, not a child, because the view's mask would clip it. For a
    // view 400 high with the default gap, it is placed 200 + 36 = 236 below the view's position.
    engine::UIImage* bar = W::Image(name + "Bar", parent, Centre, position - Vector2{0, size.y / 2 + barGap},
                                    {size.x * 0.6f, 16}, {1, 1, 1, 0.12f}, UIShape::RoundedRect, 8);
    bar->raycastTarget = true;
    engine::UIImage* handle =
        W::Image("Handle", bar->transform(), {0, 0}, {}, {}, {1, 1, 1, 0.55f}, UIShape::RoundedRect, 8);
    auto* scrollbar = bar->gameObject()->AddComponent<engine::UIScrollbar>();
    scrollbar->handle = handle->GetComponent<engine::RectTransform>();
    auto* scroll = view->gameObject()->AddComponent<engine::UIScrollView>();
    scroll->content = content;
    scroll->horizontalScrollbar = scrollbar;
    return scroll;
}

}  // namespace MyGame::UI
