#pragma once
// Finds the game's font on this machine. We rely on the DejaVu family from the distribution
// (it covers Latin and Cyrillic); SR_FONT_DIR overrides the search for unusual installs.
#include <string>

namespace engine {

class FontLocator {
  public:
    // Path of the regular or bold face, or an empty string when none is installed.
    static std::string Find(bool bold);
};

}  // namespace engine
