#pragma once
// Finds the game's font on this machine. We rely on the DejaVu family from the distribution
// (it covers Latin and Cyrillic); SR_FONT_DIR overrides the search for unusual installs.
#include <string>

namespace engine {

class FontLocator {
  public:
    // Path of the regular or bold face, or an empty string when none is installed.
    static std::string Find(bool bold);
    // Looks only in `directory` (a game-supplied font folder, or a test's).
    static std::string FindIn(const std::string& directory, bool bold);
};

}  // namespace engine
