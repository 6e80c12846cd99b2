#pragma once
// The game's key-value settings store (strings, ints, floats), kept as prefs.json in the data
// directory. Values keep their type across a restart: an int stays an int, a float a float, and a
// string that looks like a number stays a string.
//
// Main thread only. Changes live in memory until Save(), which replaces the file atomically.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesStore {
  public:
    static constexpr const char* FileName = "prefs.json";

    // Loads dataDir/prefs.json. A missing file is a fresh store; an unreadable one is logged once,
    // moved aside to prefs.json.bad and replaced by an empty store.
    explicit PreferencesStore(std::filesystem::path dataDir);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A missing key, or a key holding another type, gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // Writes a temporary file next to prefs.json, syncs it, renames it over the old file and syncs
    // the directory, so a crash leaves either the old or the new contents. False (and logged) on
    // failure, in which case the old file is untouched.
    bool Save() const;

    const std::filesystem::path& FilePath() const { return path_; }

    // The store game code reaches without plumbing; the application sets it at start-up and clears
    // it (nullptr) before the store goes away. Current() asserts when nothing is set.
    static void SetCurrent(PreferencesStore* store);
    static PreferencesStore& Current();
    static bool HasCurrent();

  private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void QuarantineBadFile(const std::string& reason);

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
