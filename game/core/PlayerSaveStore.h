#pragma once
// The player record in the preferences store: encrypted under "PlayerData", with the previous
// readable text kept under "PlayerData.backup" so that one bad entry does not lose the progress.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/PlayerRecord.h"

namespace engine {
class PreferencesStore;
}

namespace MyGame {

class PlayerSaveStore {
  public:
    static constexpr const char* Key = "PlayerData";
    static constexpr const char* BackupKey = "PlayerData.backup";
    // Where an unreadable record is kept when a new game replaces it, so it can be recovered.
    static constexpr const char* AsideKey = "PlayerData.unreadable";

    enum class LoadResult { Absent, Loaded, LoadedFromBackup, Unreadable };

    // Applies the stored record onto `record` (missing keys keep its values). A main entry that
    // cannot be decoded, decrypted or parsed is passed over for the backup; each such case is
    // logged once. Unreadable: neither entry gave a record, `record` is untouched.
    static LoadResult Load(engine::PreferencesStore& store, std::string_view passPhrase,
                           PlayerRecord& record);

    // The JSON object stored under `key`, or none with `problem` saying why.
    static std::optional<nlohmann::json> ReadEntry(const engine::PreferencesStore& store, const char* key,
                                                   std::string_view passPhrase, std::string& problem);

    // Encrypts and stores the record and writes the store to disk at once. False (logged) when
    // the store could not be written.
    static bool Save(engine::PreferencesStore& store, const PlayerRecord& record,
                     std::string_view passPhrase);
    // Same with a JSON text that is already a record.
    static bool SaveText(engine::PreferencesStore& store, const std::string& jsonText,
                         std::string_view passPhrase);
};

}  // namespace MyGame
