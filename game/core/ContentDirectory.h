#pragma once
// Where the game's data files are: set by the application, else $SR_CONTENT_DIR, else the
// content/ folder of the source tree the build was made from.
#include <string>

namespace MyGame {

class ContentDirectory {
  public:
    static void Set(std::string directory);  // empty: back to the default
    static std::string Get();
    static std::string Catalogue() { return Get() + "/catalogue"; }
};

}  // namespace MyGame
