#pragma once
// Settings of the consent screen, kept in content/settings/consent.json:
//   lookupUrl             address of the IP-based country lookup (GET, JSON reply)
//   lookupTimeoutSeconds  how long the lookup may take before the game starts without asking
//   countryCodes          countries whose players are asked (exact, case-sensitive codes)
//   privacyPolicyUrl      the page "learn more" opens
#include <string>
#include <vector>

namespace Utilities {

struct ConsentSettings {
    static constexpr const char* DefaultFile = "settings/consent.json";

    std::string lookupUrl;
    int lookupTimeoutSeconds = 5;
    std::vector<std::string> countryCodes;
    std::string privacyPolicyUrl;

    // Reads `path`. A missing or malformed file, or a bad field, is logged with the file and
    // field; the field keeps its default (no codes: nobody is asked, the game just starts).
    static ConsentSettings Load(const std::string& path);
    // content/settings/consent.json of the game's content directory.
    static ConsentSettings LoadDefault();
};

}  // namespace Utilities
