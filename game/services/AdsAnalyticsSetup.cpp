/*
 * Adds a builder to the main menu scene that creates the advert and analytics manager objects and
 * fills their fields from one JSON settings file. Install stores the builder; the file is read
 * when the builder runs. The parsed root is shared by three sections, each applied to its own
 * target, so a section of the wrong type leaves the other two in force.
 */
#include "game/services/AdsAnalyticsSetup.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameScenes.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalRewardedAdProvider.h"

namespace MyGame {

namespace {

// Gives an empty object on failure, so the lookups in Apply find no section and the targets keep
// their defaults.
nlohmann::json ReadSettings(const std::string& path) {
    std::string error;
    auto read = engine::DataFile::ReadJson(path, error);
    if (!read) {
        engine::Log::Error(path + ": " + error + "; advert and analytics defaults are used");
        return nlohmann::json::object();
    }
    if (!read->is_object()) {
        engine::Log::Error(path + ": not a JSON object; advert and analytics defaults are used");
        return nlohmann::json::object();
    }
    return std::move(*read);
}

// Applies the object under `key` (when present) onto `target`'s fields.
template <class T>
void Apply(const nlohmann::json& root, const char* key, const std::string& path, T& target) {
    auto it = root.find(key);
    // An absent section is normal and is not logged, unlike one of the wrong type below.
    if (it == root.end()) return;
    if (!it->is_object()) {
        engine::Log::Error(path + ": field '" + key + "' should be an object; its defaults are used");
        return;
    }
    engine::JsonFieldReader reader(*it, path + ": " + key);
    target.Fields(reader);
}

}  // namespace

void AdsAnalyticsSetup::Install() {
    // A second builder would put a second pair of managers into the menu scene.
    static bool installed = false;
    if (installed) return;
    installed = true;
    GameScenes::AddBuilder(GameScenes::MainMenu, [](engine::Scene& scene) {
        BuildManagers(scene, ContentDirectory::Get() + "/" + SettingsFile);
    });
}

void AdsAnalyticsSetup::BuildManagers(engine::Scene& scene, const std::string& path) {
    const nlohmann::json root = ReadSettings(path);

    auto* ads = engine::GameObject::CreateIn(scene, "AdsManager")->AddComponent<Managers::AdsManager>();
    Apply(root, "AdsManager", path, *ads);
    // Filled before the provider is built, because the settings are then moved into it.
    LocalRewardedAdProvider::Settings local;
    Apply(root, "localAdverts", path, local);
    // Has to come before the manager's Start, which creates a provider with default settings when
    // it finds none.
    ads->SetProvider(std::make_shared<LocalRewardedAdProvider>(std::move(local)));

    auto* analytics =
        engine::GameObject::CreateIn(scene, "AnalyticsManager")->AddComponent<Managers::AnalyticsManager>();
    Apply(root, "AnalyticsManager", path, *analytics);
}

}  // namespace MyGame
