/*
 * Moves the player record between memory and the preferences store, using a main entry, a backup
 * and a place for unreadable text. Loading tries the main entry and then the backup through
 * ReadEntry, which decrypts, parses and checks for an object in turn. Saving encrypts first, then
 * lets the old main text become the backup if ReadEntry can still read it, and writes the store
 * last.
 */
#include "game/core/PlayerSaveStore.h"

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerRecordJson.h"
#include "game/core/SaveCipher.h"

namespace MyGame {

using engine::Log;
using engine::PreferencesStore;

// The problem texts are fragments that finish the log sentences built in Load, so keep new ones in
// that form.
std::optional<nlohmann::json> PlayerSaveStore::ReadEntry(const PreferencesStore& store, const char* key,
                                                         std::string_view passPhrase, std::string& problem) {
    if (!store.HasKey(key)) {
        problem = "absent";
        return std::nullopt;
    }
    std::string stored = store.GetString(key);
    if (stored.empty()) {
        problem = "empty or not a text";
        return std::nullopt;
    }
    auto plain = SaveCipher::Decrypt(stored, passPhrase);
    if (!plain) {
        problem = "cannot be decoded or decrypted (another product name, or a damaged text)";
        return std::nullopt;
    }
    engine::DataFile::Limits limits;
    // A record nests only two deep, an object holding lists, so this limit never refuses one
    // written by Save.
    limits.maxDepth = 8;
    std::string error;
    auto read = engine::DataFile::ParseJson(*plain, error, limits);
    if (!read) {
        problem = "decrypts to text that is " + error;
        return std::nullopt;
    }
    nlohmann::json json = std::move(*read);
    if (!json.is_object()) {
        problem = "decrypts to JSON that is not an object";
        return std::nullopt;
    }
    return json;
}

PlayerSaveStore::LoadResult PlayerSaveStore::Load(PreferencesStore& store, std::string_view passPhrase,
                                                  PlayerRecord& record) {
    const std::string file = store.FilePath().string();
    std::string mainProblem, backupProblem;
    if (auto json = ReadEntry(store, Key, passPhrase, mainProblem)) {
        // Apply logs and skips single bad values, so an entry with a few of them still counts as
        // Loaded and the backup is not consulted.
        PlayerRecordJson::Apply(*json, record, file + ": entry \"" + Key + "\"");
        return LoadResult::Loaded;
    }
    // Asked separately, because ReadEntry returns nothing for a missing entry and a damaged one
    // alike.
    const bool mainAbsent = !store.HasKey(Key);
    if (auto json = ReadEntry(store, BackupKey, passPhrase, backupProblem)) {
        Log::Warning(file + ": entry \"" + Key + "\" " + mainProblem + "; using the backup \"" + BackupKey +
                     "\"");
        PlayerRecordJson::Apply(*json, record, file + ": entry \"" + BackupKey + "\"");
        return LoadResult::LoadedFromBackup;
    }
    // Absent needs both keys to be missing, as on a first launch, and is not logged here. A
    // missing main entry beside a damaged backup goes on to the error below.
    if (mainAbsent && !store.HasKey(BackupKey)) return LoadResult::Absent;
    // The new game will overwrite the entry: keep the unreadable text beside it, so a damaged or
    // foreign record can still be recovered by hand.
    std::string aside;
    // Nothing is copied when the main entry is missing, empty or already set aside by an earlier
    // load.
    if (!mainAbsent && !store.GetString(Key).empty() && store.GetString(AsideKey) != store.GetString(Key)) {
        store.SetString(AsideKey, store.GetString(Key));
        aside = "; the unreadable entry is kept as \"" + std::string(AsideKey) + "\"";
    }
    Log::Error(file + ": entry \"" + Key + "\" " + mainProblem + " and its backup is " + backupProblem +
               "; starting a new game" + aside);
    return LoadResult::Unreadable;
}

bool PlayerSaveStore::Save(PreferencesStore& store, const PlayerRecord& record, std::string_view passPhrase) {
    return SaveText(store, PlayerRecordJson::ToText(record), passPhrase);
}

bool PlayerSaveStore::SaveText(PreferencesStore& store, const std::string& jsonText,
                               std::string_view passPhrase) {
    std::string text = SaveCipher::Encrypt(jsonText, passPhrase);
    // Returning before any SetString leaves both the main entry and the backup as they were.
    if (text.empty()) {
        Log::Error(store.FilePath().string() + ": entry \"" + Key +
                   "\": encryption failed; the record was not saved");
        return false;
    }
    // With A stored and B being saved, A becomes the backup. If the encrypted text is unchanged,
    // the older backup stays instead of becoming a copy of the current record.
    if (store.HasKey(Key)) {
        std::string previous = store.GetString(Key);
        std::string problem;
        // Only a readable previous record is worth keeping; an unreadable one leaves the old backup.
        if (previous != text && ReadEntry(store, Key, passPhrase, problem))
            store.SetString(BackupKey, previous);
    }
    // Replaced only after the old text was copied, so the one Save below covers both entries.
    store.SetString(Key, text);
    return store.Save();
}

}  // namespace MyGame
