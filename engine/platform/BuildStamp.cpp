/*
 * Hashes the pointer size with the running executable's size, modification time and inode into one
 * 64-bit stamp.
 */
#include "engine/platform/BuildStamp.h"

#include <sys/stat.h>

namespace engine {

std::uint64_t BuildStamp() {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    mix(sizeof(void*));
    struct stat info {};
    // If stat fails, only the pointer size counts and rebuilds no longer change the stamp.
    if (stat("/proc/self/exe", &info) == 0) {
        mix(static_cast<std::uint64_t>(info.st_size));
        mix(static_cast<std::uint64_t>(info.st_mtim.tv_sec));
        mix(static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
        mix(static_cast<std::uint64_t>(info.st_ino));
    }
    return h;
}

}  // namespace engine
