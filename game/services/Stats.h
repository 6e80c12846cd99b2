#pragma once
// The reply of the country lookup service: a JSON object of strings. Only "country" is used.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Utilities {

struct Stats {
    std::string ip;
    std::string hostname;
    std::string city;
    std::string region;
    std::string country;
    std::string loc;
    std::string postal;
    std::string org;

    // The reply read onto a Stats: string fields present in the object are taken, anything else
    // keeps its default. None, with `error` saying why, when the text is not a JSON object or
    // has no string "country" (such a reply can match no country code).
    // Larger replies are refused unread: a real one is a few hundred bytes.
    static constexpr std::size_t MaxReplyBytes = 64 * 1024;
    static std::optional<Stats> FromJson(std::string_view text, std::string& error);
};

}  // namespace Utilities
