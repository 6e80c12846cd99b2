#pragma once
// What a replay must match to play: the build that runs and the content it reads.
#include <cstdint>
#include <string>

#include "game/match/ReplayFile.h"

namespace MyGame::Replays {

// Version and commit of this build.
std::string BuildId();
// Of every file under the content folder (names and bytes), worked out once.
uint64_t ContentHash();
// False with a message a player understands when the replay was made by another build or
// on other content.
bool Playable(const Header& header, std::string& error);

}  // namespace MyGame::Replays
