/*
 * Replaces the counter's closing message once, in Start, with the word found under key; a missing
 * word table, counter or word leaves the message as it was.
 */
#include "game/hud/LocaleCounterMessage.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::LocaleCounterMessage);

namespace MyGame::UI {

void LocaleCounterMessage::Start() {
    const auto* words = Managers::LocalizationManager::Instance();
    if (!words || !counter) return;
    if (auto word = words->GetWord(key)) counter->endMessage = *word;
}

void LocaleCounterMessage::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, counter);
    SR_FIELD(v, key);
}

}  // namespace MyGame::UI
