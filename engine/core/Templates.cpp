#include "engine/core/Templates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

std::map<std::string, Ref<GameObject>, std::less<>>& Library() {
    static std::map<std::string, Ref<GameObject>, std::less<>> lib;
    return lib;
}

// Templates whose file had a problem (a bad value, an unknown component, a missing instance):
// they are kept with what could be read, and whoever hands them out can tell.
std::set<std::string, std::less<>>& FlawedNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// Template files indexed but not read yet, by file name (without .json): read on first use.
// An empty object in the template store of the engine the index was made for: it dies with
// that engine, and a later one (a test's, a benchmark's next game) starts without the index.
Ref<GameObject>& IndexOwner() {
    static Ref<GameObject> owner;
    return owner;
}

std::map<std::string, std::string, std::less<>>& Unread() {
    static std::map<std::string, std::string, std::less<>> files;
    if (!files.empty() && !IndexOwner()) files.clear();
    return files;
}

// Problems met while a tree is built, before its root has its final name.
int buildProblems = 0;

// Scene objects are built by the same code; only templates of the library are marked.
void MarkFlawed(const GameObject* root) {
    if (!root) return;
    auto it = Library().find(root->name());
    if (it != Library().end() && it->second.get() == root) FlawedNames().insert(root->name());
}

// Components whose fields wait for the whole tree (and every template) to exist.
struct PendingFields {
    Component* component;
    const json* fields;
    GameObject* root;
    std::string source;
};

// Children that are copies of another template ({"instance": "Name", ...}); made once every
// template of the batch exists and has its fields.
struct PendingInstance {
    Transform* parent;
    const json* description;
    GameObject* root;
    std::string source;
};

// Positions and scales of objects stay well inside what the physics handles.
constexpr double kMaxCoordinate = 1e5;
constexpr double kMaxScale = 1e3;

bool ReadBounded(const json& j, double bound, float& out) {
    return JsonFieldReader::ReadNumber(j, out) && std::fabs(out) <= bound;
}

bool ReadVec3(const json& j, double bound, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    float v[3] = {0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadBounded(j[i], bound, v[i])) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Objects nest at most this deep in one description; building them recurses.
constexpr int kMaxChildDepth = 48;

// Reads name/tag/layer/active/transform keys shared by templates and scene instances.
bool ApplyObjectKeys(GameObject& o, const json& j, const std::string& source) {
    bool ok = true;
    auto bad = [&](const char* key, const char* what) {
        Log::Error(source + ": object \"" + o.name() + "\": \"" + key + "\" " + what);
        ++buildProblems;
        ok = false;
    };
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string())
            o.setName(it->get<std::string>());
        else
            bad("name", "must be a text");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            o.setTag(it->get<std::string>());
        else
            bad("tag", "must be a text");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        int layer = -1;
        if (it->is_string()) layer = LayerMask::NameToLayer(it->get<std::string>());
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < LayerMask::Count)
            layer = static_cast<int>(it->get<int64_t>());
        if (layer >= 0 && layer < LayerMask::Count)
            o.setLayer(layer);
        else
            bad("layer", "is not a known layer");
    }
    Transform* t = o.transform();
    if (auto it = j.find("position"); it != j.end()) {
        Vector3 p;
        if (ReadVec3(*it, kMaxCoordinate, p))
            t->setLocalPosition(p);
        else
            bad("position", "must be [x, y] or [x, y, z], each within +/-100000");
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        float degrees = 0;
        if (ReadBounded(*it, kMaxCoordinate, degrees))
            t->setLocalRotation(degrees);
        else
            bad("rotation", "must be a number of degrees within +/-100000");
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vector3 s{1, 1, 1};
        float uniform = 1;
        if (it->is_number() && ReadBounded(*it, kMaxScale, uniform))
            t->setLocalScale({uniform, uniform, 1});
        else if (ReadVec3(*it, kMaxScale, s))
            t->setLocalScale({s.x, s.y, it->size() > 2 ? s.z : 1.0f});
        else
            bad("scale", "must be a number, [x, y] or [x, y, z], each within +/-1000");
    }
    return ok;
}

GameObject* BuildTree(Scene& scene, const json& j, Transform* parent, GameObject* root,
                      std::vector<PendingFields>& pending, std::vector<PendingInstance>& instances,
                      const std::string& source, int depth = 0) {
    if (depth > kMaxChildDepth) {
        Log::Error(source + ": objects nest deeper than " + std::to_string(kMaxChildDepth) +
                   " levels of \"children\"; the deeper ones are left out");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error(source + ": an object description must be a JSON object");
        ++buildProblems;
        return nullptr;
    }
    GameObject* o = GameObject::CreateIn(scene, "GameObject");
    if (parent) o->transform()->SetParent(parent, false);
    if (!root) root = o;
    ApplyObjectKeys(*o, j, source);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            Log::Error(source + ": object \"" + o->name() + "\": \"components\" must be a list");
            ++buildProblems;
        } else {
            for (const json& cj : *it) {
                auto type = cj.is_object() ? cj.find("type") : cj.end();
                if (type == cj.end() || !type->is_string()) {
                    Log::Error(source + ": object \"" + o->name() + "\": a component has no \"type\"");
                    ++buildProblems;
                    continue;
                }
                auto c = ComponentRegistry::Create(type->get<std::string>());
                if (!c) {
                    Log::Error(source + ": object \"" + o->name() + "\": unknown component type \"" +
                               type->get<std::string>() + "\"");
                    ++buildProblems;
                    continue;
                }
                Component* added = o->AddComponent(std::move(c));
                pending.push_back(
                    {added, &cj, root, source + ": " + o->name() + "#" + type->get<std::string>()});
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            Log::Error(source + ": object \"" + o->name() + "\": \"children\" must be a list");
            ++buildProblems;
        } else {
            for (const json& child : *it) {
                if (child.is_object() && child.contains("instance"))
                    instances.push_back({o->transform(), &child, root, source});
                else
                    BuildTree(scene, child, o->transform(), root, pending, instances, source, depth + 1);
            }
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            o->SetActive(it->get<bool>());
        else {
            Log::Error(source + ": object \"" + o->name() + "\": \"active\" must be true or false");
            ++buildProblems;
        }
    }
    return o;
}

bool AssignToComponentNamed(GameObject* target, std::string_view type, RefBase& ref) {
    for (auto& c : target->components())
        if (type == c->TypeName() && ref.Assign(c.get())) return true;
    return false;
}

// "." / "A/B" / "@Template", each optionally followed by "#Type".
bool ResolveRef(const std::string& text, RefBase& ref, GameObject* root) {
    std::string_view t = text;
    std::string_view type;
    if (auto hash = t.find('#'); hash != std::string_view::npos) {
        type = t.substr(hash + 1);
        t = t.substr(0, hash);
    }
    GameObject* target = nullptr;
    if (!t.empty() && t[0] == '@') {
        target = Templates::Find(t.substr(1));
    } else if (t == "." || t.empty()) {
        target = root;
    } else if (root) {
        Transform* found = root->transform()->Find(t);
        target = found ? found->gameObject() : nullptr;
    }
    if (!target) return false;
    if (!type.empty()) return AssignToComponentNamed(target, type, ref);
    return ref.Assign(target);
}

void ApplyPending(std::vector<PendingFields>& pending) {
    for (auto& p : pending) {
        GameObject* root = p.root;
        JsonFieldReader reader(*p.fields, p.source, [root](const std::string& text, RefBase& ref) {
            return ResolveRef(text, ref, root);
        });
        p.component->Fields(reader);
        if (reader.errors() > 0) MarkFlawed(root);
    }
}

// Field overrides of an instance onto the copy's components of the named types; a type the
// copy does not have is added to it (a level's opponent gets its controller this way).
bool QueueOverrides(GameObject* copy, const json& j, const std::string& source,
                    std::vector<PendingFields>& pending) {
    bool ok = true;
    auto it = j.find("components");
    if (it == j.end() || !it->is_array()) return ok;
    for (const json& cj : *it) {
        auto type = cj.is_object() ? cj.find("type") : cj.end();
        if (type == cj.end() || !type->is_string()) {
            Log::Error(source + ": instance \"" + copy->name() + "\": a component has no \"type\"");
            ok = false;
            continue;
        }
        const std::string typeName = type->get<std::string>();
        Component* target = nullptr;
        for (auto& c : copy->components())
            if (typeName == c->TypeName()) {
                target = c.get();
                break;
            }
        if (!target) {
            auto made = ComponentRegistry::Create(typeName);
            if (!made) {
                Log::Error(source + ": instance \"" + copy->name() + "\": unknown component type \"" +
                           typeName + "\"");
                ok = false;
                continue;
            }
            target = copy->AddComponent(std::move(made));
        }
        pending.push_back({target, &cj, copy, source + ": " + copy->name() + "#" + typeName});
    }
    return ok;
}

// Makes the instance children. A template whose own instances are not made yet is not copied
// before they are, so nested instances copy complete trees; a cycle is reported.
void ResolveInstances(std::vector<PendingInstance>& instances) {
    while (!instances.empty()) {
        bool progress = false;
        for (size_t i = 0; i < instances.size();) {
            const PendingInstance& p = instances[i];
            const json& inst = (*p.description)["instance"];
            GameObject* tpl = inst.is_string() ? Templates::Find(inst.get<std::string>()) : nullptr;
            if (!tpl) {
                Log::Error(p.source + ": unknown template in \"instance\": " + DataFile::Brief(inst));
                MarkFlawed(p.root);
                instances.erase(instances.begin() + static_cast<long>(i));
                progress = true;
                continue;
            }
            bool waits = false;
            for (auto& other : instances)
                if (other.root == tpl) waits = true;
            if (waits) {
                ++i;
                continue;
            }
            GameObject* copy = Instantiate(tpl, p.parent);
            copy->transform()->setLocalPosition(tpl->transform()->localPosition());
            ApplyObjectKeys(*copy, *p.description, p.source);
            std::vector<PendingFields> overrides;
            QueueOverrides(copy, *p.description, p.source, overrides);
            ApplyPending(overrides);
            instances.erase(instances.begin() + static_cast<long>(i));
            progress = true;
        }
        if (!progress) {
            for (auto& p : instances) {
                Log::Error(p.source + ": template instances refer to each other in a cycle");
                MarkFlawed(p.root);
            }
            instances.clear();
        }
    }
}

std::string NameFor(const json& j, const std::string& path) {
    if (j.is_object())
        if (auto it = j.find("name"); it != j.end() && it->is_string()) return it->get<std::string>();
    return std::filesystem::path(path).stem().string();
}

bool ReadJsonFile(const std::string& path, json& out) {
    std::string error;
    DataFile::Limits limits;
    limits.comments = true;
    auto read = DataFile::ReadJson(path, error, limits);
    if (!read) {
        Log::Error(path + ": " + error);
        return false;
    }
    out = std::move(*read);
    if (!out.is_object()) {
        Log::Error(path + ": a template file must hold one JSON object");
        return false;
    }
    return true;
}

GameObject* AddTemplate(const json& j, const std::string& name, const std::string& source,
                        std::vector<PendingFields>& pending, std::vector<PendingInstance>& instances) {
    Scene& store = Engine::Current().templateStore();
    const int problemsBefore = buildProblems;
    GameObject* root = BuildTree(store, j, nullptr, nullptr, pending, instances, source);
    if (!root) return nullptr;
    root->setName(name);
    FlawedNames().erase(name);
    if (buildProblems != problemsBefore) FlawedNames().insert(name);
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end() && it->second) {
        Log::Warning(source + ": template \"" + name + "\" replaces an earlier one of that name");
        DestroyImmediate(it->second.get());
    }
    lib[name] = root;
    return root;
}

}  // namespace

GameObject* Templates::Register(std::string name, const Builder& build) {
    Scene& store = Engine::Current().templateStore();
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end() && it->second) DestroyImmediate(it->second.get());
    if (auto it = Unread().find(name); it != Unread().end()) Unread().erase(it);
    GameObject* root = GameObject::CreateIn(store, name);
    if (build) build(*root);
    lib[name] = root;
    return root;
}

GameObject* Templates::LoadJson(const json& j, const std::string& source) {
    std::vector<PendingFields> pending;
    std::vector<PendingInstance> instances;
    GameObject* root = AddTemplate(j, NameFor(j, source), source, pending, instances);
    ApplyPending(pending);
    ResolveInstances(instances);
    return root;
}

GameObject* Templates::LoadFile(const std::string& path) {
    json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    return LoadJson(j, path);
}

namespace {

std::vector<std::string> JsonFilesBelow(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        Log::Error(directory + ": template folder not found");
        return files;
    }
    for (auto& entry : fs::recursive_directory_iterator(directory, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads one indexed file now; its "@Other" references and instances read theirs in turn.
void ReadUnread(std::map<std::string, std::string, std::less<>>::iterator it) {
    const std::string path = std::move(it->second);
    Unread().erase(it);
    Templates::LoadFile(path);
}

}  // namespace

int Templates::LoadDirectory(const std::string& directory) {
    const std::vector<std::string> files = JsonFilesBelow(directory);
    // Every tree first, then the fields, so "@Other" references find templates of later files.
    std::vector<json> docs(files.size());
    std::vector<PendingFields> pending;
    std::vector<PendingInstance> instances;
    int loaded = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!ReadJsonFile(files[i], docs[i])) continue;
        if (AddTemplate(docs[i], NameFor(docs[i], files[i]), files[i], pending, instances)) ++loaded;
    }
    ApplyPending(pending);
    ResolveInstances(instances);
    return loaded;
}

int Templates::IndexDirectory(const std::string& directory) {
    const std::vector<std::string> files = JsonFilesBelow(directory);
    if (!IndexOwner())
        IndexOwner() = GameObject::CreateIn(Engine::Current().templateStore(), "TemplateIndex");
    int indexed = 0;
    for (const std::string& path : files) {
        std::string name = std::filesystem::path(path).stem().string();
        // A file that replaces a template (built in code, or of an earlier file) replaces it
        // now, with the warning a full load gives.
        if (auto earlier = Unread().find(name); earlier != Unread().end()) ReadUnread(earlier);
        if (Find(name, false)) {
            LoadFile(path);
            continue;
        }
        Unread()[std::move(name)] = path;
        ++indexed;
    }
    return indexed;
}

int Templates::LoadIndexed() {
    int read = 0;
    while (!Unread().empty()) {
        ReadUnread(Unread().begin());
        ++read;
    }
    return read;
}

bool Templates::Exists(std::string_view name) {
    if (Find(name, false)) return true;
    return Unread().count(name) > 0;
}

GameObject* Templates::Find(std::string_view name) {
    return Find(name, true);
}

GameObject* Templates::Find(std::string_view name, bool readIndexed) {
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end() && it->second) return it->second.get();
    if (!readIndexed || Unread().empty()) return nullptr;
    if (auto it = Unread().find(name); it != Unread().end())
        ReadUnread(it);
    else
        LoadIndexed();  // a file may name its template other than itself
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second.get();
}

GameObject* Templates::Get(std::string_view name) {
    GameObject* t = Find(name);
    if (!t) Log::Error("template \"" + std::string(name) + "\" does not exist");
    return t;
}

bool Templates::Flawed(std::string_view name) {
    Find(name);
    return FlawedNames().count(name) > 0;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [n, r] : Library())
        if (r) names.push_back(n);
    for (auto& [n, path] : Unread()) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

bool BuildObjectsFromJson(Scene& scene, const json& objects, const std::string& source) {
    if (!objects.is_array()) {
        Log::Error(source + ": \"objects\" must be a list");
        return false;
    }
    bool ok = true;
    Engine::ActivationBatch batch;
    std::vector<PendingFields> pending;
    std::vector<PendingInstance> instances;
    for (const json& j : objects) {
        if (j.is_object() && j.contains("instance")) {
            const json& inst = j["instance"];
            GameObject* t = inst.is_string() ? Templates::Find(inst.get<std::string>()) : nullptr;
            if (!t) {
                Log::Error(source + ": unknown template in \"instance\": " + DataFile::Brief(inst));
                ok = false;
                continue;
            }
            GameObject* o = Instantiate(t, t->transform()->localPosition(), t->transform()->localRotation());
            if (o->scene() != &scene) Engine::Current().MoveToScene(o, scene);
            ok &= ApplyObjectKeys(*o, j, source);
            ok &= QueueOverrides(o, j, source, pending);
            continue;
        }
        if (!BuildTree(scene, j, nullptr, nullptr, pending, instances, source)) ok = false;
    }
    ApplyPending(pending);
    ResolveInstances(instances);
    return ok;
}

}  // namespace engine
