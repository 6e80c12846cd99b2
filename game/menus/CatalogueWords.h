#pragma once
// The word-table words of catalogue names: skins, weapons and levels are shown by a key made
// from their catalogue name ("skin_Ninja", "weapon_Sword", "level_Rolling_Hills"), so the catalogue
// keeps one spelling while players read their own language.
#include <string>

namespace MyGame::UI {

class CatalogueWords {
  public:
    static std::string KeyFor(const std::string& prefix, const std::string& name);
    // The word for the key, or `name` itself when the table has none.
    static std::string Word(const std::string& prefix, const std::string& name);
    static std::string Word(const std::string& key);  // empty when the table has none
};

}  // namespace MyGame::UI
