#pragma once
// Where the game keeps its files: $XDG_DATA_HOME/StickRumble, or ~/.local/share/StickRumble, unless
// the application was given an explicit directory (--data-dir), which is then used as it is. Its
// cache goes to $XDG_CACHE_HOME/StickRumble or ~/.cache/StickRumble, unless given (--cache-dir).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class DataDirectory {
  public:
    static constexpr const char* ProductFolder = "StickRumble";
    // Returns the value of an environment variable, or nullptr; injectable so tests need not touch
    // the process environment.
    using EnvLookup = std::function<const char*(const char*)>;

    // Pure path computation, nothing is created. Empty optional when neither an override, an
    // absolute $XDG_DATA_HOME nor a home directory is known.
    static std::optional<std::filesystem::path> Resolve(const std::string& overrideDir,
                                                        const EnvLookup& env = DefaultEnv);

    // Resolves and creates the directory (missing parts with mode 0700). Logs and returns an empty
    // optional when that fails.
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideDir,
                                                        const EnvLookup& env = DefaultEnv);

    // Where files that can be made again go (made clips): the override, $XDG_CACHE_HOME/StickRumble
    // or ~/.cache/StickRumble. Nothing is created.
    static std::optional<std::filesystem::path> ResolveCache(const std::string& overrideDir,
                                                             const EnvLookup& env = DefaultEnv);

    static const char* DefaultEnv(const char* name);
};

}  // namespace engine
