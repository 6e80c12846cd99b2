#pragma once
// The game's own music, written out as songs for the composer.
#include "engine/audio/Song.h"

namespace engine {

class SongBook {
  public:
    // Calm minor-key groove for the menus.
    static Song Menu();
    // Faster, driving track for fights.
    static Song Battle();
};

}  // namespace engine
