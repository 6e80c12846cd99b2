#pragma once
// Named templates: object trees kept outside any scene, copied with Instantiate.
// They come from JSON files in content/templates/ (preferred) or from C++ builder functions.
//
// Template file format (one template per file, the file name without .json is its name unless
// "name" says otherwise):
//   {
//     "name": "Crate", "tag": "Obstacle", "layer": "Default", "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "Rigidbody2D", "mass": 2 }, { "type": "BoxCollider2D", "size": [1, 1] } ],
//     "children": [ { "name": "Lid", ... } ]
//   }
// Reference fields are strings: "" or null for none, a path from the template's root ("." the
// root itself, "Body/Head" a descendant) optionally with "#Type" for a component on that object
// ("Body/Head#Rigidbody2D"), or "@Name" for another template's root ("@Name#Type" for its
// component).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Scene;

class Templates {
  public:
    using Builder = std::function<void(GameObject& root)>;

    // Builds a template in C++: `build` fills the new root (components, children).
    static GameObject* Register(std::string name, const Builder& build);
    // Loads every *.json below `directory`; returns how many loaded. Bad files are logged
    // (file and field) and skipped.
    static int LoadDirectory(const std::string& directory);
    // Indexes every *.json below `directory` without reading it: a file is read on the first
    // Find, Get or Flawed of its template (named by its file name until read; a lookup of a name
    // no indexed file has reads them all, since a file may name its template otherwise), and
    // its problems are logged then, the template left out as a full load would. Returns how
    // many were indexed.
    static int IndexDirectory(const std::string& directory);
    // Reads every indexed file not read yet (what a check of all the content does first);
    // returns how many.
    static int LoadIndexed();
    // Loads one template file; null (and a log line) when the file is bad.
    static GameObject* LoadFile(const std::string& path);
    // Builds a template from JSON text; `source` names the origin in error messages.
    static GameObject* LoadJson(const nlohmann::json& json, const std::string& source);

    // The template of that name, or null with one log line naming it.
    static GameObject* Get(std::string_view name);
    static GameObject* Find(std::string_view name);  // null without logging
    // True when a template of that name is loaded or an indexed file not read yet is named so;
    // reads nothing.
    static bool Exists(std::string_view name);
    // True when the template's file had a problem that was logged and skipped (a bad value,
    // an unknown component type or template): the template holds what could be read.
    static bool Flawed(std::string_view name);
    // Loaded templates and indexed files not read yet.
    static std::vector<std::string> Names();

  private:
    static GameObject* Find(std::string_view name, bool readIndexed);
};

// Builds objects in `scene` from a JSON array of object descriptions (the template format
// above, or {"instance": "TemplateName", "name": ..., "position": ..., "rotation": ...}).
// Used by scene files. Returns false when something was skipped (it is logged).
bool BuildObjectsFromJson(Scene& scene, const nlohmann::json& objects, const std::string& source);

}  // namespace engine
