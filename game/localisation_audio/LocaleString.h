#pragma once
// Puts the word for `key` in the current language into the first interface text on this object or
// below it, when it starts and whenever it is shown again. Without a manager, or when the table lacks the
// word, the text stays as authored.
#include <string>

#include "engine/core/Component.h"

namespace MyGame::UI {

class LocaleString : public engine::Component {
  public:
    SR_COMPONENT(LocaleString)

    LocaleString() = default;
    explicit LocaleString(std::string k) : key(std::move(k)) {}

    std::string key;

    void RefreshString();

    void Start() override { RefreshString(); }
    // Again whenever it is shown: the language may have changed while it was hidden.
    void OnEnable() override { RefreshString(); }
    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, key); }
};

}  // namespace MyGame::UI
