/*
 * Works out where data and cache files belong and, for the data directory only, creates it. An
 * explicit override wins, then an absolute XDG variable, then a folder under the home directory.
 * Prepare runs Resolve first and hands the path to MakeDirectories, the one step that changes the
 * disk; ResolveCache stops at the path. Variables are read through the lookup the caller passes
 * in.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Both sources must give an absolute path, so the result does not depend on the working directory.
std::optional<std::filesystem::path> HomeDirectory(const DataDirectory::EnvLookup& env) {
    if (const char* home = env("HOME"); home != nullptr && home[0] == '/') return std::filesystem::path(home);
    // No usable $HOME (some service launchers clear it): ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked. The
    // strings in entry point into buffer, so the path is built while buffer is still alive.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] == '/')
        return std::filesystem::path(result->pw_dir);
    return std::nullopt;
}

// Creates each leading part in turn: "/a/b" tries "/", "/a", then "/a/b". Mode 0700 goes only to
// parts made here; existing ones keep their permissions. On failure error names the part that
// could not be made.
bool MakeDirectories(const std::filesystem::path& dir, std::string& error) {
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Some file systems (the browser's) answer EINVAL rather than EEXIST for the root.
        if (struct stat existing{}; stat(partial.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
            continue;
        error = partial.string() + ": " + std::strerror(errno);
        return false;
    }
    // EEXIST is also the answer for a plain file, so the loop can pass with a file as the last
    // part; this check catches that.
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = dir.string() + ": exists but is not a directory";
        return false;
    }
    return true;
}

}  // namespace

const char* DataDirectory::DefaultEnv(const char* name) {
    return std::getenv(name);
}

std::optional<std::filesystem::path> DataDirectory::Resolve(const std::string& overrideDir,
                                                            const EnvLookup& env) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        // A relative override is taken from the working directory, and "." and ".." are folded as
        // text: "saves/../data" in "/srv" gives "/srv/data". ProductFolder is not appended.
        auto absolute = std::filesystem::absolute(overrideDir, ec);
        if (ec) return std::nullopt;
        return absolute.lexically_normal();
    }
    // The base directory rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / ProductFolder;
    if (auto home = HomeDirectory(env)) return *home / ".local" / "share" / ProductFolder;
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory::ResolveCache(const std::string& overrideDir,
                                                                 const EnvLookup& env) {
    // With a non-empty override Resolve returns before it looks at the data variables, so it can
    // serve the cache too.
    if (!overrideDir.empty()) return Resolve(overrideDir, env);
    if (const char* xdg = env("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / ProductFolder;
    if (auto home = HomeDirectory(env)) return *home / ".cache" / ProductFolder;
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory::Prepare(const std::string& overrideDir,
                                                            const EnvLookup& env) {
    auto dir = Resolve(overrideDir, env);
    if (!dir) {
        Log::Error(
            "data directory: no --data-dir given and neither XDG_DATA_HOME nor a home directory is known");
        return std::nullopt;
    }
    std::string error;
    if (!MakeDirectories(*dir, error)) {
        Log::Error("data directory: cannot create " + error);
        return std::nullopt;
    }
    return dir;
}

}  // namespace engine
