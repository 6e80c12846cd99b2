/*
 * Takes outside text to a parsed value in stages: ReadText loads the bytes under a size limit,
 * ParseJson checks size and nesting before it parses, and ReadJson chains the two. The first stage
 * that fails fills `error` and returns nullopt, so later stages don't run. On success `error` is
 * left as it was.
 */
#include "engine/core/DataFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine::DataFile {

using nlohmann::json;

std::optional<std::string> ReadText(const std::string& path, std::string& error, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "cannot open the file (it does not exist)";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "cannot open the file: it is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    // The last, short read sets the fail state but still delivers bytes, so gcount keeps the loop
    // going: 20000 bytes arrive as 16384 and then 3616, and the next read gets 0 and ends it.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (text.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "could not be read";
        return std::nullopt;
    }
    return text;
}

int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Returns at the first bracket past the limit: with a limit of 128, the 129th open
            // level returns 129. That is enough for the caller's comparison.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<json> ParseJson(std::string_view text, std::string& error, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    // Runs before the parser, so a text that is too deep never becomes a value that recursive
    // walks would have to follow.
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "not accepted: arrays and objects nest deeper than " + std::to_string(limits.maxDepth) +
                " levels";
        return std::nullopt;
    }
    try {
        return json::parse(text, nullptr, true, limits.comments);
    } catch (const json::exception& e) {
        // e.what() is "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string what = e.what();
        // Drops the library's bracketed prefix, but only when the message starts with it; other
        // messages pass unchanged.
        if (auto end = what.find("] "); what.rfind("[json.", 0) == 0 && end != std::string::npos)
            what = what.substr(end + 2);
        error = "not valid JSON: " + what;
        return std::nullopt;
    }
}

std::optional<json> ReadJson(const std::string& path, std::string& error, const Limits& limits) {
    auto text = ReadText(path, error, limits.maxBytes);
    if (!text) return std::nullopt;
    return ParseJson(*text, error, limits);
}

std::string Brief(const json& value, std::size_t maxChars) {
    // Containers are summarised rather than dumped: a rejected value may be large or deep.
    if (value.is_array()) return "a list of " + std::to_string(value.size());
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " field(s)";
    // The replace handler substitutes invalid UTF-8, where the default one would throw while an
    // error message is being made.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

}  // namespace engine::DataFile
