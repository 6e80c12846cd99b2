#pragma once
namespace engine {

// Registers AudioSource and AudioListener by name for data files. Call once at start-up.
void RegisterAudioComponents();

}  // namespace engine
