#include "game/hud/TextShadow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(MyGame::UI::Elements::TextShadow);

namespace MyGame::UI::Elements {

void TextShadow::LateUpdate() {
    const engine::UIText* from = source.get();
    engine::UIText* own = GetComponent<engine::UIText>();
    if (!from || !own) return;
    if (own->text != from->text) own->text = from->text;  // copy on change only
    // Drawn at the size the source is drawn at: a text that shrinks into its box (a long
    // translation) must not leave a wider shadow behind.
    own->fontSize = from->fontSize;
    own->bold = from->bold;
    own->shrinkToFit = from->shrinkToFit;
    own->fitPadding = from->fitPadding;
    transform()->setLocalScale(from->transform()->localScale());
}

}  // namespace MyGame::UI::Elements
