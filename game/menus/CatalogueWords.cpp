/*
 * Builds a word-table key from a catalogue name and looks it up, falling back to the name itself
 * when no word is found.
 */
#include "game/menus/CatalogueWords.h"

#include "game/localisation_audio/LocalizationManager.h"

namespace MyGame::UI {

std::string CatalogueWords::KeyFor(const std::string& prefix, const std::string& name) {
    std::string key = prefix + "_";
    for (char c : name) key += c == ' ' ? '_' : c;
    return key;
}

std::string CatalogueWords::Word(const std::string& prefix, const std::string& name) {
    std::string word = Word(KeyFor(prefix, name));
    return word.empty() ? name : word;
}

std::string CatalogueWords::Word(const std::string& key) {
    const auto* words = Managers::LocalizationManager::Instance();
    // Without a manager the two-argument Word shows the plain name.
    if (!words) return {};
    return words->GetWord(key).value_or(std::string());
}

}  // namespace MyGame::UI
