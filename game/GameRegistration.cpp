#include "game/GameRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/core/GameScenes.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/fighter/SandboxScene.h"
#include "game/hud/MatchHud.h"
#include "game/localisation_audio/LocalisationAudioScenes.h"
#include "game/match/MatchScene.h"
#include "game/menus/MenuScene.h"
#include "game/services/AdsAnalyticsSetup.h"
#include "game/services/ConsentScene.h"
#include "game/weapons/ArrowsBooster.h"
#include "game/weapons/RopeGadget.h"
#include "game/weapons/WeaponTemplates.h"

namespace MyGame {

void RegisterGameScenes() {
    // Every call adds builders; the scenes keep them for the whole run, so only once.
    static bool done = false;
    if (done) return;
    done = true;
    LocalisationAudioScenes::Register();
    Utilities::ConsentScene::Register();
    AdsAnalyticsSetup::Install();
    MatchScene::Register();
    MenuScene::Register();
    UI::MatchHud::Register();
}

engine::SceneDefinition SandboxWithCamera() {
    engine::SceneDefinition sandbox = SandboxScene::Definition();
    sandbox.build = [build = sandbox.build](engine::Scene& scene) {
        build(scene);
        // The rope gadget: a click or a tap shoots a rope from the player's fighter.
        RopeGadget::Install(scene);
        engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
        auto* player = engine::FindObjectOfType<KeyboardFighterControl>();
        if (!cam || !player) return;
        // As in a match of one: the camera keeps the fighter in view wherever it walks.
        auto* follow = cam->AddComponent<Camera2DFollow>();
        follow->minOrthoSize = 5.2f;
        follow->maxOrthoSize = 8;
        follow->SetTarget(player->transform());
        follow->SetActive(true);
    };
    return sandbox;
}

void RegisterGameTemplates() {
    FighterTemplate::RegisterAll();
    WeaponTemplates::RegisterEffects();  // the weapon files, loaded after this, name them
    ArrowsBooster::RegisterTemplates();  // after the weapons: arrows show their hit spark
    MenuScene::RegisterTemplates();
}

}  // namespace MyGame
