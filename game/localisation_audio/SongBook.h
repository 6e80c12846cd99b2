#pragma once
// The game's own music, written out as songs for the composer.
#include "engine/audio/Song.h"

namespace MyGame {

class SongBook {
  public:
    // Calm minor-key groove for the menus.
    static engine::Song Menu();
    // Faster, driving track for fights.
    static engine::Song Battle();
};

}  // namespace MyGame
