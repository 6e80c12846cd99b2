#pragma once
// Gives a count-down its closing word from the word table ("FIGHT!" in English). Looked up at
// the first frame, when the scene's word table has loaded, which is well before the count ends;
// without a word the counter keeps the message it was built with.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/Counter.h"

namespace MyGame::UI {

class LocaleCounterMessage : public engine::Component {
  public:
    SR_COMPONENT(LocaleCounterMessage)

    engine::Ref<Counter> counter;
    std::string key;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI
