/*
 * Fills the game data manager from the catalogue files, then checks what arrived. Load runs
 * LoadFile for each name, then Check, which repairs some values in the manager, and last
 * CheckTemplates, which only reports. The steps pass failure on as a bool and Load carries on past
 * it, so one run brings up problems from several files. A false result therefore does not mean
 * that loading stopped or that the manager is empty.
 */
#include "game/core/CatalogueLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"

namespace MyGame {

using engine::Log;

bool CatalogueLoader::Load(Managers::GameDataManager& manager, const std::string& directory) {
    bool ok = true;
    // The call stands before ok so that it runs even after an earlier file failed; the other way
    // round, the first failure would skip the remaining files.
    for (const char* name : FileNames) ok = LoadFile(manager, directory + "/" + name) && ok;
    ok = Check(manager, directory) && ok;
    // A run without any templates (tools, the core's own tests) has nothing to check them against.
    if (!engine::Templates::Names().empty()) ok = CheckTemplates(manager, directory) && ok;
    return ok;
}

bool CatalogueLoader::CheckTemplates(const Managers::GameDataManager& manager, const std::string& source) {
    bool ok = true;
    // A miss clears the captured ok and the loops carry on, so one pass lists every name that has
    // no template.
    auto need = [&](const std::string& entry, const char* field, const std::string& name) {
        // An empty name counts as missing and is reported as well.
        if (!name.empty() && engine::Templates::Exists(name)) return;
        Log::Error(source + ": " + entry + ": " + field + " \"" + name + "\" names no template");
        ok = false;
    };
    const auto& skins = manager.SkinsData.Skins;
    for (size_t i = 0; i < skins.size(); ++i) {
        const std::string entry = "skin " + std::to_string(i) + " \"" + skins[i].Name + "\"";
        need(entry, "Prefab", skins[i].Prefab);
        need(entry, "Picture", skins[i].Picture);
    }
    const auto& weapons = manager.WeaponsData.Weapons;
    for (size_t i = 0; i < weapons.size(); ++i) {
        const std::string entry = "weapon " + std::to_string(i) + " \"" + weapons[i].Name + "\"";
        if (i > 0) need(entry, "Prefab", weapons[i].Prefab);  // entry 0 is the random one
        need(entry, "Picture", weapons[i].Picture);
    }
    for (const auto* list : {&manager.CampaignLevelsData, &manager.LevelsData}) {
        // Both lists have the same type, so the address tells which one an entry came from.
        const char* kind = list == &manager.CampaignLevelsData ? "campaign level " : "level ";
        for (size_t i = 0; i < list->Levels.size(); ++i) {
            const auto& level = list->Levels[i];
            const std::string entry = kind + std::to_string(i) + " \"" + level.name + "\"";
            need(entry, "scenePrefab", level.scenePrefab);
            need(entry, "picture", level.picture);
        }
    }
    need("the survival arena", "SurvivalScenePrefab", manager.SurvivalScenePrefab);
    return ok;
}

bool CatalogueLoader::LoadFile(Managers::GameDataManager& manager, const std::string& path) {
    std::string error;
    auto read = engine::DataFile::ReadJson(path, error);
    if (!read) {
        Log::Error(path + ": " + error + "; its entries stay empty");
        return false;
    }
    const nlohmann::json& json = *read;
    // An array or a bare number is valid JSON too, but has no named fields to read.
    if (!json.is_object()) {
        Log::Error(path + ": expected a JSON object of catalogue fields; its entries stay empty");
        return false;
    }
    engine::JsonFieldReader reader(json, path);
    manager.Fields(reader);
    // Errors change only the result: whatever was read stays in the manager.
    return reader.errors() == 0;
}

// Puts a default in place where there is one and only reports the rest: missing skins or levels
// are logged and stay missing. A repaired value still makes the result false, so an AILevel of 11
// ends up as 1 and the check fails.
bool CatalogueLoader::Check(Managers::GameDataManager& manager, const std::string& source) {
    bool ok = true;
    auto problem = [&](const std::string& field, const std::string& what) {
        Log::Error(source + ": field \"" + field + "\": " + what);
        ok = false;
    };
    auto& weapons = manager.WeaponsData.Weapons;
    if (weapons.empty()) {
        // Index 0 must exist: every selection defaults to it.
        problem("WeaponsData.Weapons", "no weapons; using the random entry alone");
        weapons.push_back({"Random", "", "", false, false, false});
    } else if (!weapons[0].Prefab.empty()) {
        problem("WeaponsData.Weapons[0].Prefab",
                "entry 0 is the random entry and names no weapon; \"" + weapons[0].Prefab + "\" ignored");
        // Cleared only after the message above, which still quotes the name.
        weapons[0].Prefab.clear();
    }
    if (manager.SkinsData.Skins.empty()) problem("SkinsData.Skins", "no skins; fighters cannot be made");
    if (manager.CampaignLevelsData.Levels.empty()) problem("CampaignLevelsData.Levels", "no campaign levels");
    if (manager.LevelsData.Levels.empty()) problem("LevelsData.Levels", "no simple levels");
    auto checkScene = [&](const char* field, SceneField& scene, const char* fallback) {
        const auto& names = GameScenes::SceneNames();
        if (std::find(names.begin(), names.end(), scene.SceneName()) != names.end()) return;
        problem(std::string(field) + ".m_SceneName",
                "\"" + scene.SceneName() + "\" is not a scene of the build; using \"" + fallback + "\"");
        // The parameter is a reference, so this replaces the manager's own field.
        scene = SceneField(fallback);
    };
    checkScene("CampaignLevelScene", manager.CampaignLevelScene, GameScenes::CampaignLevel);
    checkScene("SimpleLevelScene", manager.SimpleLevelScene, GameScenes::SimpleLevel);
    if (manager.AILevel < 1 || manager.AILevel > 10) {
        problem("AILevel", "must be 1..10, was " + std::to_string(manager.AILevel) + "; using 1");
        manager.AILevel = 1;
    }
    if (manager.PlayerDataVersion < 1) {
        problem("PlayerDataVersion", "must be at least 1; using 1");
        manager.PlayerDataVersion = 1;
    }
    return ok;
}

}  // namespace MyGame
