#pragma once
// The player record as JSON: written with the keys in declaration order; read from any standard
// JSON object (missing keys keep the field, unknown keys are ignored, a value of the wrong type
// is logged and skipped).
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/PlayerRecord.h"

namespace MyGame {

class PlayerRecordJson {
  public:
    static nlohmann::ordered_json ToJson(const PlayerRecord& record);
    // Compact text, the form that is encrypted and stored.
    static std::string ToText(const PlayerRecord& record);

    // `json` must be an object. Returns how many values were skipped for their type.
    static int Apply(const nlohmann::json& json, PlayerRecord& record, const std::string& source);

    // Strict check for records from outside (import): an object whose known keys hold values of
    // the right JSON type; unknown keys are allowed. Empty when fine, else the first problem.
    static std::string Check(const nlohmann::json& json);

    // Only the known keys, in declaration order (what an import stores).
    static nlohmann::ordered_json KnownKeys(const nlohmann::json& json);
};

}  // namespace MyGame
