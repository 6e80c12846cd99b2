/*
 * Maps target names to functions that each feed one block of raw bytes to a loader. Find picks an
 * entry from the table in Targets, and the caller then invokes its run function once per input.
 * Most entries just exercise the loader; Record and ReplayFile also abort when a round trip fails,
 * which turns a wrong result into a crash the fuzzer can see. The log sink, the scratch folder and
 * Template's engine last for the whole process and are shared between runs.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerRecord.h"
#include "game/core/PlayerRecordJson.h"
#include "game/core/ProjectSettings.h"
#include "game/core/SaveCipher.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/match/ReplayFile.h"
#include "game/services/Stats.h"

namespace fuzz {
namespace {

// Borrows the bytes without copying: zero bytes stay part of the text, no terminator follows it,
// and the view is valid only as long as the input.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Logging costs more than the parse; a run is judged by not crashing.
void Quiet() {
    // The static's initialiser installs the sink on the first call; later calls cost almost
    // nothing.
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

// A folder of this process for the loaders that read a file.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers running side by side from overwriting each other's files.
        auto d = std::filesystem::temp_directory_path() / ("sr_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string WriteScratch(const char* name, std::string_view text) {
    const auto path = Scratch() / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a loader opens the path. Truncating keeps the tail of a longer earlier input out of
    // this one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return path.string();
}

void Json(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    if (auto j = engine::DataFile::ParseJson(Text(data, size), error)) (void)engine::DataFile::Brief(*j);
}

// The saved record as an import reads it, and as the game stores it again: whatever a record the
// game accepts, its own text of it must be accepted on the next start.
void Record(const uint8_t* data, size_t size) {
    Quiet();
    const std::string_view text = Text(data, size);
    (void)MyGame::SaveCipher::Decrypt(std::string(text), "Stick Rumble");
    engine::DataFile::Limits limits;
    limits.maxDepth = 8;
    std::string error;
    auto j = engine::DataFile::ParseJson(text, error, limits);
    if (!j || !j->is_object()) return;
    // Check's verdict is only remembered here: Apply runs on refused records too, so it must cope
    // with values Check rejects.
    const bool accepted = MyGame::PlayerRecordJson::Check(*j).empty();
    MyGame::PlayerRecord record;
    MyGame::PlayerRecordJson::Apply(*j, record, "fuzz");
    // Parsed under the same limits, so a record written with deeper nesting than 8 fails as well.
    auto again = engine::DataFile::ParseJson(MyGame::PlayerRecordJson::ToText(record), error, limits);
    if (accepted && (!again || !MyGame::PlayerRecordJson::Check(*again).empty())) std::abort();
}

void Template(const uint8_t* data, size_t size) {
    Quiet();
    // Built on the first run and kept, so later runs do not pay for a new engine.
    static auto engine = std::make_unique<engine::Engine>();
    engine::DataFile::Limits limits;
    limits.comments = true;
    std::string error;
    auto j = engine::DataFile::ParseJson(Text(data, size), error, limits);
    // Setting a key on an array or a number would throw, so anything but an object stops here.
    if (!j || !j->is_object()) return;
    (*j)["name"] = "FuzzTemplate";  // one template, replaced by every run
    engine::Templates::LoadJson(*j, "fuzz.json");
}

void Words(const uint8_t* data, size_t size) {
    Quiet();
    MyGame::Managers::LocalizationManager::Languages out;
    MyGame::Managers::LocalizationManager::LoadTable(Text(data, size), {"EN", "RU"}, out, "fuzz.xml");
}

void ProjectSettingsFile(const uint8_t* data, size_t size) {
    Quiet();
    // This loader takes a path, so the bytes go through a scratch file that each run replaces.
    MyGame::ProjectSettings::Load(WriteScratch("project.json", Text(data, size)));
}

void ConsentReply(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    (void)Utilities::Stats::FromJson(Text(data, size), error);
}

void Preferences(const uint8_t* data, size_t size) {
    Quiet();
    // Written before the store is constructed, under the file name the store itself uses, so that
    // the store finds this input in its folder.
    WriteScratch(engine::PreferencesStore::FileName, Text(data, size));
    engine::PreferencesStore store(Scratch());
    (void)store.GetString("PlayerData");
}

// A replay read back must be whole and within bounds; one that decodes encodes to the same bytes.
void ReplayFile(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    auto replay = MyGame::Replays::Decode(Text(data, size), error);
    // A refused input is fine. An accepted one must match byte for byte, so trailing bytes that
    // Decode skipped would abort here.
    if (replay && MyGame::Replays::Encode(*replay) != Text(data, size)) std::abort();
}

}  // namespace

const std::vector<Target>& Targets() {
    // Built once and never changed, so the pointers Find returns stay valid for later runs. An
    // empty seed list means no content file starts that corpus.
    static const std::vector<Target> targets = {
        {"json", Json, {"catalogue/levels.json", "settings/ads_analytics.json"}},
        {"record", Record, {}},
        {"template",
         Template,
         {"templates/level_objects/ExplosiveBarrel.json", "templates/levels/Level_BarrelYard.json"}},
        {"words", Words, {"localisation/words.xml"}},
        {"project_settings", ProjectSettingsFile, {"settings/project.json"}},
        {"consent_reply", ConsentReply, {}},
        {"preferences", Preferences, {}},
        {"replay", ReplayFile, {}},
    };
    return targets;
}

const Target* Find(std::string_view name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    // An unknown name gives null, which the caller has to check before using the target.
    return nullptr;
}

}  // namespace fuzz
