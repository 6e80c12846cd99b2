/*
 * Fetches the word for the key and writes it into a text component looked up afresh on each call.
 * Start and OnEnable both call it, so it may run repeatedly; a repeat simply writes the text
 * again.
 */
#include "game/localisation_audio/LocaleString.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::LocaleString);

namespace MyGame::UI {

void LocaleString::RefreshString() {
    const Managers::LocalizationManager* manager = Managers::LocalizationManager::Instance();
    if (!manager) return;
    engine::UIText* text = GetComponentInChildren<engine::UIText>();
    if (!text) return;
    if (auto word = manager->GetWord(key)) text->text = *word;
}

}  // namespace MyGame::UI
