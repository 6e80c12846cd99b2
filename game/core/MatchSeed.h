#pragma once
// Every match plays from a seed of its own: the shared generator is seeded with it as the match
// scene is built, so what happened before (menus, the demo behind them, earlier matches) leaves
// no trace in the match, and the seed alone (with the inputs) gives the whole match again. The
// first match of a launch plays the launch's seed; later ones draw theirs from the generator.
#include <cstdint>

namespace MyGame::MatchSeed {

// The seed the next match plays (a launch's --seed, a replay's).
void SetNext(uint32_t seed);
// Called once as a match scene is built: takes the seed set for it, or draws one, seeds the
// shared generator with it and returns it.
uint32_t Begin();
// The seed of the match begun last.
uint32_t Current();

}  // namespace MyGame::MatchSeed
