#pragma once
// Small builders for the match interface: rectangles, rounded cards with a soft shadow, labels
// with a word-table key, buttons and modal windows over a dimmed screen.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI {

class HudWidgets {
  public:
    // An element anchored at one point of its parent, its pivot at its centre.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchor, engine::Vector2 position,
                                       engine::Vector2 size);
    // An element filling its parent.
    static engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);
    static engine::UIImage* Image(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                  engine::UIShape shape = engine::UIShape::RoundedRect, float radius = 0);
    // Text filling `parent`; with a key the word table replaces `text` at the first frame.
    static engine::UIText* Label(engine::Transform* parent, const std::string& text, float fontSize,
                                 const std::string& key = {}, bool bold = true,
                                 engine::Color color = engine::Color::white());
    // A rounded card with a shadow under it; children go on the returned card.
    static engine::UIImage* Card(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                 float radius);
    // The interface click, while the player's Sound setting is on. Buttons made here play it.
    static void PlayClick();
    static engine::UIButton* Button(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    engine::Color color, const std::string& text, const std::string& key,
                                    float fontSize = 46);
    // A window over the whole screen that dims the match behind it and catches presses.
    static engine::UIWindow* ModalWindow(const std::string& name, engine::Transform* canvas);
    // A window without a backdrop (its presses fall through to what is under it).
    static engine::UIWindow* PlainWindow(const std::string& name, engine::Transform* parent,
                                         engine::Vector2 anchor, engine::Vector2 position,
                                         engine::Vector2 size);
};

}  // namespace MyGame::UI
