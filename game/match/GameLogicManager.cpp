/*
 * Runs one match from scene load to result. Awake instantiates the level content, OnEnable fetches
 * the camera and services, Start swaps placeholder fighters for the chosen skins, and Update
 * applies boosters and moves the campaign bar. The order matters: the spawn walks the stickmen
 * list that Start has just filled, and SetupCamera picks its target from the players the spawn has
 * set. Deaths arrive through OnStickmanDied, which passes the outcome to the result panel, the
 * LevelManager and analytics. The countingDown_ flag ties the count-down callbacks to Update and
 * MakeOpponent, so a fighter made during the count is held as well.
 */
#include "game/match/GameLogicManager.h"
#include "game/match/KillCam.h"
#include "game/match/MatchReplay.h"
#include "game/match/MatchStartLog.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Joystick.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/PlaceBetweenTransforms.h"
#include "game/camera/SlowMo.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/SideMarker.h"
#include "game/fighter/Stickman.h"
#include "game/fighter/TouchController.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/KillsCounterPanel.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/UIManager.h"
#include "game/level_objects/Finish.h"
#include "game/level_objects/LevelBounds.h"
#include "game/services/AnalyticsManager.h"
#include "game/weapons/Weapon.h"

SR_REGISTER_COMPONENT(MyGame::Managers::GameLogicManager);

namespace MyGame::Managers {

using engine::GameObject;
using engine::Log;
using Mode = GameDataManager::GameModeType;

namespace {

Mode CurrentMode() {
    return GameDataManager::Instance()->GameMode();
}

// Tag and layer for the fighter's root and every active descendant.
void MarkSide(GameObject* root, const char* side) {
    int layer = engine::LayerMask::NameToLayer(side);
    // An explicit stack walks the hierarchy without recursion, so its depth costs no call stack.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An inactive object is dropped together with its whole subtree, since its children are
        // never pushed; they keep the tag and layer they had.
        if (!o->activeInHierarchy()) continue;
        o->setTag(side);
        // A negative layer number leaves each object on its former layer, while the tag is still
        // applied.
        if (layer >= 0) o->setLayer(layer);
        for (engine::Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
    }
    // Sides told apart by shape, for players who cannot rely on the colours.
    if (PlayerDataManager::Instance()->FighterOutlines && root->GetComponent<Ragdoll>())
        SideMarker::Attach(
            root, std::string_view(side) == "Player" ? SideMarker::Side::First : SideMarker::Side::Second);
}

// Returns null when there is no interface or it has too few joysticks. Steer and ShowJoystick both
// accept null, so callers can pass the result straight on.
engine::Joystick* JoystickAt(UIManager* ui, size_t index) {
    return ui && index < ui->joys.size() ? ui->joys[index].get() : nullptr;
}

void ShowJoystick(engine::Joystick* j, bool shown) {
    if (j) j->gameObject()->SetActive(shown);
}

// A joystick in use is shown and listens to the keys and gamepad of the player it steers.
void Steer(engine::Joystick* j, engine::JoystickKeys keys) {
    if (!j) return;
    j->keys = keys;
    ShowJoystick(j, true);
}

// Returns a pointer into the catalogue's own list, so that list must not be resized or replaced
// while the match holds the result. An empty list gives null. A bad index falls back to the first
// level: with 5 levels, index 7 logs an error and plays level 0.
template <class List>
const LevelData* LevelAt(const List& levels, int index, const char* what) {
    if (levels.empty()) {
        Log::Error(std::string("match: the catalogue has no ") + what);
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Log::Error(std::string("match: ") + what + " index " + std::to_string(index) +
                   " is out of range; playing 0");
        index = 0;
    }
    return &levels[static_cast<size_t>(index)];
}

}  // namespace

// ---- creation: level content ----------------------------------------------------------

void GameLogicManager::Awake() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    GameObject* content = nullptr;
    switch (data->GameMode()) {
        case Mode::Campaign:
            currentLevelData_ =
                LevelAt(data->CampaignLevelsData.Levels, player->CurrentCampaignLevel, "campaign levels");
            break;
        case Mode::Survival:
            // Survival has no LevelData. Its arena template comes straight from the game data, and
            // the null here makes the template lookup after the switch skip this mode.
            currentLevelData_ = nullptr;
            content = data->SurvivalScenePrefabTemplate();
            if (!content)
                Log::Error("match: the survival arena template \"" + data->SurvivalScenePrefab +
                           "\" is missing");
            break;
        // Every mode other than Campaign and Survival plays a level from the simple list.
        default:
            currentLevelData_ = LevelAt(data->LevelsData.Levels, player->CurrentSimpleLevel, "simple levels");
            break;
    }
    // Also null when the catalogue was empty; content then stays null and the match goes on
    // without a level object.
    if (currentLevelData_) {
        content = currentLevelData_->ScenePrefabTemplate();
        if (!content)
            Log::Error("match: level template \"" + currentLevelData_->scenePrefab + "\" is missing");
    }
    if (content) {
        // The template's own position and rotation are passed on, so the level stands where it was
        // laid out.
        currentLevelObject_ =
            engine::Instantiate(content, content->transform()->position(), content->transform()->rotation());
        // Every level keeps its fighters in; one that does not say how gets the fitted box.
        if (!currentLevelObject_->GetComponentInChildren<LevelBounds>(true))
            currentLevelObject_->AddComponent<LevelBounds>();
    }
    // Looked up after the instantiation, so that a Finish inside the level content can be found.
    // Without one, finish stays null and Update leaves the progress bar alone.
    if (data->GameMode() == Mode::Campaign)
        if (auto* f = engine::FindObjectOfType<Finish>()) finish = f->transform();
}

// ---- enable / disable -----------------------------------------------------------------

void GameLogicManager::OnEnable() {
    engine::Time::setTargetFrameRate(60);
    // The time scale is global and the kill-cam sets it to 0, so a match begins by putting it back
    // to 1. The fixed step of 1/60 s equals one frame at the target rate of 60.
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    mainCamera_ = engine::Camera::main();
    // Both camera references can end up null, so later uses test them before touching the camera.
    followCamera_ = mainCamera_ ? mainCamera_->GetComponent<Camera2DFollow>() : nullptr;
    audioSource_ = GetComponent<engine::AudioSource>();
    // Clears tweens from before this match. It has to run ahead of the match's own, such as the
    // delayed call in SetupCamera, or those would be cancelled too.
    engine::Tween::CancelAll();
    levelManager_ = ServiceLocator::GetService<LevelManager>(true);
    touchController_ = ServiceLocator::GetService<TouchController>(true);
    uiManager_ = ServiceLocator::GetService<UIManager>(true);
    // The lambda captures this, so the subscription must not outlive the component. The returned
    // id is kept for OnDisable to take it back.
    levelCompletedSubscription_ =
        levelManager_->LevelCompleted.Subscribe([this](int stars) { OnLevelCompleted(stars); });
    // The match listens to the touch source without acting on it (the joysticks steer).
    touchStartedSubscription_ = touchController_->TouchStarted.Subscribe([](const StartTouchParams&) {});
    touchingSubscription_ = touchController_->Touching.Subscribe([](const TouchingParams&) {});
    touchFinishedSubscription_ = touchController_->TouchFinished.Subscribe([](const EndTouchParams&) {});
}

void GameLogicManager::OnDisable() {
    // The references are tested first because a service may already be gone when the scene is torn
    // down.
    if (levelManager_) levelManager_->LevelCompleted.Unsubscribe(levelCompletedSubscription_);
    if (touchController_) {
        touchController_->TouchStarted.Unsubscribe(touchStartedSubscription_);
        touchController_->Touching.Unsubscribe(touchingSubscription_);
        touchController_->TouchFinished.Unsubscribe(touchFinishedSubscription_);
    }
}

// ---- before the first frame: fighters, camera -----------------------------------------

void GameLogicManager::RefreshStickmen() {
    // Rebuilt from the scene rather than added to, so a fighter that MakeOpponent appended is not
    // listed twice.
    stickmen.clear();
    for (Stickman* s : engine::FindObjectsOfType<Stickman>()) stickmen.emplace_back(s);
}

// The placeholder is destroyed only once its replacement exists. If the skin cannot be made, the
// placeholder stays in the scene and the caller gets null.
GameObject* GameLogicManager::CreateSkin(int skin, GameObject* placeholder) {
    GameObject* fighter = CreateSkinAt(skin, placeholder->transform()->position());
    if (fighter) engine::Destroy(placeholder);
    return fighter;
}

// A bad index falls back to skin 0, but an empty catalogue or a missing template gives null, so
// callers have to check the result. The position comes from the caller, the rotation from the
// template.
GameObject* GameLogicManager::CreateSkinAt(int skin, engine::Vector3 at) {
    GameDataManager* data = GameDataManager::Instance();
    auto& skins = data->SkinsData.Skins;
    if (skins.empty()) {
        Log::Error("match: the catalogue has no skins");
        return nullptr;
    }
    if (skin < 0 || skin >= static_cast<int>(skins.size())) {
        Log::Error("match: skin index " + std::to_string(skin) + " is out of range; using skin 0");
        skin = 0;
    }
    GameObject* tpl = skins[static_cast<size_t>(skin)].PrefabTemplate();
    if (!tpl) {
        Log::Error("match: fighter template \"" + skins[static_cast<size_t>(skin)].Prefab + "\" is missing");
        return nullptr;
    }
    return engine::Instantiate(tpl, at, tpl->transform()->rotation());
}

void GameLogicManager::SetUpOpponent(GameObject* fighter) {
    GameDataManager* data = GameDataManager::Instance();
    if (auto* stickman = fighter->GetComponent<Stickman>()) {
        stickman->SecondPlayer = true;
        stickman->weaponIndex = data->Player2SelectedWeapon;
        stickman->TimeToSuperJump = static_cast<float>(timeToSuperjump);
    }
    if (auto* ragdoll = fighter->GetComponent<Ragdoll>()) ragdoll->ApplyBodyColor(data->EnemyColor);
    MarkSide(fighter, "Enemy");
    auto* ai = fighter->AddComponent<EnemyController>();
    ai->AILevel = data->AILevel;
    // Multiplies the default that the component just added still holds, so the assist scale is
    // applied exactly once to each opponent made here.
    ai->maxDelay *= GameDataManager::AssistReactionScale(data->Assist);
    ai->targetTag = "Player";
}

GameObject* GameLogicManager::MakeOpponent(engine::Vector3 at) {
    GameObject* fighter = CreateSkinAt(GameDataManager::Instance()->Player2SelectedSkin, at);
    if (!fighter) return nullptr;
    SetUpOpponent(fighter);
    // Added by hand because the list is otherwise rebuilt only in Start and around the count-down,
    // and Update walks it to reach the weapons.
    if (auto* stickman = fighter->GetComponent<Stickman>()) stickmen.emplace_back(stickman);
    // The count-down holds everyone where they stand; Update keeps the weapons off.
    if (countingDown_)
        if (auto* body = fighter->GetComponent<engine::Rigidbody2D>()) body->setIsKinematic(true);
    return fighter;
}

void GameLogicManager::Start() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    Mode mode = data->GameMode();
    UIManager* ui = uiManager_.get();

    // Gives SpawnFighters the placeholders it has to walk through.
    RefreshStickmen();
    // The progress bar lives in the interface's progress window when the scene did not name one.
    if (!levelProgressBar && ui && ui->LevelProgressPanel)
        levelProgressBar = ui->LevelProgressPanel->GetComponentInChildren<UI::Elements::ProgressBar>(true);
    if (ui) {
        // The optional panels are switched off first and the one the mode needs is switched on
        // afterwards, so the outcome does not depend on what the scene left visible.
        if (ui->LevelProgressPanel) ui->LevelProgressPanel->SetOn(false);
        if (ui->BoostersPanel) ui->BoostersPanel->SetOn(false);
        if (ui->ConfirmBoosterPanel) ui->ConfirmBoosterPanel->SetOn(false);
        if (ui->KillsCounterPanel) ui->KillsCounterPanel->Hide();
        if (mode == Mode::Campaign && ui->LevelProgressPanel) ui->LevelProgressPanel->SetOn(true);
        if (mode == Mode::Survival && ui->KillsCounterPanel) ui->KillsCounterPanel->Show();
    }
    // The level's own opponents (the campaign keeps them) react as slowly as the ones the match
    // makes, which SetUpOpponent slows down; counted before any is made.
    if (mode == Mode::Campaign && data->Assist != GameDataManager::AssistLevel::Off)
        for (EnemyController* ai : engine::FindObjectsOfType<EnemyController>())
            ai->maxDelay *= GameDataManager::AssistReactionScale(data->Assist);
    SpawnFighters();
    // The list still dates from before the spawn, so this reaches the fighters the level placed
    // itself. The new skins are not in it; they got their side as they were made.
    MarkPlacedFighters();
    // Measured after the spawn, which sets Player1Stickman. Only the horizontal distance counts.
    // If it cannot be measured it stays 0, and Update then never divides by it.
    if (mode == Mode::Campaign && finish && Player1Stickman)
        startDistanceToFinish = std::fabs(finish->position().x - Player1Stickman->transform()->position().x);
    // The second refresh takes in the fighters just created, which the list from before the spawn
    // lacks.
    RefreshStickmen();
    SetupCamera();
    if (mode == Mode::Survival && ui && ui->KillsCounterPanel) ui->KillsCounterPanel->Show();
    AnalyticsManager::Instance()->OnLevelStarted();
    MatchStartLog::Write();
    (void)player;
}

// Replaces placeholders according to their tag. A "Player" one becomes player 1, and a further one
// player 2 if twoPlayers is set. An "Enemy" one becomes player 2 in the TwoPlayers mode and an AI
// opponent in the other modes, except Campaign, which keeps its enemies as placed. If a skin
// cannot be created, the walk moves on to the next placeholder.
void GameLogicManager::SpawnFighters() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    Mode mode = data->GameMode();
    UIManager* ui = uiManager_.get();
    auto addToBetween = [&](GameObject* fighter) {
        if (targetBetweenPlayers) targetBetweenPlayers->transforms.emplace_back(fighter->transform());
    };
    // The walk goes over a snapshot: the list changes as placeholders are replaced.
    std::vector<engine::Ref<Stickman>> walk = stickmen;
    for (auto& ref : walk) {
        Stickman* placeholder = ref.get();
        if (!placeholder) continue;
        GameObject* ph = placeholder->gameObject();
        if (ph->CompareTag("Player")) {
            if (player1 && !data->twoPlayers) {
                engine::Destroy(ph);
                // Ends the whole walk, not just this step. Fighters later in the list keep their
                // placed form and get their side from MarkPlacedFighters.
                break;
            }
            // Read before player1 is assigned below; the skin, the joystick and the weapon all
            // depend on it.
            bool first = !player1;
            int skin = first ? data->Player1SelectedSkin : data->Player2SelectedSkin;
            GameObject* fighter = CreateSkin(skin, ph);
            if (!fighter) continue;
            auto* controller = fighter->AddComponent<PlayerController>();
            auto* stickman = fighter->GetComponent<Stickman>();
            // Overwritten for each human fighter, so the field ends up with the ragdoll of the
            // last one made.
            playerRagdoll = fighter->GetComponent<Ragdoll>();
            if (first) {
                player1 = controller;
                // Alone, the player picks the side of the joystick; two players share the screen
                // left and right. Either way it answers to the first player's keys and gamepad.
                const bool onRight = !data->twoPlayers && player->JoystickOnRight;
                // Index 0 is the left joystick and 1 the right. A lone player with JoystickOnRight
                // set steers with joys[1], and joys[0] is hidden below.
                engine::Joystick* joystick = JoystickAt(ui, onRight ? 1 : 0);
                Steer(joystick, engine::JoystickKeys::Player1);
                if (!data->twoPlayers) ShowJoystick(JoystickAt(ui, onRight ? 0 : 1), false);
                controller->Joystick = joystick;
                // Only skin 0 takes the player's colour; the other skins keep their own look.
                if (skin == 0 && playerRagdoll) playerRagdoll->ApplyBodyColor(data->PlayerColor);
                Player1Stickman = stickman;
                if (stickman) stickman->weaponIndex = data->Player1SelectedWeapon;
            } else {
                player2 = controller;
                controller->Joystick = JoystickAt(ui, 1);
                Steer(JoystickAt(ui, 1), engine::JoystickKeys::Player2);
                if (skin == 0 && playerRagdoll) playerRagdoll->ApplyBodyColor(data->EnemyColor);
                Player2Stickman = stickman;
                if (stickman) stickman->weaponIndex = data->Player2SelectedWeapon;
            }
            if (stickman) {
                stickman->TimeToSuperJump = static_cast<float>(timeToSuperjump);
                stickman->SecondPlayer = false;
                stickman->damageTakenScale = GameDataManager::AssistDamageScale(data->Assist);
            }
            // Counts human fighters only. OnStickmanDied takes one off for each fallen fighter
            // that has a PlayerController, and the match is lost when none is left.
            ++playersAlive;
            addToBetween(fighter);
            MarkSide(fighter, "Player");
        } else if (ph->CompareTag("Enemy") && mode != Mode::Campaign) {
            GameObject* fighter = CreateSkin(data->Player2SelectedSkin, ph);
            if (!fighter) continue;
            auto* stickman = fighter->GetComponent<Stickman>();
            auto* ragdoll = fighter->GetComponent<Ragdoll>();
            if (mode == Mode::TwoPlayers) {
                auto* controller = fighter->AddComponent<PlayerController>();
                player2 = controller;
                controller->Joystick = JoystickAt(ui, 1);
                Steer(JoystickAt(ui, 1), engine::JoystickKeys::Player2);
                Player2Stickman = stickman;
                if (stickman) {
                    stickman->damageTakenScale = GameDataManager::AssistDamageScale(data->Assist);
                    stickman->TimeToSuperJump = static_cast<float>(timeToSuperjump);
                    // In the TwoPlayers mode OnStickmanDied reads this flag to tell which of the
                    // two fell.
                    stickman->SecondPlayer = true;
                    stickman->weaponIndex = data->Player2SelectedWeapon;
                }
                addToBetween(fighter);
                playerRagdoll = ragdoll;
                if (data->Player2SelectedSkin == 0 && ragdoll) ragdoll->ApplyBodyColor(data->EnemyColor);
                ++playersAlive;
                if (followCamera_) followCamera_->maxOrthoSize = std::numeric_limits<float>::infinity();
                MarkSide(fighter, "Enemy");
            } else {
                SetUpOpponent(fighter);
            }
        }
    }
}

void GameLogicManager::MarkPlacedFighters() {
    // Fighters the level keeps as they are (campaign opponents, placeholders after the walk
    // stopped) often carry their side only on the root; a limb left on "Default" would meet its
    // own side's weapons.
    for (auto& ref : stickmen) {
        Stickman* s = ref.get();
        // A replaced placeholder is still in the list while its destruction is pending, and must
        // not be marked again.
        if (!s || s->gameObject()->isDestroyPending()) continue;
        if (s->CompareTag("Player"))
            MarkSide(s->gameObject(), "Player");
        else if (s->CompareTag("Enemy"))
            MarkSide(s->gameObject(), "Enemy");
    }
}

void GameLogicManager::SetupCamera() {
    Mode mode = CurrentMode();
    if (!followCamera_) return;
    if (player2) {
        // Infinity lifts the upper limit on the view size, so the camera can widen as far as two
        // separated players need.
        followCamera_->maxOrthoSize = std::numeric_limits<float>::infinity();
        followCamera_->SetTarget(targetBetweenPlayers ? targetBetweenPlayers->transform() : nullptr);
    } else {
        // A lone player in these modes gets a capped view size; in the other modes the camera
        // keeps the limit it came with.
        if (mode == Mode::Campaign || mode == Mode::Survival)
            followCamera_->maxOrthoSize = static_cast<float>(cameraSizeForCampaign);
        followCamera_->SetTarget(Player1Stickman ? Player1Stickman->transform() : nullptr);
    }
    // The callback runs 0.1 s later, when the camera may be gone, so it holds its own reference
    // and tests it.
    engine::Ref<Camera2DFollow> follow = followCamera_;
    engine::Tween::DelayedCall(gameObject(), 0.1f, [follow] {
        if (follow) follow->SetActive(true);
    });
}

// ---- count-down -----------------------------------------------------------------------

void GameLogicManager::FreezeFighters(bool frozen) {
    // Rebuilt first, so that fighters added since the last refresh are held or released with the
    // rest.
    RefreshStickmen();
    for (auto& s : stickmen) {
        if (!s) continue;
        // A kinematic body does not respond to gravity or forces, so the fighter stays where it
        // stands until the flag is taken off.
        if (auto* body = s->GetComponent<engine::Rigidbody2D>()) body->setIsKinematic(frozen);
        if (s->leftWeapon) s->leftWeapon->Active(!frozen);
        if (s->rightWeapon) s->rightWeapon->Active(!frozen);
    }
}

void GameLogicManager::OnCountStart() {
    FreezeFighters(true);
    countingDown_ = true;
}

void GameLogicManager::OnCountEnd() {
    // While this is set, Update switches the weapons off in every frame. It has to be cleared for
    // the release below to last.
    countingDown_ = false;
    FreezeFighters(false);
    if (CurrentMode() == Mode::Campaign && uiManager_ && uiManager_->BoostersPanel)
        uiManager_->BoostersPanel->SetOn(true);
}

// ---- every frame: campaign progress ----------------------------------------------------

void GameLogicManager::Update() {
    // A replay applies the boosters of its recording, never one asked for while it plays.
    MatchReplay* replay = MatchReplay::Current();
    if (replay && replay->playingBack()) {
        boosterAsked_ = false;
        if (auto booster = replay->RecordedBooster()) {
            // ApplyBooster takes its type from SelectedBooster, so the recorded choice is written
            // there first.
            SelectedBooster = *booster;
            ApplyBooster();
        }
    } else if (boosterAsked_) {
        // Cleared before the booster is applied: one request gives one use, and several requests
        // within the same frame count as one.
        boosterAsked_ = false;
        ApplyBooster();
        // Reported in the same frame the booster took effect, so the recording can place it at
        // that moment.
        if (replay) replay->BoosterApplied(SelectedBooster);
    }
    // The count-down starts in the frame the fighters are created, before their own start
    // gives them weapons; those weapons are switched off here, ahead of the next physics step.
    if (countingDown_)
        for (auto& s : stickmen) {
            if (!s) continue;
            if (s->leftWeapon) s->leftWeapon->Active(false);
            if (s->rightWeapon) s->rightWeapon->Active(false);
        }
    if (CurrentMode() != Mode::Campaign || !finish) return;
    // Decided: a won level keeps its full bar, a lost one where the player fell.
    if (levelManager_ && levelManager_->Completed()) return;
    if (Player1Stickman)
        player1DistanceToFinish =
            std::fabs(finish->position().x - Player1Stickman->transform()->position().x);
    if (Player2Stickman)
        player2DistanceToFinish =
            std::fabs(finish->position().x - Player2Stickman->transform()->position().x);
    // A player who was never there keeps the initial infinity, so the minimum falls to the other
    // one.
    minDistanceToFinish = std::min(player1DistanceToFinish, player2DistanceToFinish);
    // The bar shows the share of the way covered by the player nearest the finish. With a start
    // distance of 40 and 10 left, it reads 1 - 10/40 = 0.75.
    if (levelProgressBar && startDistanceToFinish > 0)
        levelProgressBar->CurrentValue(1 - minDistanceToFinish / startDistanceToFinish);
}

// ---- deaths ---------------------------------------------------------------------------

void GameLogicManager::ShowResult(const std::string& key, const std::string& english, Stickman* fallen) {
    if (!uiManager_ || !uiManager_->ResultPanel) return;
    engine::Ref<UI::Panels::GameResultPanel> panel = uiManager_->ResultPanel;
    // The panel learns the result at once, while the word itself may wait for the kill-cam.
    panel->Decide(key, english);
    // Everything is captured by value because the kill-cam may keep this callback for seconds. By
    // then the caller's strings are gone, and the panel may be too, hence the test.
    auto show = [panel, key, english] {
        if (panel) panel->ShowWord(key, english);
    };
    // When Begin returns true, the kill-cam has taken over the callback and runs it as it
    // finishes. It returns false if it is already busy or has kept fewer than 10 frames, and the
    // word is then shown immediately.
    if (KillCam* cam = KillCam::Current(); fallen && cam && cam->Begin(fallen, show)) return;
    show();
}

void GameLogicManager::OnStickmanDied(Stickman* stickman) {
    auto* ui = ServiceLocator::GetService<UIManager>(false);
    auto* level = ServiceLocator::GetService<LevelManager>(false);
    // A decided match ignores further deaths, so a winner who falls afterwards changes neither the
    // result nor the kill count.
    if (!ui || !level || level->Completed() || !stickman) return;
    Mode mode = CurrentMode();
    if (mode == Mode::TwoPlayers) {
        bool secondDied = stickman->SecondPlayer;
        // Stars are given from player 1's point of view: 3 when the second player fell, 0 when the
        // first did.
        int stars = secondDied ? 3 : 0;
        if (secondDied)
            ShowResult("match_player_1_wins", "Player 1 Wins", stickman);
        else
            ShowResult("match_player_2_wins", "Player 2 Wins", stickman);
        level->CompleteLevel(stars);
        AnalyticsManager::Instance()->OnLevelCompleted(stars);
        return;
    }
    // Having a PlayerController is what separates a human fighter from an AI opponent here.
    auto* controller = stickman->GetComponent<PlayerController>();
    if (controller) {
        --playersAlive;
        if (playersAlive <= 0) {
            // The follow camera lets go first, or it would pull against the tween that slides the
            // view onto the fallen fighter. The tween keeps the camera's own z, so only the
            // framing moves.
            if (followCamera_) followCamera_->SetTarget(nullptr);
            if (mainCamera_) {
                engine::Vector3 cam = mainCamera_->transform()->position();
                engine::Vector3 dead = stickman->transform()->position();
                engine::Tween::Move(mainCamera_->gameObject(), {dead.x, dead.y, cam.z}, 0.3f);
            }
            if (auto* slow = ServiceLocator::GetService<Utilities::SlowMo>(true))
                slow->SmoothSlowMo(0.3f, 1.0f);
            if (levelManager_ && !levelManager_->Completed()) {
                levelManager_->FailLevel();
                // With zero stars OnLevelCompleted returns early, so a loss unlocks nothing.
                levelManager_->CompleteLevel(0);
                AnalyticsManager::Instance()->OnLevelCompleted(0);
                ShowResult("match_you_lose", "You Lose", stickman);
            }
        } else if (followCamera_) {
            // One human is still standing, so the camera moves over to them: if player 1 fell, it
            // follows player 2.
            PlayerController* other = controller == player1.get() ? player2.get() : player1.get();
            followCamera_->SetTarget(other ? other->transform() : nullptr);
            followCamera_->minOrthoSize = 10;
        }
        if (controller->Joystick) controller->Joystick->gameObject()->SetActive(false);
        return;
    }
    // Reached only when the fallen fighter had no PlayerController, which counts as a kill. In
    // OnePlayer and Online the first kill wins the match; Campaign and Survival play on.
    Kills(kills + 1);
    if (mode == Mode::OnePlayer || mode == Mode::Online) {
        ShowResult("match_you_win", "You Win", stickman);
        level->CompleteLevel(3);
        AnalyticsManager::Instance()->OnLevelCompleted(3);
    }
}

bool GameLogicManager::CanWatchReplay() const {
    const MatchReplay* replay = MatchReplay::Current();
    return replay && replay->CanWatch();
}

void GameLogicManager::WatchReplay() {
    if (MatchReplay* replay = MatchReplay::Current()) replay->Watch();
}

// The number and the counter on screen are updated together, so changes to kills should go through
// here rather than to the field.
void GameLogicManager::Kills(int value) {
    kills = value;
    if (auto* ui = ServiceLocator::GetService<UIManager>(false))
        if (ui->KillsCounterPanel) ui->KillsCounterPanel->SetCounterValue(value);
}

// ---- boosters and unlocking -----------------------------------------------------------

void GameLogicManager::ApplyBooster() {
    // Needs the player's sound setting, an audio system and the clip. If one is missing, only the
    // sound is left out and the booster still works.
    if (audioSource_ && PlayerDataManager::Instance()->Sound)
        if (auto* audio = engine::AudioSystem::Current())
            if (auto clip = audio->FindClip(boosterSound)) audioSource_->PlayOneShot(clip, 1.0f);
    // The selection is a plain int cast to the enum, so 1 means Shield. A value outside 0 to 2
    // matches no case and has no effect on the fighters.
    switch (static_cast<BoosterType>(SelectedBooster)) {
        case BoosterType::Arrows: {
            GameObject* tpl = engine::Templates::Get(arrowsBoosterPrefab);
            if (tpl && mainCamera_) {
                engine::Vector3 cam = mainCamera_->transform()->position();
                // Spawned at the camera's x and y but at the template's own z, which keeps the
                // depth it was made for.
                GameObject* arrows = engine::Instantiate(tpl, {cam.x, cam.y, tpl->transform()->position().z},
                                                         tpl->transform()->rotation());
                // As a child of the camera, the arrows travel along with the view.
                arrows->transform()->SetParent(mainCamera_->transform(), true);
            }
            break;
        }
        case BoosterType::Shield:
            // Both human fighters benefit, whoever asked. Player2Stickman is null when one person
            // plays.
            if (Player1Stickman) Player1Stickman->EnableShield(10);
            if (Player2Stickman) Player2Stickman->EnableShield(10);
            break;
        case BoosterType::Health:
            if (Player1Stickman) Player1Stickman->Heal(100);
            if (Player2Stickman) Player2Stickman->Heal(100);
            break;
    }
    BoosterUsed.Invoke(SelectedBooster);
}

void GameLogicManager::OnLevelCompleted(int stars) {
    // Only a campaign win goes further: a loss comes with 0 stars, and the other modes have no
    // campaign level to unlock.
    if (stars <= 0 || CurrentMode() != Mode::Campaign) return;
    // The finish line fires as the first limb touches it, a little short of its centre.
    if (levelProgressBar) levelProgressBar->CurrentValue(1);
    PlayerDataManager* player = PlayerDataManager::Instance();
    int next = player->CurrentCampaignLevel + 1;
    int count = GameDataManager::Instance()->CampaignLevelsData.Count();
    // With 10 levels, winning level 4 unlocks 5, while winning the last one, 9, gives next = 10
    // and unlocks nothing. The second test covers a player's lock list that is shorter than the
    // catalogue.
    if (next < count && next < static_cast<int>(player->CampaignLevelsLocked.size()))
        player->CampaignLevelsLocked[static_cast<size_t>(next)] = false;
}

// Names the members of the header's editor group and leaves the run-time state out. A new editor
// field needs its own line here.
void GameLogicManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, arrowsBoosterPrefab);
    SR_FIELD(v, targetBetweenPlayers);
    SR_FIELD(v, levelProgressBar);
    SR_FIELD(v, boosterSound);
    SR_FIELD(v, timeToSuperjump);
    SR_FIELD(v, cameraSizeForCampaign);
}

}  // namespace MyGame::Managers
