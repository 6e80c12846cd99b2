#include "game/GameRegistration.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/fighter/FighterTemplate.h"
#include "game/hud/MatchHud.h"
#include "game/localisation_audio/LocalisationAudioScenes.h"
#include "game/match/MatchScene.h"
#include "game/menus/MenuScene.h"
#include "game/services/AdsAnalyticsSetup.h"
#include "game/services/ConsentScene.h"
#include "game/weapons/ArrowsBooster.h"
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

void RegisterGameTemplates() {
    FighterTemplate::RegisterAll();
    WeaponTemplates::RegisterEffects();  // the weapon files, loaded after this, name them
    ArrowsBooster::RegisterTemplates();  // after the weapons: arrows show their hit spark
    MenuScene::RegisterTemplates();
}

}  // namespace MyGame
