/*
 * Decides whether a replay can be played here by comparing its header with the running build and
 * the content folder, build first, so that a replay of another build is refused without reading
 * the content.
 */
#include "game/match/ReplayIdentity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "BuildConfig.h"
#include "game/core/ContentDirectory.h"

namespace MyGame::Replays {
namespace {

// h carries over from call to call, so the order of the calls is part of the result.
void Mix(uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

uint64_t HashFolder(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no set order, and the hash depends on it.
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;
    for (const fs::path& f : files) {
        // Relative and with forward slashes, so the folder's location and the platform's separator
        // do not change the hash.
        Mix(h, fs::relative(f, root, ec).generic_string());
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Mix(h, std::to_string(bytes.size()));
        Mix(h, bytes);
    }
    return h;
}

}  // namespace

std::string BuildId() {
    return std::string(BuildConfig::Version) + "+" + BuildConfig::Commit;
}

uint64_t ContentHash() {
    static std::string hashedDir;
    static uint64_t hash = 0;
    const std::string dir = ContentDirectory::Get();
    // Hashed again only when the path changes; files edited during the run go unnoticed.
    if (dir != hashedDir) {
        hash = HashFolder(dir);
        hashedDir = dir;
    }
    return hash;
}

bool Playable(const Header& header, std::string& error) {
    if (header.build != BuildId()) {
        error = "the replay was recorded by another build of the game (" + header.build + ", this is " +
                BuildId() + ")";
        return false;
    }
    if (header.contentHash != ContentHash()) {
        error = "the replay was recorded with other game content";
        return false;
    }
    return true;
}

}  // namespace MyGame::Replays
