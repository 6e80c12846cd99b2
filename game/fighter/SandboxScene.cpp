/*
 * Builds the sandbox arena in code and puts two fighters in it. Definition registers the fighter
 * templates and wraps Build as the scene's loader; Build calls BuildWalledArena for the shared
 * surroundings and then SpawnFighter for each side. The order matters: project settings and
 * templates must be in place before a fighter is spawned, because SpawnFighter looks up both a
 * template and a layer by name.
 */
#include "game/fighter/SandboxScene.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/SandboxExit.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;

engine::SceneDefinition SandboxScene::Definition() {
    FighterTemplate::RegisterAll();
    return {"Sandbox", [](engine::Scene& scene) { Build(scene); }};
}

engine::SceneDefinition RegisterSandboxScene() {
    return SandboxScene::Definition();
}

// Returns true only when the file was read and each entry in it was accepted. A bad layer entry is
// logged and skipped while the rest still apply, so false can also mean partly applied settings. A
// missing "layers" or "physics" section is no error.
bool SandboxScene::LoadProjectSettings() {
    const std::string path = ContentDirectory::Get() + "/settings/project.json";
    std::string error;
    auto read = engine::DataFile::ReadJson(path, error);
    if (!read) {
        engine::Log::Warning(path + ": " + error + "; using the built-in layers");
        return false;
    }
    const nlohmann::json& j = *read;
    if (!j.is_object()) {
        engine::Log::Error(path + ": not a JSON object");
        return false;
    }
    bool ok = true;
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            int index = -1;
            try {
                // stoi throws on a key that is no number or is too large; index then stays -1 and
                // the range check below rejects the entry.
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index >= engine::LayerMask::Count || !value.is_string()) {
                engine::Log::Error(path + ": layers." + key + ": needs a layer number 0..31 and a name");
                ok = false;
                continue;
            }
            engine::LayerMask::SetLayerName(index, value.get<std::string>());
        }
    }
    if (auto it = j.find("physics"); it != j.end())
        ok = engine::LoadPhysicsSettings(*it, path + ": physics") && ok;
    return ok;
}

GameObject* SandboxScene::MakeGround(float top, float halfWidth) {
    GameObject* ground = GameObject::Create("Ground");
    ground->setTag("Ground");
    // Deep enough to fill the view below the horizon.
    const float depth = 12.0f;
    // The position is the slab's centre, half the depth below its top: with top = 0 the centre is
    // at -6 and the slab spans -12 to 0.
    ground->transform()->setPosition({0, top - depth * 0.5f, 0});
    auto* box = ground->AddComponent<engine::BoxCollider2D>();
    box->setSize({halfWidth * 2, depth});
    box->setFriction(0.8f);
    auto* fill = ground->AddComponent<engine::ShapeRenderer>();
    fill->shape = engine::ShapeKind::RoundedBox;
    fill->size = {halfWidth * 2, depth};
    fill->color = Color(0.33f, 0.27f, 0.22f, 1);
    fill->sortingOrder = -10;
    GameObject* grass = GameObject::Create("Grass", ground->transform());
    // Relative to the slab's centre, the strip's middle is at 6 - 0.08 = 5.92. At 0.2 high it
    // reaches from 0.18 below the ground's top to 0.02 above it. It has no collider, so feet rest
    // on the slab itself.
    grass->transform()->setLocalPosition({0, depth * 0.5f - 0.08f, 0});
    auto* g = grass->AddComponent<engine::ShapeRenderer>();
    g->shape = engine::ShapeKind::RoundedBox;
    g->size = {halfWidth * 2, 0.2f};
    g->cornerRadius = 0.06f;
    g->color = Color(0.42f, 0.7f, 0.36f, 1);
    g->sortingOrder = -9;
    return ground;
}

GameObject* SandboxScene::MakeWall(float innerX, float groundTop) {
    const float thickness = 1.0f, height = 30.0f;
    // The sign pushes the wall's thickness outwards, so innerX stays the face that fighters meet:
    // -14 puts the centre at -14.5 and the wall between -15 and -14. An innerX of 0 counts as a
    // right wall.
    const float side = innerX < 0 ? -1.0f : 1.0f;
    GameObject* wall = GameObject::Create(side < 0 ? "LeftWall" : "RightWall");
    wall->transform()->setPosition({innerX + side * thickness * 0.5f, groundTop + height * 0.5f, 0});
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->setSize({thickness, height});
    box->setFriction(0.4f);
    auto* fill = wall->AddComponent<engine::ShapeRenderer>();
    fill->shape = engine::ShapeKind::RoundedBox;
    fill->size = {thickness, height};
    fill->color = Color(0.45f, 0.4f, 0.36f, 1);
    fill->sortingOrder = -10;
    return wall;
}

// Returns null when no template is registered under the skin's name, so callers must check. A skin
// number outside the list is clamped to the nearest valid one.
GameObject* SandboxScene::SpawnFighter(int skin, float x, float groundTop, const char* tag) {
    const auto& skins = FighterTemplate::Skins();
    const FighterLook& look =
        skins[static_cast<size_t>(std::clamp(skin, 0, static_cast<int>(skins.size()) - 1))];
    GameObject* prefab = engine::Templates::Get(look.name);
    if (!prefab) return nullptr;
    // The root is raised by the look's foot depth, plus 0.02 so that the feet start just clear of
    // the ground and not inside it.
    float y = groundTop + FighterTemplate::FootDepth(look) + 0.02f;
    GameObject* fighter = engine::Instantiate(prefab, {x, y, 0}, 0);
    // The tag doubles as the name of the layer; if no layer has that name, the prefab's layers
    // stay. Stickman::SetWeaponLayer compares the same tag to choose the weapon's layer. A null or
    // empty tag leaves both alone.
    if (tag && *tag) {
        fighter->setTag(tag);
        int layer = engine::LayerMask::NameToLayer(tag);
        if (layer >= 0) fighter->SetLayerRecursively(layer);
    }
    return fighter;
}

void SandboxScene::BuildWalledArena(float cameraSize) {
    // Comes first because layer names must be known before SpawnFighter asks for them.
    LoadProjectSettings();
    FighterTemplate::RegisterAll();
    // The catalogue, so each fighter draws a random unlocked weapon as in a match.
    Managers::GameDataManager::Instance();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 2.2f, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = cameraSize;
    camera->backgroundColor = Color(0.62f, 0.8f, 0.93f, 1);

    // The slab reaches 40 to each side, well past the walls' outer faces at 15, so no edge of the
    // ground lies inside the arena.
    MakeGround(GroundTop, 40);
    MakeWall(-ArenaHalfWidth, GroundTop);
    MakeWall(ArenaHalfWidth, GroundTop);
    GameObject::Create("SandboxExit")->AddComponent<SandboxExit>();
}

void SandboxScene::Build(engine::Scene&) {
    BuildWalledArena(5.2f);

    GameObject* player = SpawnFighter(1, -3, GroundTop, "Player");
    if (player) player->AddComponent<KeyboardFighterControl>();
    GameObject* enemy = SpawnFighter(0, 3, GroundTop, "Enemy");
    // The red takes effect only on a look whose Ragdoll has useColor set.
    if (enemy)
        if (auto* r = enemy->GetComponent<Ragdoll>()) r->ApplyBodyColor(Color(0.92f, 0.22f, 0.2f, 1));
}

}  // namespace MyGame
