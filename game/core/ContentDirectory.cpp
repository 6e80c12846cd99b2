/*
 * Looks the folder up anew on each Get, so a later Set or a changed environment variable shows at
 * the next call.
 */
#include "game/core/ContentDirectory.h"

#include <cstdlib>

#include "BuildConfig.h"

namespace MyGame {

namespace {
std::string& Override() {
    static std::string dir;
    return dir;
}
}  // namespace

void ContentDirectory::Set(std::string directory) {
    Override() = std::move(directory);
}

std::string ContentDirectory::Get() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SR_CONTENT_DIR"); env && *env) return env;
    return BuildConfig::ContentDir;
}

}  // namespace MyGame
