/*
 * Keeps preferences in memory as strings, ints and floats, and mirrors them in one JSON file. The
 * constructor loads the file once; getters, setters and deletes then work on values_ alone, so
 * changes reach the disk only through Save. Load moves a file it cannot parse aside, while Save
 * writes a complete temporary file and renames it over the old one. A separate process-wide
 * pointer lets code reach the store the application chose.
 */
#include "engine/platform/PreferencesStore.h"
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// Not owned: whoever calls SetCurrent keeps the store alive for as long as it is set.
PreferencesStore* g_current = nullptr;

std::string ErrnoText() {
    return std::strerror(errno);
}

// write may accept fewer bytes than asked, so this loops until nothing is left and retries after a
// signal. On false, errno still holds the cause for the caller's message.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1 rather than
// 0.10000000149011612.
double FloatForJson(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        // to_chars adds no terminating zero, so the text is copied into a string before strtod
        // reads it.
        double shortest = std::strtod(std::string(buffer, end).c_str(), nullptr);
        if (static_cast<float>(shortest) == value) return shortest;
    }
#else
    // No float to_chars in this standard library: the fewest significant digits that read back.
    for (int digits = 1; digits <= 9; ++digits) {
        // 0.1f already matches at one digit. Nine significant digits are enough for any finite
        // float, so the loop's limit loses nothing.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        double shortest = std::strtod(buffer, nullptr);
        if (static_cast<float>(shortest) == value) return shortest;
    }
#endif
    return static_cast<double>(value);
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path dataDir) : path_(std::move(dataDir) / FileName) {
    Load();
}

// True whatever type is stored, so a getter for another type can still return its default for this
// key.
bool PreferencesStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
}

// The getters do not convert: a missing key and a value of another type both give the default.
// After SetInt("x", 1), GetFloat("x", 0.5f) returns 0.5.
std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

// Replaces the old value and its type together, as do the other setters.
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; storing one would turn into null and vanish at the next start.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refusing non-finite float for key \"" + std::string(key) + "\"");
        return;
    }
    values_.insert_or_assign(std::string(key), Value(value));
}

// Every failure leaves the store empty but usable. It relies on path_ being set and values_ being
// empty, as they are in the constructor.
void PreferencesStore::Load() {
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is normal on a first start, so it is not logged.
        if (errno != ENOENT)
            Log::Error("preferences: cannot read " + path_.string() + ": " + ErrnoText() +
                       "; starting with empty preferences");
        return;
    }
    std::string text;
    char buffer[8192];
    bool readFailed = false;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readFailed = true;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // Text read before the error is dropped. The file is not moved aside, because a read error
    // does not show that its contents are bad.
    if (readFailed) {
        Log::Error("preferences: cannot read " + path_.string() + ": " + ErrnoText() +
                   "; starting with empty preferences");
        return;
    }

    DataFile::Limits limits;
    limits.maxDepth = 8;  // one object of plain values
    std::string error;
    auto parsed = DataFile::ParseJson(text, error, limits);
    if (!parsed) {
        QuarantineBadFile(error);
        return;
    }
    const nlohmann::json& root = *parsed;
    // Valid JSON of the wrong shape, such as an array, is set aside just like text that does not
    // parse.
    if (!root.is_object()) {
        QuarantineBadFile(std::string("top level is ") + root.type_name() + ", not an object");
        return;
    }

    // An unsuitable value costs only its own key. That key is not in values_, so the next Save
    // leaves it out of the file.
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values_.emplace(key, Value(value.get<std::string>()));
        } else if (value.is_number_integer()) {
            // Signed and unsigned JSON integers both land here; only the int range is ours.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <=
                                  static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            // Each form is compared in its own type, because a huge unsigned number read as signed
            // could turn negative and seem to fit. 3000000000 is above 2147483647 and is skipped.
            if (fits)
                values_.emplace(key, Value(static_cast<int>(value.get<std::int64_t>())));
            else
                Log::Warning("preferences: " + path_.string() + ": key \"" + key +
                             "\" holds an integer outside the 32-bit range; ignored");
        } else if (value.is_number_float() && std::isfinite(static_cast<float>(value.get<double>()))) {
            values_.emplace(key, Value(static_cast<float>(value.get<double>())));
        } else {
            // Booleans, nulls, arrays and objects end up here, and so do numbers too large for a
            // float, such as 1e300.
            Log::Warning("preferences: " + path_.string() + ": key \"" + key + "\" holds a " +
                         value.type_name() + ", not a string, int or float; ignored");
        }
    }
}

// Adds ".bad" after the full file name. rename replaces an earlier file of that name, so only the
// latest bad one is kept. Moving it also stops the next Save from overwriting it.
void PreferencesStore::QuarantineBadFile(const std::string& reason) {
    std::filesystem::path bad = path_;
    bad += ".bad";
    std::string kept = rename(path_.c_str(), bad.c_str()) == 0
                           ? "the old file is kept as " + bad.string()
                           : "could not move it to " + bad.string() + " (" + ErrnoText() + ")";
    Log::Error("preferences: " + path_.string() + " is not a valid preferences file (" + reason +
               "); starting with empty preferences, " + kept);
}

bool PreferencesStore::Save() const {
    // This json type sorts its keys, so the same values give the same file text.
    nlohmann::json root = nlohmann::json::object();
    // Types survive the round trip: the float 1 is written as 1.0 and loads as a float, while the
    // int 1 is written as 1.
    for (const auto& [key, value] : values_) {
        if (const auto* s = std::get_if<std::string>(&value))
            root[key] = *s;
        else if (const auto* i = std::get_if<int>(&value))
            root[key] = *i;
        else
            root[key] = FloatForJson(std::get<float>(value));
    }
    std::string text;
    try {
        text = root.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        // Only non-UTF-8 text can make dumping fail; name the key so the caller can be found.
        std::string culprit;
        // The exception does not say which key failed, so each pair is dumped alone until one
        // throws. Nothing on disk has been touched yet.
        for (const auto& [key, value] : root.items()) {
            try {
                (void)nlohmann::json{{key, value}}.dump();
            } catch (const nlohmann::json::exception&) {
                culprit = key;
                break;
            }
        }
        Log::Error("preferences: cannot save " + path_.string() + ": key \"" + culprit +
                   "\" is not valid UTF-8 text (" + e.what() + ")");
        return false;
    }

    // The temporary file sits beside the real one because rename cannot cross file systems.
    std::filesystem::path temp = path_;
    temp += ".tmp";
    auto fail = [&](const std::string& step) {
        Log::Error("preferences: cannot save " + path_.string() + ": " + step + " " + temp.string() + ": " +
                   ErrnoText());
        return false;
    };

    // O_TRUNC clears anything an interrupted save left behind.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at an incomplete file.
    if (!WriteAll(fd, text) || fsync(fd) != 0) {
        // fail reads errno, so it runs before close and unlink, which may change it.
        bool ok = fail("write");
        close(fd);
        unlink(temp.c_str());
        return ok;
    }
    // close can report a delayed write error, so the rename waits for its result.
    if (close(fd) != 0) {
        bool ok = fail("close");
        unlink(temp.c_str());
        return ok;
    }
    // rename swaps the files in one step, so a reader finds either the old file or the new one,
    // whole. Until here the old file is unchanged.
    if (rename(temp.c_str(), path_.c_str()) != 0) {
        bool ok = fail("rename");
        unlink(temp.c_str());
        return ok;
    }
    // The rename is only durable once the directory entry itself reaches the disk.
    std::filesystem::path dir =
        path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a warning, since the new file is already in place; Save still returns true.
    if (dirFd < 0 || fsync(dirFd) != 0) {
        Log::Warning("preferences: saved " + path_.string() +
                     " but could not sync its directory: " + ErrnoText());
    }
    if (dirFd >= 0) close(dirFd);
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory: the page copies them to its persistent storage now.
    EM_ASM({
        if (Module.syncSaves) Module.syncSaves();
    });
#endif
    return true;
}

// Passing nullptr clears the pointer, after which HasCurrent is false.
void PreferencesStore::SetCurrent(PreferencesStore* store) {
    g_current = store;
}

bool PreferencesStore::HasCurrent() {
    return g_current != nullptr;
}

// Returns a reference, so there is no way to report a missing store; code that may run before one
// is set must ask HasCurrent first.
PreferencesStore& PreferencesStore::Current() {
    if (g_current == nullptr) {
        Log::Error("PreferencesStore::Current() called before the application set a store");
        std::abort();
    }
    return *g_current;
}

}  // namespace engine
