#pragma once
// The project's physics settings (the "physics" object of content/settings/project.json, or a
// file of its own):
//
//   { "gravity": [0, -9.81],
//     "ignore": [["Player", "PlayerWeapon"], ["DeadStickman", "Player"]],
//     "only": { "DeadStickman": ["Default"] } }
//
// "ignore" lists layer pairs that never touch; "only" (or "collides") gives, per layer, the full
// list of layers it touches (everything else is ignored for it); "ignore" applies after it. Layer names are
// those of LayerMask. Loading starts from "everything collides". Each bad entry is logged with the source and
// entry and skipped; the rest still applies.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Returns false when anything was wrong (the valid part is applied anyway).
bool LoadPhysicsSettings(const nlohmann::json& settings, std::string_view source);
// Reads and applies the file; a missing or unreadable file is logged and leaves the defaults.
bool LoadPhysicsSettingsFile(const std::string& path);

}  // namespace engine
