/*
 * Moves the player record between the preferences store and a plain JSON file. Export reads the
 * main entry, falls back to the backup, and writes the text to a file or standard output; import
 * parses and checks the file before it opens the store and saves. Both pass the record through
 * PlayerRecordJson::KnownKeys and report the outcome as a Result.
 */
#include "game/core/SaveTransfer.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "BuildConfig.h"
#include "engine/core/DataFile.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerRecordJson.h"
#include "game/core/PlayerSaveStore.h"

namespace MyGame {

namespace fs = std::filesystem;
using engine::PreferencesStore;

namespace {
SaveTransfer::Result Fail(std::string message) {
    return {false, std::move(message)};
}
}  // namespace

SaveTransfer::Result SaveTransfer::ExportSave(const std::string& path, const fs::path& dataDir) {
    std::error_code ec;
    // With ec a file system error does not throw; it reads as a missing file.
    if (!fs::exists(dataDir / PreferencesStore::FileName, ec))
        return Fail("no saved progress in " + dataDir.string());
    PreferencesStore store(dataDir);
    std::string problem, backupProblem;
    auto json = PlayerSaveStore::ReadEntry(store, PlayerSaveStore::Key, BuildConfig::ProductName, problem);
    std::string note;
    // The two reads keep separate problem texts, so that when both entries fail the message can
    // give both reasons.
    if (!json) {
        json = PlayerSaveStore::ReadEntry(store, PlayerSaveStore::BackupKey, BuildConfig::ProductName,
                                          backupProblem);
        if (!json)
            return Fail(store.FilePath().string() + ": saved progress " + problem + "; backup " +
                        backupProblem);
        note = " (from the backup; the main entry " + problem + ")";
    }
    // Re-ordered through the record's keys so that the export reads like a fresh save; keys the
    // game does not know are dropped.
    std::string text = PlayerRecordJson::KnownKeys(*json).dump(2) + "\n";
    if (path == "-") {
        // fwrite may only fill the buffer; the flush brings out a write error while it can still
        // be reported.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
            return Fail("cannot write the record to standard output");
        return {true, "saved progress written to standard output" + note};
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, since buffered bytes may fail only when they are flushed.
    out.close();
    if (!out) return Fail("cannot write " + path);
    return {true, "saved progress written to " + path + note};
}

SaveTransfer::Result SaveTransfer::ImportSave(const std::string& path, const fs::path& dataDir) {
    std::error_code ec;
    std::string error;
    engine::DataFile::Limits limits;
    limits.maxBytes = MaxImportBytes;
    limits.maxDepth = 8;  // a record is one object of plain values and short lists
    auto read = engine::DataFile::ReadJson(path, error, limits);
    if (!read) return Fail(path + ": " + error);
    const nlohmann::json& json = *read;
    // Check returns an empty string for a good record; any text refuses the import before the
    // store is opened.
    if (std::string problem = PlayerRecordJson::Check(json); !problem.empty())
        return Fail(path + ": " + problem);
    if (!fs::is_directory(dataDir, ec)) return Fail("no data directory " + dataDir.string());

    PreferencesStore store(dataDir);
    if (!PlayerSaveStore::SaveText(store, PlayerRecordJson::KnownKeys(json).dump(), BuildConfig::ProductName))
        return Fail("cannot write " + store.FilePath().string());
    return {true, "saved progress imported from " + path + " into " + store.FilePath().string()};
}

}  // namespace MyGame
