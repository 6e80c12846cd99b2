/*
 * Runs the menu scene: a demo fight plays behind the windows, the buttons switch between them, and
 * the player's choices go to GameDataManager before a match scene loads. The demo is a loop:
 * LoadNewDemoScene builds a fight and listens for deaths, and OnStickmanDied books the next load
 * after a delay, while a timeout replaces a fight that runs too long. The timer ids and the list
 * of death subscriptions are shared by these steps, and each load clears them before building
 * anew. Start puts the stored selections back into the panels, so choices survive the trip to a
 * match.
 */
#include "game/menus/MainMenu.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/camera/SlowMo.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/FighterServices.h"

SR_REGISTER_COMPONENT(MyGame::MainMenu);

namespace MyGame {

using engine::GameObject;
using Managers::GameDataManager;
using Managers::PlayerDataManager;
using Mode = GameDataManager::GameModeType;

namespace {

// The demo's fighters fight for their tag's side, as a match marks its fighters.
void MarkSide(GameObject* root, const std::string& side) {
    // A side with no layer of that name gives a negative number; the objects then get the tag and
    // keep their layer.
    const int layer = engine::LayerMask::NameToLayer(side);
    // An explicit stack in place of recursion; it reaches every descendant, whether active or not.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->setTag(side);
        if (layer >= 0) o->setLayer(layer);
        for (engine::Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
    }
}

}  // namespace

// With no main camera cameraFollow is null too, so later uses of either test for it.
void MainMenu::Awake() {
    mainCamera = engine::Camera::main();
    cameraFollow = mainCamera ? mainCamera->GetComponent<Camera2DFollow>() : nullptr;
}

// The first demo starts before the first frame rather than at creation: a run that only passes
// through the menu scene on its way to a match (the headless runner) never starts one, and so
// draws nothing from the shared random generator.
void MainMenu::Start() {
    // The matches started from here are played with the player's assist setting.
    GameDataManager::Instance()->Assist =
        GameDataManager::AssistFromInt(PlayerDataManager::Instance()->AssistLevel);
    LoadNewDemoScene();
    // The panels can outlive the menu, so the handler holds a Ref and does nothing once the menu
    // is gone.
    engine::Ref<MainMenu> self(this);
    auto onWeapon = [self](int index) {
        if (self) self->OnWeaponSelected(index);
    };
    if (player1WeaponPanel) weapon1Sub_ = player1WeaponPanel->WeaponSelected.Subscribe(onWeapon);
    if (player2WeaponPanel) weapon2Sub_ = player2WeaponPanel->WeaponSelected.Subscribe(onWeapon);
    GameDataManager* data = GameDataManager::Instance();
    // Shows the selections held in GameDataManager, which CopySelections and the two Start...Game
    // methods write when the player moves on.
    if (player1SkinPanel) player1SkinPanel->SelectedSkin(data->Player1SelectedSkin);
    if (player2SkinPanel) player2SkinPanel->SelectedSkin(data->Player2SelectedSkin);
    if (player1WeaponPanel) player1WeaponPanel->SelectedWeapon(data->Player1SelectedWeapon);
    if (player2WeaponPanel) player2WeaponPanel->SelectedWeapon(data->Player2SelectedWeapon);
    engine::Log::Info("menu: ready");
}

// Takes back the subscriptions made in Start and by the current demo. Panels and fighters may
// already be gone, so each is tested first.
void MainMenu::OnDestroy() {
    if (player1WeaponPanel) player1WeaponPanel->WeaponSelected.Unsubscribe(weapon1Sub_);
    if (player2WeaponPanel) player2WeaponPanel->WeaponSelected.Unsubscribe(weapon2Sub_);
    for (auto& [fighter, id] : diedSubs_)
        if (fighter) fighter->Died.Unsubscribe(id);
    diedSubs_.clear();
}

// ---- demo fights --------------------------------------------------------------------------

void MainMenu::PrepareDemoFighter(Stickman& fighter) {
    GameObject* o = fighter.gameObject();
    // A tag other than Player counts as Enemy. MarkSide then writes the side to the whole body,
    // and the camera choice in LoadNewDemoScene reads it from the root.
    const std::string side = o->CompareTag("Player") ? "Player" : "Enemy";
    MarkSide(o, side);
    // A demo fighter without an AI of its own gets one aimed at the other side.
    if (!o->GetComponent<EnemyController>()) {
        auto* ai = o->AddComponent<EnemyController>();
        // The upper bound is exclusive, as in the scene draw below, so the level is 3 to 10.
        ai->AILevel = engine::Random::Range(3, 11);
        ai->targetTag = side == "Player" ? "Enemy" : "Player";
    }
}

// Tears the old demo down fully before building the new one: timers, time settings, camera,
// subscriptions, then the objects. It serves the first load, the reload after a death and the
// timeout alike.
void MainMenu::LoadNewDemoScene() {
    // Only the demo's own timers: the windows' may be running (the opponent search).
    engine::Tween::Cancel(reloadCallId_);
    engine::Tween::Cancel(cameraOnCallId_);
    engine::Tween::Cancel(timeoutCallId_);
    // Zero means no timer is pending, which the timeout's callback and OnStickmanDied both rely
    // on.
    reloadCallId_ = cameraOnCallId_ = timeoutCallId_ = 0;
    engine::Time::setTargetFrameRate(60);
    // Back to normal speed, whatever the last fight's slow motion left behind. The physics step
    // then follows the frame rate: 1 / 60, about 0.0167 seconds.
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(1.0f / static_cast<float>(engine::Time::targetFrameRate()));
    if (cameraFollow) {
        // Stops the glide towards a fallen fighter, which would otherwise still be moving the
        // camera in the new scene.
        engine::Tween::Cancel(cameraFollow->gameObject());
        cameraFollow->Active(false);
        cameraFollow->SetTarget(nullptr);
    }
    // The camera is off while the scenes are exchanged and comes back on once the new one stands.
    if (mainCamera) mainCamera->setEnabled(false);
    // Unsubscribing comes before the destruction, so that removing the old fighters cannot book
    // another reload.
    for (auto& [fighter, id] : diedSubs_)
        if (fighter) fighter->Died.Unsubscribe(id);
    diedSubs_.clear();
    if (currentDemoScene) engine::Destroy(currentDemoScene.get());
    // Cleared at once, so that if no new demo can be made the code below does not take the old one
    // for it.
    currentDemoScene = nullptr;

    if (!demoScenes.empty()) {
        const std::string& name =
            demoScenes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(demoScenes.size())))];
        if (GameObject* tpl = engine::Templates::Get(name)) {
            // Placed where the template itself stands, keeping its authored position and rotation.
            currentDemoScene =
                engine::Instantiate(tpl, tpl->transform()->position(), tpl->transform()->rotation());
            ++demoLoads_;
        }
    }
    if (currentDemoScene) {
        engine::Ref<MainMenu> self(this);
        for (Stickman* fighter : currentDemoScene->GetComponentsInChildren<Stickman>()) {
            // Comes before the tag test below, since it settles which side the fighter is on.
            PrepareDemoFighter(*fighter);
            uint32_t id = fighter->Died.Subscribe([self](Stickman* s) {
                if (self) self->OnStickmanDied(s);
            });
            diedSubs_.emplace_back(fighter, id);
            // With several fighters on the player's side the last one found gets the camera.
            if (fighter->gameObject()->CompareTag("Player") && cameraFollow)
                cameraFollow->SetTarget(fighter->transform());
        }
    }
    engine::Ref<Camera2DFollow> follow(cameraFollow.get());
    // Following starts a tenth of a second later. This timer is not tied to the menu object, so
    // its id is kept for cancelling and its callback guards the follower with a Ref.
    cameraOnCallId_ = engine::Tween::DelayedCall(0.1f, [follow] {
                          if (follow) follow->SetActive(true);
                      }).id();
    if (mainCamera) mainCamera->setEnabled(true);
    // Also covers a load that found no template: the timeout then tries another draw. A limit of
    // zero or less turns it off.
    if (maxDemoSeconds > 0) {
        engine::Ref<MainMenu> self(this);
        timeoutCallId_ = engine::Tween::DelayedCall(gameObject(), maxDemoSeconds, [self] {
                             // If a death has already booked a reload, the timeout leaves the
                             // change to that one.
                             if (self && !self->reloadCallId_) self->LoadNewDemoScene();
                         }).id();
    }
}

void MainMenu::OnStickmanDied(Stickman* stickman) {
    // Each fighter reports one death: its entry goes as soon as it is handled. The erase
    // invalidates the iterator, so the loop must end right there.
    for (auto it = diedSubs_.begin(); it != diedSubs_.end(); ++it)
        if (it->first.get() == stickman) {
            stickman->Died.Unsubscribe(it->second);
            diedSubs_.erase(it);
            break;
        }
    if (cameraFollow) {
        // The target is dropped first so that following does not pull against the move to the
        // fallen fighter. The camera keeps its own z, as taking the fighter's would change its
        // distance from the scene.
        cameraFollow->SetTarget(nullptr);
        engine::Vector3 at = stickman->transform()->position();
        engine::Vector3 cam = cameraFollow->transform()->position();
        engine::Tween::Move(cameraFollow->gameObject(), {at.x, at.y, cam.z}, 0.2f);
    }
    if (auto* slow = ServiceLocator::GetService<Utilities::SlowMo>(true)) slow->SmoothSlowMo(0.3f, 1);
    // A second death before the reload leaves it as it is: one new demo, not two.
    if (reloadCallId_ && engine::Tween::IsTweening(reloadCallId_)) return;
    // From here the death decides when the demo changes; a timeout left running could cut the
    // delay short.
    engine::Tween::Cancel(timeoutCallId_);
    timeoutCallId_ = 0;
    engine::Ref<MainMenu> self(this);
    reloadCallId_ = engine::Tween::DelayedCall(gameObject(), DemoReloadDelay, [self] {
                        if (self) self->LoadNewDemoScene();
                    }).id();
}

// ---- the play button -------------------------------------------------------------------

void MainMenu::OnWeaponSelected(int) {
    // Both sides count, also where the second side's selector is not shown.
    bool locked = (player1WeaponPanel && player1WeaponPanel->SelectedLocked()) ||
                  (player2WeaponPanel && player2WeaponPanel->SelectedLocked());
    // A missing panel counts as not locked, so it cannot keep the play button away.
    if (selectPlayersPanel) selectPlayersPanel->SetPlayButton(!locked);
}

// ---- windows -----------------------------------------------------------------------------

void MainMenu::OnMainMenuButtonClick(int gameMode) {
    // The number comes from a button's setting, so it is checked before the cast. The test takes
    // Survival as the last mode: one added after it would be refused here.
    if (gameMode < 0 || gameMode > static_cast<int>(Mode::Survival)) return;
    // Set before the player panel opens, so that the panel can already go by the new mode.
    GameDataManager::Instance()->SetGameMode(static_cast<Mode>(gameMode));
    if (mainPanel) mainPanel->SetOn(false);
    if (selectPlayersPanel) selectPlayersPanel->Show();
}

void MainMenu::OnSettingsButtonClick() {
    if (mainPanel) mainPanel->SetOn(false);
    if (settingsPanel) settingsPanel->SetOn(true);
}

void MainMenu::ToSelectPlayersClick() {
    // Windows may be absent from the scene, so each is tested before it is switched off.
    for (auto* w : {mainPanel.get(), campaignPanel.get(), selectLevelPanel.get()})
        if (w) w->SetOn(false);
    if (selectPlayersPanel) selectPlayersPanel->Show();
    if (settingsPanel) settingsPanel->SetOn(false);
}

void MainMenu::ToMenuClick() {
    if (mainPanel) mainPanel->SetOn(true);
    for (auto* w : {campaignPanel.get(), selectLevelPanel.get()})
        if (w) w->SetOn(false);
    if (selectPlayersPanel) {
        // Ends a running opponent search before the panel is hidden, so that it does not go on
        // behind the main menu.
        selectPlayersPanel->CancelSearchOnlineGame();
        selectPlayersPanel->Hide();
    }
    if (settingsPanel) settingsPanel->SetOn(false);
}

// ---- leaving for a match ---------------------------------------------------------------

void MainMenu::CopySelections() {
    // A missing panel leaves the stored choice as it was. The weapon index is copied as selected;
    // unlike the online and survival starts, this path does not put it through ConcreteWeapon.
    GameDataManager* data = GameDataManager::Instance();
    if (player1SkinPanel) data->Player1SelectedSkin = player1SkinPanel->SelectedSkin();
    if (player1WeaponPanel) data->Player1SelectedWeapon = player1WeaponPanel->SelectedWeapon();
    if (player2SkinPanel) data->Player2SelectedSkin = player2SkinPanel->SelectedSkin();
    if (player2WeaponPanel) data->Player2SelectedWeapon = player2WeaponPanel->SelectedWeapon();
}

void MainMenu::SelectCampaignLevel() {
    CopySelections();
    if (selectPlayersPanel) selectPlayersPanel->Hide();
    if (campaignPanel) campaignPanel->SetOn(true);
}

void MainMenu::SelectSimpleLevel() {
    GameDataManager* data = GameDataManager::Instance();
    // The match is to use the level chosen below, so the flag that the online and survival starts
    // set is cleared.
    data->RandomAILevel = false;
    CopySelections();
    // Shifts the selector's index by one: selection 0 is stored as level 1.
    if (selectAILevelPanel) data->AILevel = selectAILevelPanel->SelectedLevel() + 1;
    if (selectPlayersPanel) selectPlayersPanel->Hide();
    if (selectLevelPanel) selectLevelPanel->SetOn(true);
}

int MainMenu::ConcreteWeapon(int selected) {
    const auto& weapons = GameDataManager::Instance()->WeaponsData.Weapons;
    const int n = static_cast<int>(weapons.size());
    // A selection is kept if it is in range and has a prefab. With 5 weapons, 3 stays 3 when it
    // has one, while -1, 5 or an entry without a prefab leads to a random draw.
    if (selected >= 0 && selected < n && !weapons[static_cast<size_t>(selected)].Prefab.empty())
        return selected;
    return RandomWeapon();
}

int MainMenu::RandomWeapon() {
    // A weapon whose file is bad is never drawn. The draw becomes a side's selection, which the
    // selectors show on the next visit: a locked one there would hide the play button, so only
    // unlocked weapons are drawn while there are any.
    const int n = FighterServices::WeaponCount();
    // With nothing unlocked the loop below could not end, so this draws without looking at locks.
    // Index 0 is left out of the draw, and it is returned when the list holds nothing else.
    if (!FighterServices::AnyUnlockedWeapon()) return n > 1 ? engine::Random::Range(1, n) : 0;
    int index = 0;
    // Draws until a weapon passes both tests; with 6 entries the candidates are 1 to 5. The loop
    // ends only if AnyUnlockedWeapon is true just when one of them is both unlocked and available,
    // so the three checks must stay in agreement.
    do index = engine::Random::Range(1, n);
    while (FighterServices::WeaponLocked(index) || !FighterServices::WeaponAvailable(index));
    return index;
}

void MainMenu::StartOnlineGame() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    data->Player1SelectedSkin = player1SkinPanel ? player1SkinPanel->SelectedSkin() : 0;
    data->Player1SelectedWeapon =
        ConcreteWeapon(player1WeaponPanel ? player1WeaponPanel->SelectedWeapon() : 0);
    // The opponent is made up on the spot: skin, weapon and level are drawn at random, not read
    // from the second side's panels. The max keeps the range from being empty, so an empty list
    // gives index 0.
    data->Player2SelectedSkin = engine::Random::Range(0, std::max(1, data->SkinsData.Count()));
    data->Player2SelectedWeapon = RandomWeapon();
    data->RandomAILevel = true;
    player->CurrentSimpleLevel = engine::Random::Range(0, std::max(1, data->LevelsData.Count()));
    // The drawn level is stored in the player record before the scene changes.
    player->SaveData();
    engine::SceneManager::LoadScene(simpleLevelScene.SceneName());
}

void MainMenu::StartSurvivalGame() {
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    data->Player1SelectedSkin = player1SkinPanel ? player1SkinPanel->SelectedSkin() : 0;
    data->Player1SelectedWeapon =
        ConcreteWeapon(player1WeaponPanel ? player1WeaponPanel->SelectedWeapon() : 0);
    // Here the second side comes from its own panels, with 0 for a missing one, and its weapon is
    // resolved in the same way as the first side's.
    data->Player2SelectedSkin = player2SkinPanel ? player2SkinPanel->SelectedSkin() : 0;
    data->Player2SelectedWeapon =
        ConcreteWeapon(player2WeaponPanel ? player2WeaponPanel->SelectedWeapon() : 0);
    data->RandomAILevel = true;
    player->SaveData();
    // The same scene as for an online game; the level stays the one already in the player record,
    // as none is drawn here.
    engine::SceneManager::LoadScene(simpleLevelScene.SceneName());
}

// Lists the authored settings and window links. The running demo, its timers and its subscriptions
// are left out, as LoadNewDemoScene makes them afresh.
void MainMenu::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, demoScenes);
    SR_FIELD(v, maxDemoSeconds);
    SR_FIELD(v, campaignLevelScene);
    SR_FIELD(v, simpleLevelScene);
    SR_FIELD(v, mainPanel);
    SR_FIELD(v, campaignPanel);
    SR_FIELD(v, selectLevelPanel);
    SR_FIELD(v, settingsPanel);
    SR_FIELD(v, selectPlayersPanel);
    SR_FIELD(v, player1SkinPanel);
    SR_FIELD(v, player2SkinPanel);
    SR_FIELD(v, player1WeaponPanel);
    SR_FIELD(v, player2WeaponPanel);
    SR_FIELD(v, selectAILevelPanel);
    SR_FIELD(v, CampaignColor);
    SR_FIELD(v, FastGameColor);
    SR_FIELD(v, SurvivalColor);
}

}  // namespace MyGame
