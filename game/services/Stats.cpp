#include "game/services/Stats.h"

#include <nlohmann/json.hpp>

namespace Utilities {

std::optional<Stats> Stats::FromJson(std::string_view text, std::string& error) {
    nlohmann::json reply = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (reply.is_discarded() || !reply.is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    Stats stats;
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
