/*
 * Answers a fighter's questions about weapons, sound and level state by asking the service locator
 * for the manager concerned at the time of the call, so nothing here has to be set up first.
 * Weapon questions pass through Catalogue and then the bounds check in Weapon, on which the lock
 * and availability tests build. Catalogue index 0 is the random entry, so searches for a real
 * weapon start at 1. The only state kept between calls is the set of template errors already
 * reported and the level manager found for the current frame.
 */
#include "game/fighter/FighterServices.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/Stickman.h"
#include "game/fighter/StickmanDeathListener.h"
#include "game/weapon_slot/WeaponSlot.h"

namespace MyGame {

using Managers::GameDataManager;
using Managers::LevelManager;
using Managers::PlayerDataManager;

namespace {
// Points into the data manager itself, so ask again for each use instead of keeping the result.
const WeaponsData* Catalogue() {
    auto* data = ServiceLocator::GetService<GameDataManager>(false);
    return data ? &data->WeaponsData : nullptr;
}
}  // namespace

int FighterServices::WeaponCount() {
    const WeaponsData* c = Catalogue();
    return c ? c->Count() : 0;
}

const WeaponData* FighterServices::Weapon(int index) {
    const WeaponsData* c = Catalogue();
    if (!c || index < 0 || index >= c->Count()) return nullptr;
    return &c->Weapons[static_cast<size_t>(index)];
}

engine::GameObject* FighterServices::WeaponPrefab(const WeaponData* data) {
    return data ? data->PrefabTemplate() : nullptr;
}

bool FighterServices::WeaponLocked(int index) {
    const WeaponData* w = Weapon(index);
    if (!w) return true;
    // The player's record decides; without one (or a shorter array) the catalogue's start state.
    if (auto* player = ServiceLocator::GetService<PlayerDataManager>(false)) {
        // A saved array may be shorter than the catalogue: with 5 saved flags and 7 weapons,
        // indices 5 and 6 take their catalogue start state.
        const auto& locked = player->WeaponsLocked;
        if (index < static_cast<int>(locked.size())) return locked[static_cast<size_t>(index)];
    }
    return w->LockedOnStart;
}

bool FighterServices::AnyUnlockedWeapon() {
    for (int i = 1; i < WeaponCount(); ++i)
        if (!WeaponLocked(i) && WeaponAvailable(i)) return true;
    return false;
}

bool FighterServices::WeaponAvailable(int index) {
    const WeaponData* w = index > 0 ? Weapon(index) : nullptr;
    if (!w || w->Prefab.empty()) return false;
    engine::GameObject* prefab = engine::Templates::Find(w->Prefab);
    // The missing template has to be tested first, because the last test calls through the
    // pointer.
    const char* why = !prefab                                ? "does not exist"
                      : engine::Templates::Flawed(w->Prefab) ? "had problems in its file (logged above)"
                      : !prefab->GetComponent<WeaponSlot>()  ? "holds no weapon"
                                                             : nullptr;
    if (!why) return true;
    // Asked every time a fighter is made or a menu lists the weapons: said once per template.
    static std::set<std::string, std::less<>> told;
    if (told.insert(w->Prefab).second)
        engine::Log::Error("weapon catalogue entry " + std::to_string(index) + " \"" + w->Name +
                           "\": template \"" + w->Prefab + "\" " + why + "; the weapon is unavailable");
    return false;
}

int FighterServices::FirstAvailableWeapon() {
    for (int i = 1; i < WeaponCount(); ++i)
        if (WeaponAvailable(i)) return i;
    return 0;
}

bool FighterServices::SoundOn() {
    auto* player = ServiceLocator::GetService<PlayerDataManager>(false);
    return !player || player->Sound;
}

bool FighterServices::LevelCompleted() {
    // Every fighter asks every frame; a scene without a level manager (sandbox, menu) would
    // otherwise scan all components once per fighter per frame. One look-up per frame.
    static const engine::Engine* engineSeen = nullptr;
    static int frameSeen = -1;
    static engine::Ref<LevelManager> level;
    const engine::Engine* current = &engine::Engine::Current();
    const int frame = engine::Time::frameCount();
    // The engine is compared as well as the frame, since another engine may reach the same frame
    // number.
    if (current != engineSeen || frame != frameSeen) {
        engineSeen = current;
        frameSeen = frame;
        level = ServiceLocator::GetService<LevelManager>(false);
    }
    return level && level->Completed();
}

void FighterServices::SubscribeDeathListener(Stickman& fighter) {
    // The match logic is a component; found by its interface, held through a safe reference.
    for (engine::Component* c : engine::Engine::Current().liveComponents()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<StickmanDeathListener*>(c)) {
            engine::Ref<engine::Component> alive(c);
            // The listener is a plain pointer to the same object as the reference, so the
            // reference is tested before each call. Only the first active listener found now is
            // subscribed; one that appears later is not picked up.
            fighter.Died.Subscribe([alive, listener](Stickman* s) {
                if (alive) listener->OnStickmanDied(s);
            });
            return;
        }
    }
}

}  // namespace MyGame
