#pragma once
// The project-wide table of 32 named layers and layer masks.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    static constexpr int Count = 32;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Resets to the engine's built-in layers (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void ResetToDefaults();
};

}  // namespace engine
