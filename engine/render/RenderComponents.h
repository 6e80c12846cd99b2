#pragma once
// Registers the drawing components by name so scenes and templates in data can use them.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
