#pragma once
// Reading what comes from outside the program (content files, saved records, settings, replies
// of web services): every failure becomes one message for the caller to log with its source,
// never an exception or a crash. Texts are bounded in size and JSON in nesting depth, because the
// walks over a parsed value (dumping it into a message, building object trees) recurse.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::DataFile {

struct Limits {
    std::size_t maxBytes = std::size_t{64} << 20;
    int maxDepth = 128;     // arrays and objects inside each other
    bool comments = false;  // allow /* */ and // comments (hand-written content files)
};

// The whole file; nullopt and `error` for a missing or unreadable file, a directory or a file
// larger than maxBytes.
std::optional<std::string> ReadText(const std::string& path, std::string& error,
                                    std::size_t maxBytes = Limits{}.maxBytes);
// nullopt and `error` for a text that is too large, nested too deep or not valid JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error, const Limits& limits = {});
std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error,
                                       const Limits& limits = {});

// How deep arrays and objects nest in a JSON text (strings skipped); counting stops past `limit`.
int NestingDepth(std::string_view text, int limit);
// A value as a message shows it: its JSON text, cut after maxChars.
std::string Brief(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace engine::DataFile
