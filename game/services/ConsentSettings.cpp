/*
 * Turns the consent settings file into a ConsentSettings value, starting from the struct's
 * defaults and overwriting only what the file gives correctly. LoadDefault supplies the path and
 * Load does the work. Each field is checked by itself, so one bad entry costs only that entry, and
 * callers get a usable value whatever the file holds.
 */
#include "game/services/ConsentSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "game/core/ContentDirectory.h"

namespace Utilities {

ConsentSettings ConsentSettings::Load(const std::string& path) {
    ConsentSettings settings;
    std::string error;
    auto read = engine::DataFile::ReadJson(path, error);
    if (!read || !read->is_object()) {
        engine::Log::Error(path + ": " + (read ? std::string("not a JSON object") : error) +
                           "; the game will start without asking");
        return settings;
    }
    const nlohmann::json& root = *read;
    auto bad = [&path](const char* field, const char* expected) {
        engine::Log::Error(path + ": field '" + field + "' should be " + expected + "; its default is used");
    };
    // An absent field returns silently and a wrong type is logged; in both cases `out` keeps its
    // default.
    auto readString = [&](const char* field, std::string& out) {
        auto it = root.find(field);
        if (it == root.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            bad(field, "a string");
    };
    readString("lookupUrl", settings.lookupUrl);
    readString("privacyPolicyUrl", settings.privacyPolicyUrl);
    if (auto it = root.find("lookupTimeoutSeconds"); it != root.end()) {
        // The range is tested on the wide value before the cast: 4294967301 would otherwise narrow
        // to 5 in a 32-bit int and pass. 60 is accepted; 61 and 5.0 are reported and 5 seconds
        // stays.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 60)
            settings.lookupTimeoutSeconds = static_cast<int>(it->get<long long>());
        else
            bad("lookupTimeoutSeconds", "a whole number of seconds from 1 to 60");
    }
    if (auto it = root.find("countryCodes"); it != root.end()) {
        if (!it->is_array()) {
            bad("countryCodes", "an array of strings");
        } else {
            // Counting by index lets the log name the bad entry: ["DE", 7, "FR"] keeps DE and FR
            // and reports countryCodes[1].
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& code = (*it)[i];
                if (code.is_string())
                    settings.countryCodes.push_back(code.get<std::string>());
                else
                    engine::Log::Error(path + ": field 'countryCodes[" + std::to_string(i) +
                                       "]' is not a string; skipped");
            }
        }
    }
    return settings;
}

ConsentSettings ConsentSettings::LoadDefault() {
    return Load(MyGame::ContentDirectory::Get() + "/" + DefaultFile);
}

}  // namespace Utilities
