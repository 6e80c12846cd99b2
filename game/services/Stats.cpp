/*
 * Turns the lookup service's reply text into a Stats in two stages: a parse bounded in size and
 * depth, then a copy of the string fields. Failure at either stage gives nullopt and a reason in
 * `error`.
 */
#include "game/services/Stats.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

namespace Utilities {

std::optional<Stats> Stats::FromJson(std::string_view text, std::string& error) {
    // The reply is a handful of short fields; anything much larger is refused before parsing.
    engine::DataFile::Limits limits;
    limits.maxBytes = MaxReplyBytes;
    limits.maxDepth = 8;
    std::string problem;
    auto parsed = engine::DataFile::ParseJson(text, problem, limits);
    if (!parsed || !parsed->is_object()) {
        // The parser's reason is added only when parsing failed. Valid JSON of another kind, such
        // as [1], left no problem to quote, so it gets the plain message.
        error = "the reply is not a JSON object" + (parsed ? std::string() : " (" + problem + ")");
        return std::nullopt;
    }
    const nlohmann::json& reply = *parsed;
    Stats stats;
    // A number or null under a known key is skipped like a missing key, so the field stays empty.
    auto take = [&reply](const char* key, std::string& field) {
        auto it = reply.find(key);
        if (it != reply.end() && it->is_string()) field = it->get<std::string>();
    };
    take("ip", stats.ip);
    take("hostname", stats.hostname);
    take("city", stats.city);
    take("region", stats.region);
    take("country", stats.country);
    take("loc", stats.loc);
    take("postal", stats.postal);
    take("org", stats.org);
    auto country = reply.find("country");
    if (country == reply.end() || !country->is_string()) {
        error = "the reply has no string \"country\"";
        return std::nullopt;
    }
    return stats;
}

}  // namespace Utilities
