#pragma once
// Registers the word table, locale strings, music, sound and haptics components by name, so scene
// and template files can use them.
namespace MyGame {

class LocalisationAudioComponents {
  public:
    static void Register();
};

}  // namespace MyGame
