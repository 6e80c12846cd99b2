#pragma once
// Fills the game data manager from the catalogue files (settings.json, levels.json, skins.json,
// weapons.json). Each file holds fields of the manager by name; a missing or malformed file or
// field is logged with file and field, and the value it would have set keeps its default.
#include <string>

namespace MyGame::Managers {
class GameDataManager;
}

namespace MyGame {

class CatalogueLoader {
  public:
    static constexpr const char* FileNames[] = {"settings.json", "levels.json", "skins.json", "weapons.json"};

    // True when every file loaded without a problem.
    static bool Load(Managers::GameDataManager& manager, const std::string& directory);
    // Applies one file; false (and logged) when it is missing or malformed.
    static bool LoadFile(Managers::GameDataManager& manager, const std::string& path);
    // Repairs what the rest of the game cannot work without; false when something was repaired
    // or is missing (logged, naming `source`).
    static bool Check(Managers::GameDataManager& manager, const std::string& source);
    // Reports (naming `source`, the entry and the field) every template name of the catalogue
    // that names no template: the fighters, weapons and levels, and the menus' pictures of
    // them. Nothing is changed; false when something was reported. Needs the templates loaded.
    static bool CheckTemplates(const Managers::GameDataManager& manager, const std::string& source);
};

}  // namespace MyGame
