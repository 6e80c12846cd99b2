#include "game/match/MatchScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/CameraShake.h"
#include "game/camera/MainCamera.h"
#include "game/camera/PlaceBetweenTransforms.h"
#include "game/camera/SlowMo.h"
#include "game/core/GameScenes.h"
#include "game/core/MatchSeed.h"
#include "game/fighter/TouchController.h"
#include "game/match/GameLogicManager.h"
#include "game/match/KillCam.h"
#include "game/match/MatchDevices.h"
#include "game/match/MatchFeedback.h"
#include "game/match/MatchReplay.h"
#include "game/match/PauseShortcut.h"

namespace MyGame {

using engine::GameObject;

void MatchScene::Build(engine::Scene& scene) {
    MatchSeed::Begin();
    // First of the match: its frames are counted from here, and it sees the inputs first.
    GameObject::CreateIn(scene, "MatchReplay")->AddComponent<MatchReplay>();
    // Framed for a landscape screen: both fighters stay in view across a level.
    GameObject* cam = BuildMainCamera(scene, 10)->gameObject();
    // After the follow, so that blasts shake the view on top of where the follow put it.
    cam->AddComponent<Utilities::CameraShake>();

    GameObject* between = GameObject::CreateIn(scene, "TargetBetweenPlayers");
    auto* place = between->AddComponent<PlaceBetweenTransforms>();

    GameObject::CreateIn(scene, "SlowMo")->AddComponent<Utilities::SlowMo>();
    GameObject::CreateIn(scene, "TouchController")->AddComponent<Managers::TouchController>();

    GameObject::CreateIn(scene, "PauseShortcut")->AddComponent<PauseShortcut>();
    GameObject::CreateIn(scene, "MatchDevices")->AddComponent<MatchDevices>();
    GameObject::CreateIn(scene, "MatchFeedback")->AddComponent<MatchFeedback>();
    GameObject::CreateIn(scene, "KillCam")->AddComponent<KillCam>();

    GameObject* logic = GameObject::CreateIn(scene, "GameLogicManager");
    logic->AddComponent<engine::AudioSource>();
    auto* manager = logic->AddComponent<Managers::GameLogicManager>();
    manager->targetBetweenPlayers = place;
}

bool MatchScene::Register() {
    static bool done = false;
    if (done) return true;
    done = true;
    bool ok = GameScenes::AddBuilder(GameScenes::CampaignLevel, Build);
    return GameScenes::AddBuilder(GameScenes::SimpleLevel, Build) && ok;
}

}  // namespace MyGame
