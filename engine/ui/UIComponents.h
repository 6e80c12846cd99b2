#pragma once
namespace engine {

// Registers the interface components by name for scenes and templates in data. Call once at
// start-up.
void RegisterUIComponents();

}  // namespace engine
