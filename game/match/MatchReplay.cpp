/*
 * Keeps a match as a list of events and feeds that list back through the same hooks. While
 * recording, Exchange, BoosterApplied, OnPauseChanged and Update hand events to Record, and Store
 * writes them out once. For playback, Arm leaves a replay in a static for the next Awake to take,
 * and Seek moves a window over the events that Exchange, RecordedBooster, Update and LateUpdate
 * read. Awake has to come before the match's first frame, since frame numbers count from it, and
 * RestorePlayer undoes the settings it put in place.
 */
#include "game/match/MatchReplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MatchSeed.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/UIManager.h"
#include "game/match/ReplayControls.h"
#include "game/match/ReplayIdentity.h"
#include "game/services/AnalyticsManager.h"

SR_REGISTER_COMPONENT(MyGame::MatchReplay);

namespace MyGame {

using Managers::GameDataManager;
using Managers::PlayerDataManager;
using Replays::Event;
using Replays::EventKind;

namespace {
bool recordingEnabled = true;
int runBot1 = 0, runBot2 = 0, runMaxFrames = 0;
// Lives outside the component because it has to outlast the scene: Arm fills it in one scene and
// the next Awake empties it.
std::optional<Replays::Replay> armed;
std::string lastSaved;
MatchReplay* current = nullptr;
}  // namespace

void MatchReplay::SetRecordingEnabled(bool on) {
    recordingEnabled = on;
}
bool MatchReplay::RecordingEnabled() {
    return recordingEnabled;
}
void MatchReplay::SetRunSettings(int botLevel1, int botLevel2, int maxFrames) {
    runBot1 = botLevel1;
    runBot2 = botLevel2;
    runMaxFrames = maxFrames;
}
void MatchReplay::Arm(Replays::Replay replay) {
    // The header is read before the move below, which may leave the replay empty. Seed and
    // generator state go to MatchSeed here, ahead of the scene load, while the rest waits for
    // Awake.
    MatchSeed::SetNextState(replay.header.generator, static_cast<int>(replay.header.startFrame));
    MatchSeed::SetLaunchSeed(replay.header.seed);
    armed = std::move(replay);
}
void MatchReplay::Disarm() {
    armed.reset();
}
bool MatchReplay::Armed() {
    return armed.has_value();
}
const std::string& MatchReplay::LastSaved() {
    return lastSaved;
}
MatchReplay* MatchReplay::Current() {
    return current;
}

std::string MatchReplay::Folder() {
    if (!engine::PreferencesStore::HasCurrent()) return {};
    return (engine::PreferencesStore::Current().FilePath().parent_path() / "replays").string();
}

// ---- the match's frames ----------------------------------------------------------------

int MatchReplay::frame() const {
    return engine::Time::frameCount() - startFrame_;
}

int MatchReplay::totalFrames() const {
    return static_cast<int>(replay_.header.frames);
}

int MatchReplay::FrameNow() const {
    // In a frame: its number from 0; between frames: the next one's.
    const bool inFrame = engine::Engine::HasCurrent() && engine::Engine::Current().inFrame();
    // With startFrame_ 100, the match's first frame runs while frameCount is 101: frame() is 1 and
    // the result 0. After that frame frameCount is still 101 and the result is 1, the next frame.
    return frame() - (inFrame ? 1 : 0);
}

void MatchReplay::Awake() {
    current = this;
    // Built with the scene, before any other part of the match: the frame count from here on
    // numbers the match's frames.
    startFrame_ = engine::Time::frameCount();
    if (armed) {
        replay_ = std::move(*armed);
        // Moving out of an optional leaves it engaged, so it is reset by hand; otherwise Armed()
        // would stay true and the following match would be played back too.
        armed.reset();
        playback_ = Playback{};
        stored_ = true;  // a match played back is never stored again
        PutSettingsInPlace();
        playback_->ratePrompt = Managers::UIManager::RatePromptAllowed();
        Managers::UIManager::AllowRatePrompt(false);
        // LateUpdate sets the time scale for the frame after it, and none comes before frame 0, so
        // that frame's scale is set here. The loop can break early because the events lie in frame
        // order.
        for (const Event& e : replay_.events) {
            if (e.frame > 0) break;
            if (e.kind == EventKind::TimeScale) engine::Time::setTimeScale(e.scale);
        }
        Managers::AnalyticsManager::SetReplaying(true);
        return;
    }
    Replays::Header& h = replay_.header;
    h.build = Replays::BuildId();
    h.contentHash = Replays::ContentHash();
    h.seed = MatchSeed::LaunchSeed();
    h.generator = MatchSeed::State();
    // Clamped first, as a negative number cast to unsigned would become a huge start frame: -1
    // would give 4294967295.
    h.startFrame = static_cast<uint32_t>(std::max(0, MatchSeed::StartFrame()));
    const GameDataManager* data = GameDataManager::Instance();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    Replays::MatchSettings& s = h.settings;
    s.mode = static_cast<int>(data->GameMode());
    s.level = data->GameMode() == GameDataManager::GameModeType::Campaign ? player->CurrentCampaignLevel
                                                                          : player->CurrentSimpleLevel;
    s.skin1 = data->Player1SelectedSkin;
    s.skin2 = data->Player2SelectedSkin;
    s.weapon1 = data->Player1SelectedWeapon;
    s.weapon2 = data->Player2SelectedWeapon;
    s.aiLevel = data->AILevel;
    s.randomAiLevel = data->RandomAILevel;
    s.twoPlayers = data->twoPlayers;
    s.assistLevel = static_cast<int>(data->Assist);
    s.botLevel1 = runBot1;
    s.botLevel2 = runBot2;
    s.maxFrames = runMaxFrames;
}

// The recorded settings replace the player's for the match; the player's own come back after.
void MatchReplay::PutSettingsInPlace() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    Playback& p = *playback_;
    p.savedPlayer = *player;
    // RestorePlayer reads these arrays by the same indexes, so a setting added here needs its line
    // there. They are filled before the recorded values overwrite the originals below.
    p.savedSettings[0] = static_cast<int>(data->GameMode());
    p.savedSettings[1] = data->Player1SelectedSkin;
    p.savedSettings[2] = data->Player2SelectedSkin;
    p.savedSettings[3] = data->Player1SelectedWeapon;
    p.savedSettings[4] = data->Player2SelectedWeapon;
    p.savedSettings[5] = data->AILevel;
    p.savedSettings[6] = static_cast<int>(data->Assist);
    p.savedFlags[0] = data->RandomAILevel;
    p.savedFlags[1] = data->twoPlayers;
    p.savedFlags[2] = data->RandomSimpleLevel;

    const Replays::MatchSettings& s = replay_.header.settings;
    data->SetGameMode(static_cast<GameDataManager::GameModeType>(s.mode));
    data->Player1SelectedSkin = s.skin1;
    data->Player2SelectedSkin = s.skin2;
    data->Player1SelectedWeapon = s.weapon1;
    data->Player2SelectedWeapon = s.weapon2;
    data->AILevel = s.aiLevel;
    data->RandomAILevel = s.randomAiLevel;
    data->twoPlayers = s.twoPlayers;
    data->Assist = GameDataManager::AssistFromInt(s.assistLevel);
    // Not among the recorded settings: it is switched off for the playback, and savedFlags[2]
    // brings it back.
    data->RandomSimpleLevel = false;
    if (data->GameMode() == GameDataManager::GameModeType::Campaign)
        player->CurrentCampaignLevel = s.level;
    else
        player->CurrentSimpleLevel = s.level;
}

void MatchReplay::RestorePlayer() {
    if (!playback_) return;
    Managers::AnalyticsManager::SetReplaying(false);
    Managers::UIManager::AllowRatePrompt(playback_->ratePrompt);
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!data || !player) return;
    const Playback& p = *playback_;
    static_cast<PlayerRecord&>(*player) = p.savedPlayer;
    data->SetGameMode(static_cast<GameDataManager::GameModeType>(p.savedSettings[0]));
    data->Player1SelectedSkin = p.savedSettings[1];
    data->Player2SelectedSkin = p.savedSettings[2];
    data->Player1SelectedWeapon = p.savedSettings[3];
    data->Player2SelectedWeapon = p.savedSettings[4];
    data->AILevel = p.savedSettings[5];
    data->Assist = GameDataManager::AssistFromInt(p.savedSettings[6]);
    data->RandomAILevel = p.savedFlags[0];
    data->twoPlayers = p.savedFlags[1];
    data->RandomSimpleLevel = p.savedFlags[2];
    // Saved last, once the player's own record is back, so that the changes of the replayed match
    // are not what gets written.
    player->SaveData();
}

void MatchReplay::Start() {
    if (playback_) gameObject()->AddComponent<ReplayControls>();
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false)) {
        paused_ = level->LevelPaused.SubscribeScoped([this] { OnPauseChanged(true); });
        unpaused_ = level->LevelUnpaused.SubscribeScoped([this] { OnPauseChanged(false); });
    }
}

// ---- recording -------------------------------------------------------------------------

void MatchReplay::Record(Event e) {
    // The one gate for events, so callers do not check themselves. Nothing is added while playing
    // back, once the match is stored, or with recording off.
    if (playback_ || stored_ || !recordingEnabled) return;
    replay_.events.push_back(e);
}

void MatchReplay::Exchange(int slot, float& horizontal, float& vertical, bool& superHit) {
    if (slot < 0 || slot > 1) return;
    const uint32_t f = static_cast<uint32_t>(std::max(0, FrameNow()));
    if (!playback_) {
        // Only changes are kept: a stick held at 0.5 for 60 frames makes one event. haveAxes_
        // makes the first call record even 0, 0, which equals the initial lastAxes_.
        if (!haveAxes_[slot] || lastAxes_[slot][0] != horizontal || lastAxes_[slot][1] != vertical) {
            Event e;
            e.frame = f;
            e.kind = EventKind::Axes;
            e.slot = static_cast<uint8_t>(slot);
            e.horizontal = horizontal;
            e.vertical = vertical;
            Record(e);
            haveAxes_[slot] = true;
            lastAxes_[slot][0] = horizontal;
            lastAxes_[slot][1] = vertical;
        }
        if (superHit) {
            Event e;
            e.frame = f;
            e.kind = EventKind::SuperHit;
            e.slot = static_cast<uint8_t>(slot);
            Record(e);
        }
        return;
    }
    // Playing back: the live controls count for nothing; the recording's values for this frame.
    Seek(f);
    superHit = false;
    for (size_t i = playback_->begin; i < playback_->end; ++i) {
        const Event& e = replay_.events[i];
        if (e.slot == slot && e.kind == EventKind::SuperHit) superHit = true;
    }
    horizontal = lastAxes_[slot][0];
    vertical = lastAxes_[slot][1];
}

// Moves the playback to frame `f`: the axes as they stand at it, and the range of its events.
void MatchReplay::Seek(uint32_t f) {
    // The window only moves forward. With events at frames 0, 0, 3 and 5, Seek(3) gives begin 2
    // and end 3; Seek(4) then gives 3 and 3, an empty window, while the axes of frame 3 still
    // stand. Skipped events pass through Take too, so no axis change is lost.
    Playback& p = *playback_;
    // Several callers ask for the same frame and the first one does the work. Without seeked, the
    // initial frame 0 would look as if it had been found already.
    if (p.seeked && p.frame == f) return;
    p.seeked = true;
    p.frame = f;
    const auto& events = replay_.events;
    while (p.begin < events.size() && events[p.begin].frame < f) Take(events[p.begin++]);
    p.end = p.begin;
    while (p.end < events.size() && events[p.end].frame == f) Take(events[p.end++]);
}

void MatchReplay::Take(const Event& e) {
    if (e.kind != EventKind::Axes) return;
    lastAxes_[e.slot][0] = e.horizontal;
    lastAxes_[e.slot][1] = e.vertical;
}

void MatchReplay::BoosterApplied(int booster) {
    Event e;
    e.frame = static_cast<uint32_t>(std::max(0, FrameNow()));
    e.kind = EventKind::Booster;
    // The slot field carries the booster's number here. It is held to 0..2 before the cast to a
    // byte, so -1 becomes 0 and not 255.
    e.slot = static_cast<uint8_t>(std::clamp(booster, 0, 2));
    Record(e);
}

std::optional<int> MatchReplay::RecordedBooster() {
    if (!playback_) return std::nullopt;
    Seek(static_cast<uint32_t>(std::max(0, FrameNow())));
    for (size_t i = playback_->begin; i < playback_->end; ++i)
        if (replay_.events[i].kind == EventKind::Booster) return replay_.events[i].slot;
    return std::nullopt;
}

void MatchReplay::OnPauseChanged(bool paused) {
    if (playback_ || applyingPause_) return;
    Event e;
    const bool inFrame = engine::Engine::Current().inFrame();
    e.frame = static_cast<uint32_t>(std::max(0, FrameNow()));
    // The phase tells playback where the pause belongs. One made inside frame 120 is kept as frame
    // 120, phase 1, and returns in that frame's Update; one made between 120 and 121 is kept as
    // frame 121, phase 0, and returns in the LateUpdate of 120.
    e.phase = inFrame ? 1 : 0;
    e.kind = paused ? EventKind::Pause : EventKind::Unpause;
    Record(e);
}

std::string MatchReplay::Store() {
    if (playback_ || stored_ || !recordingEnabled) return {};
    // Set before any work that may fail, so there is one attempt per match: later calls from
    // OnDestroy and OnApplicationQuit return at once, and Record takes no more events.
    stored_ = true;
    // After 300 frames this is 300 while the last frame's number is 299, which is why Update
    // compares f + 1 with it.
    replay_.header.frames = static_cast<uint32_t>(std::max(0, frame()));
    const std::string folder = Folder();
    if (folder.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Named by the time it was stored, so that the names sort from oldest to newest.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // UTC, so a change of time zone or daylight saving does not upset the order of the names.
    gmtime_r(&t, &tm);
    char name[64];
    const long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::strftime(name, sizeof name, "match-%Y%m%d-%H%M%S", &tm);
    // Milliseconds are padded to three digits because the names are sorted as text: 7 becomes 007
    // and comes before 042.
    std::string path =
        folder + "/" + name + "-" + (ms < 100 ? ms < 10 ? "00" : "0" : "") + std::to_string(ms);
    for (int n = 1; std::filesystem::exists(path + ".replay", ec); ++n)
        path = folder + "/" + name + "-" + std::to_string(ms) + "-" + std::to_string(n);
    path += ".replay";
    std::string error;
    if (!Replays::Save(path, replay_, error)) {
        engine::Log::Warning("the match's replay could not be stored: " + error);
        return {};
    }
    lastSaved = path;
    RemoveOld(folder);
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory: the page copies the new replay (and the removal of the
    // oldest) to its persistent storage now, as it does after every save.
    EM_ASM({
        if (Module.syncSaves) Module.syncSaves();
    });
#endif
    return path;
}

void MatchReplay::RemoveOld(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".replay") files.push_back(it->path());
    if (files.size() <= static_cast<size_t>(kKept)) return;
    // By name means by age here, oldest first, since Store names the files by time. With 23 files
    // the loop removes indexes 0, 1 and 2 and leaves 20.
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + kKept < files.size(); ++i) fs::remove(files[i], ec);
}

// ---- playing back ----------------------------------------------------------------------

bool MatchReplay::CanWatch() const {
    return playback_ || (recordingEnabled && !replay_.events.empty()) || !lastSaved.empty();
}

bool MatchReplay::Watch() {
    Replays::Replay replay;
    if (playback_) {
        replay = replay_;  // from its start again
    } else {
        std::string path = stored_ ? lastSaved : Store();
        std::string error;
        auto loaded = path.empty() ? std::nullopt : Replays::Load(path, error);
        if (!loaded) {
            engine::Log::Warning("the match's replay cannot be watched: " +
                                 (error.empty() ? std::string("it was not stored") : error));
            return false;
        }
        replay = std::move(*loaded);
    }
    // Armed before the load, because the Awake of the reloaded scene takes it. This component's
    // own OnDestroy writes no second file, as stored_ is already set.
    Arm(std::move(replay));
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    return true;
}

void MatchReplay::Update() {
    if (!playback_) {
        // The time scale the frame began with: pauses, slow motion and panels that stop the
        // match all come down to it.
        const float scale = engine::Engine::Current().clock().frameTimeScale;
        // haveScale_ makes the first call record the scale even when it is the default 1, so that
        // Awake finds one to set on playback.
        if (!haveScale_ || scale != lastScale_) {
            Event e;
            e.frame = static_cast<uint32_t>(std::max(0, FrameNow()));
            e.kind = EventKind::TimeScale;
            e.scale = scale;
            Record(e);
            haveScale_ = true;
            lastScale_ = scale;
        }
        return;
    }
    const int f = FrameNow();
    if (f < 0) return;
    Seek(static_cast<uint32_t>(f));
    // Pauses made inside a frame come back at the start of its Update.
    for (size_t i = playback_->begin; i < playback_->end; ++i) {
        const Event& e = replay_.events[i];
        if ((e.kind == EventKind::Pause || e.kind == EventKind::Unpause) && e.phase == 1) ApplyPause(e);
    }
    // The recording stops after its last frame: the match is held there.
    if (f + 1 >= totalFrames()) ended_ = true;
}

void MatchReplay::LateUpdate() {
    if (!playback_) return;
    // Pauses made between frames (a window sent to the background) come back once the frame
    // before them is over.
    const uint32_t next = static_cast<uint32_t>(frame());
    for (size_t i = playback_->end; i < replay_.events.size() && replay_.events[i].frame == next; ++i) {
        const Event& e = replay_.events[i];
        if ((e.kind == EventKind::Pause || e.kind == EventKind::Unpause) && e.phase == 0) ApplyPause(e);
    }
    // Last: the next frame begins with the time scale it began with in the match.
    for (size_t i = playback_->end; i < replay_.events.size() && replay_.events[i].frame == next; ++i)
        if (replay_.events[i].kind == EventKind::TimeScale)
            engine::Time::setTimeScale(replay_.events[i].scale);
}

void MatchReplay::ApplyPause(const Event& e) {
    auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
    if (!level) return;
    applyingPause_ = true;
    if (e.kind == EventKind::Pause)
        level->Pause();
    else
        level->Unpause();
    applyingPause_ = false;
}

void MatchReplay::OnDestroy() {
    Store();
    // Needs playback_, so the reset comes after it. When OnApplicationQuit has already run, this
    // call and Store find nothing left to do.
    RestorePlayer();
    playback_.reset();
    // A newer match may already have put itself here in its Awake, and its pointer must stay.
    if (current == this) current = nullptr;
}

void MatchReplay::OnApplicationQuit() {
    Store();
    RestorePlayer();
    playback_.reset();
}

}  // namespace MyGame
