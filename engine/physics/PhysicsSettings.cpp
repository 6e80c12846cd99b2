/*
 * Applies a JSON object to the process-wide gravity and layer matrix held by Physics2D, so a load
 * affects every physics world. The file loader parses and passes the value on; the object loader
 * resets the matrix, then applies gravity, the per-layer lists and the ignored pairs. That order
 * matters, because a list replaces a layer's whole mask and would undo pairs applied before it.
 * One flag gathers failures across all sections, so a bad entry changes the result without
 * stopping the rest.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

// On failure clears ok and returns -1; it never sets ok back to true, so several lookups can share
// one flag.
int LayerByName(const nlohmann::json& v, std::string_view source, const std::string& where, bool& ok) {
    if (!v.is_string()) {
        Log::Error(std::string(source) + ": " + where + ": expected a layer name");
        ok = false;
        return -1;
    }
    int layer = LayerMask::NameToLayer(v.get<std::string>());
    if (layer < 0) {
        Log::Error(std::string(source) + ": " + where + ": unknown layer \"" + v.get<std::string>() + "\"");
        ok = false;
    }
    return layer;
}

}  // namespace

bool LoadPhysicsSettings(const nlohmann::json& settings, std::string_view source) {
    const std::string src(source);
    // This return comes before the reset, so a value that is not an object leaves the current
    // matrix in place.
    if (!settings.is_object()) {
        Log::Error(src + ": expected a JSON object");
        return false;
    }
    bool ok = true;
    // Only the matrix is reset; without a valid gravity entry the current gravity stays.
    Physics2D::ResetLayerCollisionMatrix();

    if (auto it = settings.find("gravity"); it != settings.end()) {
        const auto& g = *it;
        float x = 0, y = 0;
        if (g.is_array() && g.size() == 2 && JsonFieldReader::ReadNumber(g[0], x) &&
            JsonFieldReader::ReadNumber(g[1], y))
            Physics2D::setGravity({x, y});
        else {
            Log::Error(src + ": gravity: expected [x, y]");
            ok = false;
        }
    }

    // "only" is the same list under the name the project settings use.
    for (const char* key : {"collides", "only"}) {
        // When both keys list the same layer, "only" runs second and its mask replaces the one
        // from "collides".
        if (auto it = settings.find(key); it != settings.end()) {
            if (!it->is_object()) {
                Log::Error(src + ": " + key + ": expected an object of layer name -> list of layer names");
                ok = false;
            } else {
                for (auto& [name, list] : it->items()) {
                    std::string where = std::string(key) + "." + name;
                    bool entryOk = true;
                    // A separate flag keeps a layer of -1 from reaching the matrix, while the list
                    // check below still runs and logs its own error.
                    int layer = LayerByName(nlohmann::json(name), source, where, entryOk);
                    if (!list.is_array()) {
                        Log::Error(src + ": " + where + ": expected a list of layer names");
                        entryOk = false;
                    }
                    if (!entryOk) {
                        ok = false;
                        continue;
                    }
                    int mask = 0;
                    for (size_t i = 0; i < list.size(); ++i) {
                        // A bad name clears ok directly and just drops out of the mask. Names
                        // resolving to layers 0 and 8 give 1 | 256 = 257; an empty list gives 0,
                        // so the layer touches nothing.
                        int other = LayerByName(list[i], source, where + "[" + std::to_string(i) + "]", ok);
                        if (other >= 0) mask |= 1 << other;
                    }
                    Physics2D::SetLayerCollisionMask(layer, mask);
                }
            }
        }
    }

    if (auto it = settings.find("ignore"); it != settings.end()) {
        if (!it->is_array()) {
            Log::Error(src + ": ignore: expected a list of [layer, layer] pairs");
            ok = false;
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& pair = (*it)[i];
                std::string where = "ignore[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2) {
                    Log::Error(src + ": " + where + ": expected [layer, layer]");
                    ok = false;
                    continue;
                }
                bool entryOk = true;
                int a = LayerByName(pair[0], source, where + "[0]", entryOk);
                int b = LayerByName(pair[1], source, where + "[1]", entryOk);
                if (!entryOk) {
                    ok = false;
                    continue;
                }
                Physics2D::IgnoreLayerCollision(a, b, true);
            }
        }
    }
    return ok;
}

bool LoadPhysicsSettingsFile(const std::string& path) {
    std::string error;
    auto j = DataFile::ReadJson(path, error);
    if (!j) {
        // The object loader is not reached here, so the matrix has to be reset separately.
        Log::Error(path + ": " + error + "; every layer collides");
        Physics2D::ResetLayerCollisionMatrix();
        return false;
    }
    return LoadPhysicsSettings(*j, path);
}

}  // namespace engine
