/*
 * Looks for one of two DejaVu files by exact name, cheapest place first: the SR_FONT_DIR folder,
 * then a fixed list of directories, then a bounded walk of two font trees. The first regular file
 * found wins, and an empty string means there was none. Filesystem errors count as absence,
 * because the checks take an error code instead of throwing.
 */
#include "engine/render/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string SearchTree(const fs::path& root, const std::string& fileName) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {};
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    // The cap of 20000 entries bounds the time spent in a huge tree. A failed increment sets ec,
    // which ends the walk with an empty result.
    for (int visited = 0; !ec && it != end && visited < 20000; it.increment(ec), ++visited) {
        if (it->path().filename() == fileName && IsFile(it->path())) return it->path().string();
    }
    return {};
}
}  // namespace

std::string FontLocator::FindIn(const std::string& directory, bool bold) {
    fs::path p = fs::path(directory) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return IsFile(p) ? p.string() : std::string();
}

std::string FontLocator::Find(bool bold) {
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // An override folder that lacks the file does not stop the search; the system directories are
    // tried next.
    if (const char* dir = std::getenv("SR_FONT_DIR"); dir && *dir) {
        if (IsFile(fs::path(dir) / file)) return (fs::path(dir) / file).string();
    }
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"}) {
        if (IsFile(fs::path(dir) / file)) return (fs::path(dir) / file).string();
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::string found = SearchTree(root, file);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace engine
