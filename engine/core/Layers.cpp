/*
 * Keeps one program-wide table of layer names, indexed by layer number, and turns names into
 * numbers and bit masks. Table() builds it with the default names on first use, and the other
 * functions all go through it. An empty string marks an unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::Count>& Table() {
    static std::array<std::string, LayerMask::Count> table = [] {
        std::array<std::string, LayerMask::Count> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < Count; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Table()[static_cast<size_t>(layer)] : none;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Table()[static_cast<size_t>(layer)] = std::move(name);
}

// Unknown names add no bit. With the default names, "Water" and "UI" give 16 + 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// This list has to match the one in Table().
void LayerMask::ResetToDefaults() {
    auto& t = Table();
    for (auto& s : t) s.clear();
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
}

}  // namespace engine
