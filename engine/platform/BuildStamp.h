#pragma once
// A number that changes whenever the running program is built again: what a cache of things
// the program makes (clips) is checked against.
#include <cstdint>

namespace engine {

// From the executable file's size and modification time; a constant where that is unknown.
std::uint64_t BuildStamp();

}  // namespace engine
