#pragma once
// What a match plays from besides the inputs: the launch's seed, and the shared generator as the
// match scene is built (after menus, the demo behind them, earlier matches). A replay puts that
// state back before its match is built, so the whole match comes again.
#include <cstdint>
#include <vector>

namespace MyGame::MatchSeed {

// The seed the launch seeded the generator with (reports and replays name it).
void SetLaunchSeed(uint32_t seed);
uint32_t LaunchSeed();
// The generator state and engine frame number the next match starts from (a replay's: things
// done every few frames keep their beat); false for a state that is no state.
bool SetNextState(const std::vector<uint32_t>& state, int frame);
// Called once as a match scene is built: puts a state set for it in place, keeps the state the
// match starts from.
void Begin();
// The generator state and frame number the match begun last started from.
const std::vector<uint32_t>& State();
int StartFrame();

}  // namespace MyGame::MatchSeed
