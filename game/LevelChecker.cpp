/*
 * Builds the catalogue's levels one at a time and collects what is wrong with them as lines of
 * text. Check turns the campaign levels, the simple levels and the survival arena into entries,
 * finds the template of each, adds what was logged while it loaded, then instantiates it and runs
 * one engine frame with the log diverted. CheckInstance inspects the living objects, after which
 * the level is destroyed before the next is built. The problems share one vector that is only
 * appended to, so they come out in catalogue order.
 */
#include "game/LevelChecker.h"

#include <array>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameApp.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/ButtonTrigger.h"
#include "game/level_objects/Finish.h"
#include "game/level_objects/MovingObject.h"
#include "game/level_objects/OpponentSpawner.h"
#include "game/level_objects/RoutePoint.h"

namespace MyGame {

using engine::GameObject;
using Managers::GameDataManager;

namespace {

// The two flags choose the rules: campaign levels set both, simple levels set only needsEnemy, and
// the survival arena sets neither.
struct Entry {
    std::string prefab;
    std::string where;  // "campaign level 3", for a catalogue entry that names no template
    bool campaign = false;
    bool needsEnemy = false;
};

// The root's own name is left out: a Hand under an Arm under the level gives "Arm/Hand".
std::string PathOf(GameObject* o, GameObject* root) {
    std::string path = o->name();
    for (engine::Transform* t = o->transform()->parent(); t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Depth first, a parent before its children; `out` is appended to, not cleared.
void Walk(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (engine::Transform* child : o->transform()->children()) Walk(child->gameObject(), out);
}

// A collider without a body counts as ground, like one on a static body. Triggers and colliders of
// moving bodies do not, so a fighter's own parts or two touching crates are not reported.
bool Solid(const engine::Collider2D* c) {
    if (c->isTrigger()) return false;
    const engine::Rigidbody2D* body = c->attachedRigidbody();
    return !body || body->bodyType() == engine::RigidbodyType2D::Static;
}

// Expects a level that has already lived through a frame, since the overlap test below needs its
// colliders in the physics world. It changes nothing in the level.
void CheckInstance(GameObject* level, const Entry& entry, const std::string& file,
                   std::vector<std::string>& problems) {
    std::vector<GameObject*> objects;
    Walk(level, objects);
    int players = 0, enemies = 0, finishes = 0, spawners = 0;
    for (GameObject* o : objects) {
        if (!LevelChecker::KnownTag(o->tag()))
            problems.push_back(file + ": " + PathOf(o, level) + " has the unknown tag \"" + o->tag() + "\"");
        if (o->GetComponent<Finish>()) ++finishes;
        if (o->GetComponent<OpponentSpawner>()) ++spawners;
        if (auto* route = o->GetComponent<RoutePoint>()) {
            if (!RoutePoint::KnownAction(route->action))
                problems.push_back(file + ": " + PathOf(o, level) + " has the unknown route action \"" +
                                   route->action + "\" (walk, press or ride)");
            // A "walk" point needs no target. An unknown action leaves both flags false, so it
            // gets the message above and no second one about its target.
            const bool press = route->action == "press", ride = route->action == "ride";
            GameObject* target = route->target.get();
            if ((press && (!target || !target->GetComponent<Objects::ButtonTrigger>())) ||
                (ride && (!target || !target->GetComponent<MovingObject>())))
                problems.push_back(file + ": " + PathOf(o, level) + " names no " +
                                   (press ? "pressure button" : "mover") + " as its target");
        }
        // Only an object that carries the Stickman itself is counted, so a tag on a limb or a
        // weapon does not pass for a fighter. CompareTag's bool adds 0 or 1.
        if (o->GetComponent<Stickman>()) {
            players += o->CompareTag("Player");
            enemies += o->CompareTag("Enemy");
        }
    }
    if (players == 0) problems.push_back(file + ": no fighter tagged \"Player\" to put the player in");
    if (entry.needsEnemy && enemies == 0) problems.push_back(file + ": no fighter tagged \"Enemy\"");
    // Left for the survival arena: one spawner and no placed enemy is enough there, while campaign
    // and simple levels need a placed enemy whatever spawners they have.
    if (!entry.campaign && !entry.needsEnemy && enemies == 0 && spawners == 0)
        problems.push_back(file + ": no opponents: no fighter tagged \"Enemy\" and no OpponentSpawner");
    if (entry.campaign && finishes != 1)
        problems.push_back(file + ": a campaign level needs exactly one finish line, this one has " +
                           std::to_string(finishes));

    // Whatever moves (fighters' parts, crates, barrels) must not start inside solid ground.
    std::array<engine::Collider2D*, 16> hits{};
    // The test is made at the object's position, not over its whole shape, so a part whose edge
    // merely touches the ground passes.
    for (GameObject* o : objects) {
        auto* body = o->GetComponent<engine::Rigidbody2D>();
        if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic || !o->activeInHierarchy())
            continue;
        const engine::Vector3 at = o->transform()->position();
        const int n = engine::Physics2D::OverlapPointNonAlloc({at.x, at.y}, std::span(hits),
                                                              engine::Physics2D::AllLayers);
        // One message per body is enough, so the search stops at the first solid collider.
        for (int i = 0; i < n; ++i) {
            if (!Solid(hits[static_cast<size_t>(i)])) continue;
            problems.push_back(file + ": " + PathOf(o, level) + " starts inside " +
                               PathOf(hits[static_cast<size_t>(i)]->gameObject(), level));
            break;
        }
    }
}

}  // namespace

// The match is exact, capitals included: "player" is not "Player".
bool LevelChecker::KnownTag(const std::string& tag) {
    static const char* const known[] = {"Untagged", "Player", "Enemy", "Ground",     "CanJump",   "Obstacle",
                                        "Weapon",   "Bridge", "Fire",  "Line",       "HintLine",  "Rope",
                                        "Saw",      "Spikes", "Water", "MainCamera", "EditorOnly"};
    for (const char* k : known)
        if (tag == k) return true;
    return false;
}

// Reads the catalogue through GameDataManager, which must already exist. A template named by two
// entries is built and checked twice, each time under its own entry's rules.
std::vector<std::string> LevelChecker::Check(GameApp& app, const std::vector<std::string>& loadLog) {
    std::vector<std::string> problems;
    GameDataManager* data = GameDataManager::Instance();
    std::vector<Entry> entries;
    for (size_t i = 0; i < data->CampaignLevelsData.Levels.size(); ++i)
        entries.push_back({data->CampaignLevelsData.Levels[i].scenePrefab,
                           "campaign level " + std::to_string(i), true, true});
    for (size_t i = 0; i < data->LevelsData.Levels.size(); ++i)
        entries.push_back(
            {data->LevelsData.Levels[i].scenePrefab, "simple level " + std::to_string(i), false, true});
    // Added even when no arena is named; the lookup below then reports it.
    entries.push_back({data->SurvivalScenePrefab, "the survival arena", false, false});
    if (data->CampaignLevelsData.Levels.empty()) problems.push_back("levels.json: no campaign level");
    if (data->LevelsData.Levels.empty()) problems.push_back("levels.json: no simple level");

    for (const Entry& entry : entries) {
        const std::string file = entry.prefab + ".json";
        // An empty name is not looked up but treated like a name without a template.
        GameObject* tpl = entry.prefab.empty() ? nullptr : engine::Templates::Find(entry.prefab);
        if (!tpl) {
            problems.push_back("levels.json: " + entry.where + " names the level \"" + entry.prefab +
                               "\", which is no template");
            continue;
        }
        bool said = false;
        // The name must start the line or follow a slash or a space, so the lines of
        // "BigCave.json" are not taken for those of "Cave.json".
        for (const std::string& line : loadLog)
            if (line.find("/" + file) != std::string::npos || line.find(" " + file) != std::string::npos ||
                line.rfind(file, 0) == 0) {
                // The loader's line starts with the file's path; the file is named once.
                const size_t at = line.find(file + ": ");
                // "levels/Cave.json: bad value" becomes "Cave.json: bad value"; the 2 skips the
                // colon and the space. A line without that pattern is kept whole.
                problems.push_back(file + ": " +
                                   (at == std::string::npos ? line : line.substr(at + file.size() + 2)));
                said = true;
            }
        // The general message is only for a flawed template about which the load log said nothing,
        // for instance because the caller passed an empty log.
        if (engine::Templates::Flawed(entry.prefab) && !said)
            problems.push_back(file + ": the file has a mistake that was skipped when it loaded");

        // Built as a match builds it, with one frame so that terrain and bodies exist; whatever
        // it logs on the way is a problem of the level.
        std::vector<std::string> built;
        // The sink holds a reference to `built`, so it must be taken off before this pass of the
        // loop ends. The line is only a view, hence the copy.
        engine::Log::SetSink([&built](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) built.emplace_back(line);
        });
        GameObject* level =
            engine::Instantiate(tpl, tpl->transform()->position(), tpl->transform()->rotation());
        app.engine().Tick(1.0f / 60.0f);
        engine::Log::SetSink({});
        for (const std::string& line : built) problems.push_back(file + ": " + line);
        if (level) {
            CheckInstance(level, entry, file, problems);
            // The second frame lets the destroyed level go, so that its colliders do not meet
            // those of the next one.
            engine::Destroy(level);
            app.engine().Tick(1.0f / 60.0f);
        }
    }
    return problems;
}

}  // namespace MyGame
