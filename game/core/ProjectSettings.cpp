/*
 * Reads the project's JSON settings and puts layer names, gravity and collision rules into the
 * engine's shared tables. Layers are applied before physics, because the physics rules look layers
 * up by name. A bad entry is passed over and the rest still applied, so a false result can mean
 * that the settings are in place in part.
 */
#include "game/core/ProjectSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace MyGame {

using engine::LayerMask;
using engine::Log;
using nlohmann::json;

namespace {

bool ApplyLayers(const json& layers, const std::string& path) {
    if (!layers.is_object()) {
        Log::Error(path + ": \"layers\" must be an object of index -> name");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : layers.items()) {
        // Stays -1 when stoi throws, so a key that is not a number fails the range test below.
        int index = -1;
        try {
            index = std::stoi(key);
        } catch (...) {
        }
        if (index < 8 || index >= LayerMask::Count || !value.is_string()) {
            Log::Error(path + ": layers." + key + ": needs an index 8..31 and a name");
            ok = false;
            continue;
        }
        LayerMask::SetLayerName(index, value.get<std::string>());
    }
    return ok;
}

// "*" stands for every named layer.
int LayerOrAll(const json& name, const std::string& path, const std::string& where) {
    // A mark of its own, since -1 already stands for a failed lookup. Both are negative, so a
    // caller must sort them out before using the result as a layer index.
    if (name.is_string() && name.get<std::string>() == "*") return -2;
    int l = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
    if (l < 0) Log::Error(path + ": " + where + ": unknown layer " + engine::DataFile::Brief(name));
    return l;
}

bool ApplyPhysics(const json& physics, const std::string& path) {
    bool ok = true;
    // Drops the pairs an earlier load had set; the lists below touch only the layers they name, so
    // old pairs would otherwise linger.
    engine::Physics2D::ResetLayerCollisionMatrix();
    if (auto g = physics.find("gravity"); g != physics.end()) {
        float x = 0, y = 0;
        // Both numbers are read into locals before gravity is set, so a bad second one does not
        // leave it half changed.
        if (g->is_array() && g->size() == 2 && engine::JsonFieldReader::ReadNumber((*g)[0], x) &&
            engine::JsonFieldReader::ReadNumber((*g)[1], y))
            engine::Physics2D::setGravity({x, y});
        else {
            Log::Error(path + ": physics.gravity must be [x, y]");
            ok = false;
        }
    }
    if (auto ignore = physics.find("ignore"); ignore != physics.end() && ignore->is_array()) {
        for (size_t i = 0; i < ignore->size(); ++i) {
            const json& pair = (*ignore)[i];
            std::string where = "physics.ignore[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2) {
                Log::Error(path + ": " + where + ": must be [layerA, layerB]");
                ok = false;
                continue;
            }
            int a = LayerOrAll(pair[0], path, where), b = LayerOrAll(pair[1], path, where);
            // The first name must be a single layer; "*" is accepted only as the second.
            if (a == -1 || b == -1 || a == -2) {
                ok = false;
                continue;
            }
            // With "*" this ignores every named layer, layer a itself included, while unnamed ones
            // keep their setting. With a plain name only the pass where other equals b does
            // anything.
            for (int other = 0; other < LayerMask::Count; ++other)
                if (b == -2 ? !LayerMask::LayerToName(other).empty() : other == b)
                    engine::Physics2D::IgnoreLayerCollision(a, other, true);
        }
    }
    // Runs after "ignore" and sets pairs on as well as off, so for a layer listed here it
    // overrides what "ignore" said.
    if (auto only = physics.find("only"); only != physics.end() && only->is_object()) {
        for (auto& [name, allowed] : only->items()) {
            int layer = LayerMask::NameToLayer(name);
            if (layer < 0 || !allowed.is_array()) {
                Log::Error(path + ": physics.only." + name + ": unknown layer or not a list");
                ok = false;
                continue;
            }
            // Bit n stands for layer n: allowing layers 8 and 10 gives 256 + 1024 = 1280.
            int mask = 0;
            for (const json& a : allowed) {
                int l = LayerOrAll(a, path, "physics.only." + name);
                if (l >= 0) mask |= 1 << l;
            }
            // With 1280 the layer meets 8 and 10 and ignores the others, itself too unless it is
            // listed. An empty list makes it ignore every layer.
            for (int other = 0; other < LayerMask::Count; ++other)
                engine::Physics2D::IgnoreLayerCollision(layer, other, (mask & (1 << other)) == 0);
        }
    }
    return ok;
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
    std::string error;
    engine::DataFile::Limits limits;
    limits.comments = true;
    auto read = engine::DataFile::ReadJson(path, error, limits);
    // Leaving here changes nothing: names, gravity and the collision matrix stay as they were
    // before the call.
    if (!read || !read->is_object()) {
        Log::Error(path + ": " + (read ? std::string("not a JSON object") : error) +
                   "; built-in layers only");
        return false;
    }
    const json& j = *read;
    bool ok = true;
    // The call on the right of &= runs whatever ok holds, so a mistake in one section does not
    // keep the other from loading. A missing section is no error.
    if (auto layers = j.find("layers"); layers != j.end()) ok &= ApplyLayers(*layers, path);
    if (auto physics = j.find("physics"); physics != j.end()) {
        if (physics->is_object())
            ok &= ApplyPhysics(*physics, path);
        else {
            Log::Error(path + ": \"physics\" must be an object");
            ok = false;
        }
    }
    return ok;
}

bool ProjectSettings::LoadFromContent(const std::string& contentDir) {
    return Load(contentDir + "/settings/project.json");
}

}  // namespace MyGame
