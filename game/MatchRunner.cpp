/*
 * Sets up and plays matches from a request or a recording instead of the menus. StartMatch checks
 * the request against the catalogue, writes the choices into the shared managers and loads the
 * match scene. Play calls it, then ticks the engine in steps of 1/60 s, attaching bots after each
 * tick, and fills a JSON report until the match is decided, the frame limit is reached or the
 * engine quits. PlayReplay and StartReplay turn a recording into a request and arm it before the
 * start, so the match finds it; when the start fails they disarm it. Failures return false with a
 * text in `error`.
 */
#include "game/MatchRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/MatchWatch.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelManager.h"
#include "game/core/MatchSeed.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Stickman.h"
#include "game/hud/DevicePrompt.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/UIManager.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/match/CampaignAutopilot.h"
#include "game/match/GameLogicManager.h"
#include "game/match/MatchReplay.h"
#include "game/match/ReplayIdentity.h"
#include "game/menus/CatalogueWords.h"

namespace MyGame {

using Managers::GameDataManager;
using nlohmann::json;
using Mode = GameDataManager::GameModeType;

namespace {

// The position is the numeric value of the mode, so the order must follow the enum; ParseMode
// casts the index and Play prints by it.
constexpr const char* kModeNames[] = {"Campaign", "OnePlayer", "TwoPlayers", "Online", "Survival"};

// Takes the exact name or the number: "Survival" and "4" give the same mode. On false `mode` is
// not written.
bool ParseMode(const std::string& text, Mode& mode) {
    for (int i = 0; i < 5; ++i)
        if (text == kModeNames[i] || text == std::to_string(i)) {
            mode = static_cast<Mode>(i);
            return true;
        }
    return false;
}

// Does not limit the number of parts; PickPair does that. An empty text gives no part, "A," gives
// one, and ",B" gives an empty part and "B".
std::vector<std::string> SplitPair(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) parts.push_back(item);
    return parts;
}

// An index or a name from a list of names; -1 when it is neither.
int Pick(const std::string& text, const std::vector<std::string>& names) {
    // Names are tried first, so an entry whose name is a number is found by that name before the
    // number is read as an index.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    // from_chars, not stol: a number too long for a long is "not an index", not an exception.
    long v = 0;
    // The whole text must be the number: "2x" is refused, and with three names "3" is too, as the
    // indices end at 2.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && v >= 0 &&
        v < static_cast<long>(names.size()))
        return static_cast<int>(v);
    return -1;
}

// A weapon may also be named by its template, its catalogue name or its name in a language of
// the word table:
// such a part becomes its catalogue index, anything else is left for PickPair to judge.
std::string WeaponNamesToIndices(const std::string& text, const WeaponsData& weapons) {
    // Empty must stay empty, because PickPair reads it as "keep the present choice".
    if (text.empty()) return text;
    const auto* words = Managers::LocalizationManager::Instance();
    std::string out;
    for (const std::string& part : SplitPair(text)) {
        int found = -1;
        // The first weapon that matches wins. Without a word table only the catalogue and template
        // names are compared.
        for (int i = 0; i < weapons.Count() && found < 0; ++i) {
            const WeaponData& w = weapons.Weapons[static_cast<size_t>(i)];
            if (part == w.Name || (!w.Prefab.empty() && part == w.Prefab)) found = i;
            const std::string key = UI::CatalogueWords::KeyFor("weapon", w.Name);
            for (const char* lang : {"EN", "RU"})
                if (auto word = words ? words->GetWord(lang, key) : std::nullopt; word && *word == part)
                    found = i;
        }
        // With a Bow at index 4, "Bow,2" becomes "4,2": the 2 matched no name and goes through as
        // it was.
        out += (out.empty() ? "" : ",") + (found >= 0 ? std::to_string(found) : part);
    }
    return out;
}

// Writes `a` and `b` only when both sides are valid. An empty text succeeds and leaves them as the
// caller set them, and a single part serves both sides: "3" gives 3 and 3.
bool PickPair(const std::string& text, const std::vector<std::string>& names, const char* what, int& a,
              int& b, std::string& error) {
    if (text.empty()) return true;
    auto parts = SplitPair(text);
    if (parts.empty() || parts.size() > 2) {
        error = std::string("--") + what + " takes A or A,B";
        return false;
    }
    int first = Pick(parts[0], names);
    int second = parts.size() > 1 ? Pick(parts[1], names) : first;
    if (first < 0 || second < 0) {
        // Name only the parts that are wrong, so the user knows which side to fix.
        std::string bad;
        // Runs over the parts as given, so a single wrong part is named once although it made both
        // `first` and `second` negative.
        for (size_t i = 0; i < parts.size(); ++i)
            if ((i == 0 ? first : second) < 0) bad += (bad.empty() ? "\"" : " and \"") + parts[i] + "\"";
        const bool both = parts.size() > 1 && first < 0 && second < 0;
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        error = std::string("--") + what + ": " + bad + (both ? " are" : " is") +
                " not an index or one of: " + list;
        return false;
    }
    a = first;
    b = second;
    return true;
}

// A bot takes over from the thumb: the joystick goes off the screen with it.
void HideJoystick(PlayerController& pc) {
    // With the pointer cleared as well, the controller has no joystick left to read, and a second
    // call does nothing.
    if (pc.Joystick) pc.Joystick->gameObject()->SetActive(false);
    pc.Joystick = nullptr;
}

}  // namespace

// The checks that need no catalogue come first, as the catalogue is only read after the menu scene
// has loaded. Skins, weapons and level are checked before anything is stored, so a refusal there
// leaves the former choices standing, though the menu scene stays loaded.
bool MatchRunner::StartMatch(GameApp& app, const MatchRequest& rq, std::string& error) {
    engine::Engine& e = app.engine();
    Mode mode;
    if (!ParseMode(rq.mode, mode)) {
        error = "--mode: \"" + rq.mode +
                "\" is not one of Campaign, OnePlayer, TwoPlayers, Online, Survival (or 0..4)";
        return false;
    }
    // 0 passes as well and means that no level was asked for.
    if (rq.aiLevel < 0 || rq.aiLevel > 10 || rq.botAiLevel < 0 || rq.botAiLevel > 10) {
        error = "--ai-level takes 1..10";
        return false;
    }
    GameDataManager::AssistLevel assist = GameDataManager::AssistLevel::Off;
    if (!GameDataManager::ParseAssist(rq.assist, assist)) {
        error = "--assist: \"" + rq.assist + "\" is not one of off, light, strong";
        return false;
    }
    // The menu scene brings the persistent managers, as when a player starts from the menu.
    e.LoadSceneNow(engine::SceneManager::BuildIndexOf(GameScenes::MainMenu));
    GameDataManager* data = GameDataManager::Instance();
    Managers::PlayerDataManager* player = Managers::PlayerDataManager::Instance();
    if (!data->HasCatalogue()) {
        error = "no game catalogue in " + ContentDirectory::Catalogue() +
                " (see the log above); check --content-dir";
        return false;
    }

    // Built in catalogue order, so a position in these lists is also the index that the managers
    // store.
    std::vector<std::string> skinNames, weaponNames;
    for (auto& s : data->SkinsData.Skins) skinNames.push_back(s.Name);
    for (auto& w : data->WeaponsData.Weapons) weaponNames.push_back(w.Name);
    // These start from the present selection, which therefore holds for whatever the request
    // leaves empty.
    int skin1 = data->Player1SelectedSkin, skin2 = data->Player2SelectedSkin;
    int weapon1 = data->Player1SelectedWeapon, weapon2 = data->Player2SelectedWeapon;
    if (!PickPair(rq.skins, skinNames, "skins", skin1, skin2, error)) return false;
    if (!PickPair(WeaponNamesToIndices(rq.weapons, data->WeaponsData), weaponNames, "weapons", weapon1,
                  weapon2, error))
        return false;
    // Survival has one arena, so only level 0 passes there. OnePlayer, TwoPlayers and Online share
    // the simple levels.
    int levels = mode == Mode::Campaign   ? data->CampaignLevelsData.Count()
                 : mode == Mode::Survival ? 1
                                          : data->LevelsData.Count();
    if (levels == 0 || (mode == Mode::Survival && !data->SurvivalScenePrefabTemplate())) {
        error = "the catalogue has no level for this mode; nothing to play";
        return false;
    }
    // With 5 levels, 0 to 4 are accepted.
    if (rq.level < 0 || rq.level >= levels) {
        error = "--level " + std::to_string(rq.level) + " is out of range: this mode has " +
                std::to_string(levels) + " level(s), numbered from 0";
        return false;
    }

    // Bots have no thumb for the rate prompt; offered to them it would stop the match for good.
    if (rq.bots) Managers::UIManager::AllowRatePrompt(false);
    // Nor do they join: they play with the fighters as the match hands them out.
    if (rq.bots) UI::Panels::DevicePrompt::AskToJoin(false);
    data->SetGameMode(mode);
    data->Player1SelectedSkin = skin1;
    data->Player2SelectedSkin = skin2;
    data->Player1SelectedWeapon = weapon1;
    data->Player2SelectedWeapon = weapon2;
    data->twoPlayers = mode == Mode::TwoPlayers;
    data->RandomSimpleLevel = false;
    data->Assist = assist;
    // With 0 both the level and the random draw stay as the settings had them. When a level is
    // given, the draw must go off too, or it could replace that level.
    if (rq.aiLevel > 0) {
        data->AILevel = rq.aiLevel;
        data->RandomAILevel = false;
    }
    // Survival stores no level number, so both counters keep their values.
    if (mode == Mode::Campaign)
        player->CurrentCampaignLevel = rq.level;
    else if (mode != Mode::Survival)
        player->CurrentSimpleLevel = rq.level;

    // Only the campaign has a scene of its own; Survival runs in the simple levels' scene.
    const std::string scene =
        mode == Mode::Campaign ? data->CampaignLevelScene.SceneName() : data->SimpleLevelScene.SceneName();
    int index = engine::SceneManager::BuildIndexOf(scene);
    if (index < 0) {
        error = "the match scene \"" + scene + "\" is not in the build";
        return false;
    }
    // What a recording of this match needs to know that the match itself does not.
    const int side1 = rq.botAiLevel > 0 ? rq.botAiLevel : rq.aiLevel > 0 ? rq.aiLevel : 5;
    // Each side falls back step by step: bot level 0 with AI level 7 gives 7 and 7, and with both
    // at 0 it is 5 and 5. Attached bots get the same levels, so the recording matches what was
    // played.
    const int side2 = rq.aiLevel > 0 ? rq.aiLevel : 5;
    // Zeros tell that no bots played. The time limit is rounded up to whole frames, 10.01 s giving
    // 601, by the same formula that Play uses to stop.
    MatchReplay::SetRunSettings(
        rq.bots ? side1 : 0, rq.bots ? side2 : 0,
        rq.maxFrames > 0 ? rq.maxFrames : static_cast<int>(std::ceil(rq.maxSeconds * 60.0f)));
    e.LoadSceneNow(index);
    return true;
}

// Writes the recorded numbers as text, which StartMatch accepts in place of names: skins 2 and 0
// become "2,0".
MatchRequest MatchRunner::RequestOf(const Replays::Replay& replay) {
    const Replays::MatchSettings& s = replay.header.settings;
    MatchRequest rq;
    rq.mode = std::to_string(s.mode);
    rq.level = s.level;
    rq.skins = std::to_string(s.skin1) + "," + std::to_string(s.skin2);
    rq.weapons = std::to_string(s.weapon1) + "," + std::to_string(s.weapon2);
    // One side with a bot level is enough to make it a bot match.
    rq.bots = s.botLevel1 > 0 || s.botLevel2 > 0;
    // Clamped to the range StartMatch accepts, so that an odd recorded level does not make it
    // refuse the replay.
    rq.botAiLevel = std::clamp(s.botLevel1, 0, 10);
    // In a bot match this field carries the second side's bot level, otherwise the level of the AI
    // opponent.
    rq.aiLevel = rq.bots ? std::clamp(s.botLevel2, 0, 10) : std::clamp(s.aiLevel, 0, 10);
    // It ends where the recording ended.
    rq.maxFrames = std::max(1, static_cast<int>(replay.header.frames));
    // The frame limit is at least 1, because 0 would make StartMatch and Play fall back to
    // maxSeconds.
    return rq;
}

// Loading and the check for playability both put their reason into `why`. `out` is written only on
// success.
bool MatchRunner::LoadReplay(const std::string& path, Replays::Replay& out, std::string& error) {
    std::string why;
    auto replay = Replays::Load(path, why);
    if (!replay || !Replays::Playable(replay->header, why)) {
        error = "cannot play the replay " + path + ": " + why;
        return false;
    }
    out = std::move(*replay);
    return true;
}

// Returns when the match is over, with the report filled as for a live match.
bool MatchRunner::PlayReplay(GameApp& app, const std::string& path, json& report, std::string& error) {
    Replays::Replay replay;
    if (!LoadReplay(path, replay, error)) return false;
    // Taken before the next line moves the replay away.
    const MatchRequest rq = RequestOf(replay);
    MatchReplay::Arm(std::move(replay));
    if (Play(app, rq, report, error)) return true;
    MatchReplay::Disarm();
    return false;
}

// Only starts the replay; the frames come from the app's own loop. The hook outlives this call, so
// it holds its own copy of the request.
bool MatchRunner::StartReplay(GameApp& app, const std::string& path, std::string& error) {
    Replays::Replay replay;
    if (!LoadReplay(path, replay, error)) return false;
    const MatchRequest rq = RequestOf(replay);
    MatchReplay::Arm(std::move(replay));
    if (!StartMatch(app, rq, error)) {
        MatchReplay::Disarm();
        return false;
    }
    // A match its bots played is played by them again, after every frame as then.
    app.AfterEachFrame([rq] { DriveBots(rq); });
    return true;
}

// Gives an EnemyController to each PlayerController that lacks one. The object's tag decides the
// side: "Enemy" is side 2, anything else side 1.
void MatchRunner::AttachBots(int side1Level, int side2Level) {
    // Called every frame: the list is kept so that a frame with nothing to do allocates nothing,
    // and a frame after which no object tree changed its shape (no controller came, none lost
    // its bot) does not look at all.
    static std::vector<PlayerController*> controllers;
    static const engine::Engine* lookedIn = nullptr;
    static unsigned lookedAt = 0;
    if (!engine::Engine::HasCurrent()) return;
    // The engine is compared as well as the version, so a call under another engine looks afresh.
    if (lookedIn == &engine::Engine::Current() && lookedAt == engine::GameObject::structureVersion()) return;
    controllers.clear();
    engine::FindObjectsOfType(controllers);
    for (PlayerController* pc : controllers) {
        // Already driven by an AI, either from an earlier call or because the match put it there;
        // a second one must not be added.
        if (pc->GetComponent<EnemyController>()) continue;
        HideJoystick(*pc);
        auto* ai = pc->gameObject()->AddComponent<EnemyController>();
        const bool side2 = pc->CompareTag("Enemy");
        const int level = side2 ? side2Level : side1Level;
        // A level of 0 means none was asked for and becomes 5, the same default that StartMatch
        // records and Play reports.
        ai->AILevel = level > 0 ? level : 5;
        ai->keepsLevel = true;
        ai->targetTag = side2 ? "Player" : "Enemy";
    }
    lookedIn = &engine::Engine::Current();
    lookedAt = engine::GameObject::structureVersion();  // our own additions included
}

// Goes by the mode that the data manager holds, not by the request's text. Safe to repeat after
// each frame, as both branches skip fighters that already have their driver.
void MatchRunner::DriveBots(const MatchRequest& rq) {
    if (!rq.bots) return;
    auto* data = GameDataManager::Instance();
    if (data && data->GameMode() == Mode::Campaign)
        AttachAutopilots();
    else
        AttachBots(rq.botAiLevel > 0 ? rq.botAiLevel : rq.aiLevel, rq.aiLevel);
}

// Searches on each call, so a controller that appears later in the level gets its autopilot too.
// The list is static to reuse its memory.
void MatchRunner::AttachAutopilots() {
    static std::vector<PlayerController*> controllers;
    controllers.clear();
    engine::FindObjectsOfType(controllers);
    for (PlayerController* pc : controllers) {
        if (pc->GetComponent<CampaignAutopilot>()) continue;
        HideJoystick(*pc);
        pc->gameObject()->AddComponent<CampaignAutopilot>();
    }
}

// False only when the match could not start, and `report` is then untouched. A timeout or a quit
// still returns true, and the result field tells them apart from a finished match. The wall clock
// starts before StartMatch, so wall_seconds includes the loading.
bool MatchRunner::Play(GameApp& app, const MatchRequest& rq, json& report, std::string& error) {
    engine::Engine& e = app.engine();
    auto wallStart = std::chrono::steady_clock::now();
    if (!StartMatch(app, rq, error)) return false;
    Mode mode = Mode::OnePlayer;
    // Cannot fail here, since StartMatch has accepted the same text.
    ParseMode(rq.mode, mode);

    report = json::object();
    report["mode"] = kModeNames[static_cast<int>(mode)];
    report["level"] = rq.level;
    report["seed"] = MatchSeed::LaunchSeed();
    report["assist"] = GameDataManager::AssistName(GameDataManager::Instance()->Assist);
    {
        // 0 for a side that no AI plays, or whose AI fighters draw their own levels.
        const GameDataManager* data = GameDataManager::Instance();
        const int side1 = !rq.bots ? 0 : rq.botAiLevel > 0 ? rq.botAiLevel : rq.aiLevel > 0 ? rq.aiLevel : 5;
        // Outside TwoPlayers the second side is the match's own AI. OnePlayer without bots at AI
        // level 7 reports 0 and 7, because StartMatch switched the random draw off.
        const int side2 = mode == Mode::TwoPlayers ? (!rq.bots         ? 0
                                                      : rq.aiLevel > 0 ? rq.aiLevel
                                                                       : 5)
                          : data->RandomAILevel    ? 0
                                                   : data->AILevel;
        report["ai_levels"] = {side1, side2};
    }
    // Both lists are in the report before `watch` gets it, so a match without a hit still has
    // them.
    report["deaths"] = json::array();
    report["hits"] = json::array();
    MatchWatch watch(report);

    // The engine's counters have been running since before this match, so the report holds
    // differences from here.
    const int startFrame = engine::Time::frameCount();
    const float startTime = engine::Time::time();
    const int maxFrames =
        rq.maxFrames > 0 ? rq.maxFrames : static_cast<int>(std::ceil(rq.maxSeconds * 60.0f));
    // -1 until the level is completed, then the frame at which that was first seen.
    int decidedAt = -1;
    bool timedOut = false;
    while (true) {
        // The tick comes first, then the services are looked up anew, as they may come and go with
        // the scene; null is allowed for. Bots join after the tick, the order that StartReplay's
        // hook keeps too.
        e.Tick(1.0f / 60.0f);
        auto* logic = ServiceLocator::GetService<Managers::GameLogicManager>(false);
        watch.Update(logic);
        DriveBots(rq);
        auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
        if (decidedAt < 0 && level && level->Completed()) decidedAt = engine::Time::frameCount();
        // A moment after the result so the last death and hits land in the report.
        if (decidedAt >= 0 && engine::Time::frameCount() - decidedAt >= 30) break;
        // Counted in frames: a prompt or a slow motion that holds the clock still must not
        // keep a scripted run going for ever.
        if (engine::Time::frameCount() - startFrame >= maxFrames) {
            // Reaching the limit during the 30 frames after a result is no timeout: decided at
            // frame 590 with a limit of 600, the match keeps its result.
            timedOut = decidedAt < 0;
            break;
        }
        if (e.quitRequested()) break;
    }

    auto* logic = ServiceLocator::GetService<Managers::GameLogicManager>(false);
    auto* ui = ServiceLocator::GetService<Managers::UIManager>(false);
    // Stays empty when the run quit before there was a result panel to read.
    std::string result = timedOut ? "Timeout" : "";
    // The English text is taken whatever language is shown, because the star rule below compares
    // with English words.
    if (!timedOut && ui && ui->ResultPanel && ui->ResultPanel->ResultText)
        result = ui->ResultPanel->EnglishResult();
    report["result"] = result;
    int stars = 0;
    // All or nothing: 3 for a win of the first side or a finished campaign level, 0 for the rest,
    // "Player 2 Wins" and "Timeout" included.
    if (result == "You Win" || result == "Player 1 Wins" || result == "GOOD JOB!") stars = 3;
    report["stars"] = stars;
    watch.Finish();
    report["kills"] = logic ? logic->Kills() : 0;
    report["frames"] = engine::Time::frameCount() - startFrame;
    // Game time need not equal frames divided by 60, since a prompt or slow motion can hold the
    // clock while frames go on counting.
    report["game_seconds"] = engine::Time::time() - startTime;
    report["wall_seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return true;
}

}  // namespace MyGame
