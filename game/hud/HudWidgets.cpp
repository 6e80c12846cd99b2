/*
 * Builds interface elements in layers: Rect and Fill create the object and place it, Image adds a
 * shape to a Rect, and Card and Button build on Image. Each call creates new objects under the
 * given parent and returns the component the caller goes on to configure. Presses are off by
 * default in Image, and the builders that need them switch them on. Clicks share one path,
 * PlayClick, which looks up the sound setting each time.
 */
#include "game/hud/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/core/PlayerDataManager.h"
#include "game/hud/HudStyle.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/localisation_audio/SoundManager.h"

namespace MyGame::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

RectTransform* HudWidgets::Rect(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                Vector2 position, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // Both anchors on the same point mean the element does not stretch with its parent, so
    // sizeDelta is its whole size.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* HudWidgets::Fill(const std::string& name, engine::Transform* parent) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

engine::UIImage* HudWidgets::Image(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                   Vector2 position, Vector2 size, engine::Color color, engine::UIShape shape,
                                   float radius) {
    auto* img = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::UIImage>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    img->raycastTarget = false;  // decoration; controls turn it back on
    return img;
}

engine::UIText* HudWidgets::Label(engine::Transform* parent, const std::string& text, float fontSize,
                                  const std::string& key, bool bold, engine::Color color) {
    GameObject* o = Fill("Label", parent)->gameObject();
    auto* t = o->AddComponent<engine::UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    // Words come in two languages of very different lengths; none may spill out of its place.
    t->shrinkToFit = true;
    // Without a key no LocaleString is added and the text stays as given, which suits numbers and
    // text set from code.
    if (!key.empty()) o->AddComponent<LocaleString>(key);
    return t;
}

engine::UIImage* HudWidgets::Card(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                  Vector2 position, Vector2 size, engine::Color color, float radius) {
    // Created before the card so that it lies underneath. It is 4 units larger on each side and 12
    // lower, so 16 units show below the card and none above it. It is a sibling, not a child:
    // moving or hiding only the returned card leaves the shadow where it was.
    Image(name + "Shadow", parent, anchor, position + Vector2{0, -12}, size + Vector2{8, 8}, HudStyle::Shadow,
          engine::UIShape::RoundedRect, radius + 4);
    engine::UIImage* card =
        Image(name, parent, anchor, position, size, color, engine::UIShape::RoundedRect, radius);
    card->raycastTarget = true;  // presses on a card never reach what is under it
    return card;
}

engine::UIButton* HudWidgets::Button(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                     Vector2 position, Vector2 size, engine::Color color,
                                     const std::string& text, const std::string& key, float fontSize) {
    // The face is both the button's picture and the parent of its label. With an empty `text` no
    // label is made, so a `key` passed with it has no effect.
    engine::UIImage* face = Image(name, parent, anchor, position, size, color, engine::UIShape::RoundedRect,
                                  HudStyle::ButtonRadius);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::UIButton>();
    button->highlightedColor = {1.08f, 1.08f, 1.08f, 1};
    button->pressedColor = {0.8f, 0.8f, 0.8f, 1};
    // Subscribed here, so callers add only their own action and need not play the sound.
    button->onClick.Subscribe([] { PlayClick(); });
    // A label keeps clear of the rounded ends of its button.
    if (!text.empty()) Label(face->transform(), text, fontSize, key)->fitPadding = HudStyle::ButtonRadius;
    return button;
}

void HudWidgets::PlayClick() {
    auto* player = engine::FindObjectOfType<Managers::PlayerDataManager>();
    // Only a player record that is found with Sound off silences the click; without a record it
    // still plays.
    if (player && !player->Sound) return;
    if (auto* sound = engine::FindObjectOfType<SoundManager>()) sound->PlayClick();
}

engine::UIWindow* HudWidgets::ModalWindow(const std::string& name, engine::Transform* canvas) {
    GameObject* o = Fill(name, canvas)->gameObject();
    // Added directly and not through Image, which would turn raycastTarget off; the backdrop has
    // to catch presses. It shares the window's object, so both are shown and hidden together.
    auto* dim = o->AddComponent<engine::UIImage>();
    dim->color = HudStyle::Dim;
    auto* w = o->AddComponent<engine::UIWindow>();
    w->hiddenScale = 0.94f;
    return w;
}

engine::UIWindow* HudWidgets::PlainWindow(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                          Vector2 position, Vector2 size) {
    // The object gets no image of its own, only the window; visible parts are added as children.
    auto* w = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::UIWindow>();
    w->hiddenScale = 0.9f;
    return w;
}

}  // namespace MyGame::UI
