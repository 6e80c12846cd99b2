/*
 * Keeps the player's record in memory and carries it between the preferences store, the game
 * settings and the running game. The first enabling reads the record, replaces it with a new game
 * if it cannot be read or is outdated, and otherwise fills up its lock lists. Input and text size
 * are set from the record after that. The change methods alter memory and tell their subscribers;
 * nothing reaches the store until SaveData runs.
 */
#include "game/core/PlayerDataManager.h"

#include <algorithm>
#include <cmath>

#include "BuildConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/InputDevices.h"
#include "engine/ui/UIText.h"
#include "game/core/DateTicks.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerSaveStore.h"
#include "game/core/ServiceLocator.h"

SR_REGISTER_COMPONENT(MyGame::Managers::PlayerDataManager);

namespace MyGame::Managers {

using engine::Log;
using engine::PreferencesStore;

void PlayerDataManager::OnEnable() {
    // A later copy removes itself at the end of the frame; it must not load or save meanwhile.
    // The record is read once per run: enabling again keeps the one in memory.
    if (!IsRegisteredInstance() || loaded) return;
    // Set before the load, so a load that fails is not tried again at the next enabling.
    loaded = true;
    // Looked up without creating one: the version check needs the settings only if they exist.
    auto* settings = ServiceLocator::GetService<GameDataManager>(false);
    // LoadData runs first, so DataVersion is already the stored one when compared. With settings
    // at 3, a record at 2 starts over and one at 3 or 4 stays.
    if (!LoadData() || (settings && DataVersion < settings->PlayerDataVersion)) {
        StartNewGame();
    } else {
        CoverCatalogue();
    }
    ApplySettings();
}

void PlayerDataManager::ApplySettings() {
    std::string problem;
    engine::InputBindings b = engine::InputBindings::FromList(InputBindings, &problem);
    if (!problem.empty()) Log::Warning("player record: InputBindings: " + problem);
    // The record holds whole per cent: 20 becomes 0.2, and an out-of-range 150 is held at 0.95.
    b.deadZone = static_cast<float>(std::clamp(GamepadDeadZone, 0, 95)) / 100.0f;
    engine::InputDevices::SetBindings(b);
    engine::UIText::SetTextScale(LargeText ? LargeTextScale : 1.0f);
}

// Changes the record in memory and the running game; the store keeps the old bindings until
// SaveData runs.
void PlayerDataManager::StoreInputBindings(const engine::InputBindings& b) {
    InputBindings = b == engine::InputBindings{} ? std::vector<int32_t>{} : b.ToList();
    // Rounded, because many fractions have no exact float and cutting could lose a whole per cent.
    GamepadDeadZone = static_cast<int32_t>(std::lround(b.deadZone * 100.0f));
    ApplySettings();
}

bool PlayerDataManager::ScreenShakeOn() {
    const PlayerDataManager* found = engine::FindObjectOfType<PlayerDataManager>();
    return !found || found->ScreenShake;
}

bool PlayerDataManager::LargeTextOn() {
    const PlayerDataManager* found = engine::FindObjectOfType<PlayerDataManager>();
    return found && found->LargeText;
}

bool PlayerDataManager::LoadData() {
    if (!PreferencesStore::HasCurrent()) {
        Log::Error("PlayerDataManager: no preferences store; progress will not be kept");
        return false;
    }
    // The fields of this object are both the defaults and the target. The product name is the pass
    // phrase, so records saved under another name cannot be read.
    auto result = PlayerSaveStore::Load(PreferencesStore::Current(), BuildConfig::ProductName, *this);
    return result == PlayerSaveStore::LoadResult::Loaded ||
           result == PlayerSaveStore::LoadResult::LoadedFromBackup;
}

// Fields not assigned here, such as the key bindings and text size, keep what the load put in
// them, so an outdated record still hands those on.
void PlayerDataManager::StartNewGame() {
    GameDataManager* settings = GameDataManager::Instance();
    DataVersion = settings->PlayerDataVersion;
    CampaignLevelsLocked.assign(static_cast<size_t>(settings->CampaignLevelsData.Count()), true);
    if (!CampaignLevelsLocked.empty()) CampaignLevelsLocked[0] = false;
    WeaponsLocked.clear();
    for (const auto& w : settings->WeaponsData.Weapons) WeaponsLocked.push_back(w.LockedOnStart);
    Money = 0;
    CurrentProgress = 0;
    FightsPlayed = 0;
    CurrentProgressItemNumber = 0;
    Sound = true;
    Music = true;
    JoystickOnRight = true;
    LastLaunchTime = DateTicks::LocalMidnightToday();
    // If the main entry held a readable but outdated record, this save moves it to the backup.
    SaveData();
}

void PlayerDataManager::CoverCatalogue() {
    GameDataManager* settings = GameDataManager::Instance();
    // Only appends: stored entries stay as they are and a longer list is not cut. With 3 entries
    // and 5 levels, indices 3 and 4 are added locked.
    for (size_t i = CampaignLevelsLocked.size();
         i < static_cast<size_t>(settings->CampaignLevelsData.Count()); ++i)
        CampaignLevelsLocked.push_back(i != 0);
    const auto& weapons = settings->WeaponsData.Weapons;
    for (size_t i = WeaponsLocked.size(); i < weapons.size(); ++i)
        WeaponsLocked.push_back(weapons[i].LockedOnStart);
}

void PlayerDataManager::SaveData() {
    if (!PreferencesStore::HasCurrent()) {
        Log::Error("PlayerDataManager: no preferences store; the record was not saved");
        return;
    }
    PlayerSaveStore::Save(PreferencesStore::Current(), *this, BuildConfig::ProductName);
}

void PlayerDataManager::ChangeMoney(int newValue) {
    // Takes the new total, not a difference. The field is set before the event, so a handler that
    // reads Money sees the new amount.
    Money = newValue;
    moneyChanged.Invoke(newValue);
}

void PlayerDataManager::SetMusic(bool value) {
    Music = value;
    musicChanged.Invoke(value);
}

bool PlayerDataManager::ReduceFlashingOn() {
    const PlayerDataManager* found = engine::FindObjectOfType<PlayerDataManager>();
    return found && found->ReduceFlashing;
}

void PlayerDataManager::RefreshProgress() {
    // Code that writes CurrentProgress directly must call this for subscribers to hear of it.
    progressChanged.Invoke(CurrentProgress);
}

void PlayerDataManager::OnApplicationQuit() {
    // A surplus copy never loaded the record, so its save would replace the real progress.
    if (IsRegisteredInstance()) SaveData();
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    // A game sent to the background may never come back: the progress is kept now.
    if (paused && IsRegisteredInstance()) SaveData();
}

void PlayerDataManager::Fields(engine::FieldVisitor& v) {
    // The scalar part of the record is editable like any component's fields; the lock arrays and
    // the launch time are made by a new game.
    SR_FIELD(v, DataVersion);
    SR_FIELD(v, Sound);
    SR_FIELD(v, Music);
    SR_FIELD(v, Vibration);
    SR_FIELD(v, JoystickOnRight);
    SR_FIELD(v, BuildType);
    SR_FIELD(v, Money);
    SR_FIELD(v, CurrentCampaignLevel);
    SR_FIELD(v, CurrentSimpleLevel);
    SR_FIELD(v, CurrentProgressItemNumber);
    SR_FIELD(v, CurrentProgressItemIndex);
    SR_FIELD(v, CurrentProgress);
    SR_FIELD(v, FightsPlayed);
}

}  // namespace MyGame::Managers
