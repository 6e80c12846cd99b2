/*
 * Fills scenes with the objects that hold the word table, sound, haptics and music components.
 * Register hands one builder to the menu and another to both match scenes, and a builder creates
 * new objects in the scene it is given. The sound and haptics objects come from the menu's builder
 * alone, while the word table and the music are built again in the match scenes.
 */
#include "game/localisation_audio/LocalisationAudioScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameScenes.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/MusicManager.h"
#include "game/localisation_audio/SoundManager.h"
#include "game/localisation_audio/VibrationManager.h"

namespace MyGame {

namespace {
// Music sits under the effects so that shots and clicks stay clear over it.
constexpr float MusicVolume = 0.5f;
}  // namespace

void LocalisationAudioScenes::BuildWordTable(engine::Scene& scene) {
    engine::GameObject::CreateIn(scene, "Localization")->AddComponent<Managers::LocalizationManager>();
}

void LocalisationAudioScenes::BuildSoundServices(engine::Scene& scene) {
    engine::GameObject* sound = engine::GameObject::CreateIn(scene, "SoundManager");
    sound->AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
    sound->AddComponent<SoundManager>();
    engine::GameObject::CreateIn(scene, "VibrationManager")->AddComponent<Managers::VibrationManager>();
}

void LocalisationAudioScenes::BuildMusic(engine::Scene& scene, std::vector<std::string> clips) {
    engine::GameObject* music = engine::GameObject::CreateIn(scene, "Music");
    auto* source = music->AddComponent<engine::AudioSource>();
    // Keeps the source quiet until MusicManager::Start has given it a clip and calls Play itself.
    source->setPlayOnAwake(false);
    source->setVolume(MusicVolume);
    music->AddComponent<Managers::MusicManager>()->clips = std::move(clips);
}

bool LocalisationAudioScenes::Register() {
    bool ok = GameScenes::AddBuilder(GameScenes::MainMenu, [](engine::Scene& scene) {
        BuildSoundServices(scene);
        BuildWordTable(scene);
        BuildMusic(scene, {"music_menu"});
    });
    // AddBuilder stands to the left of && so that a scene that fails doesn't keep the next from
    // being tried; ok stays false after one failure.
    for (const char* match : {GameScenes::CampaignLevel, GameScenes::SimpleLevel})
        ok = GameScenes::AddBuilder(match,
                                    [](engine::Scene& scene) {
                                        BuildWordTable(scene);
                                        BuildMusic(scene, {"music_battle"});
                                    }) &&
             ok;
    return ok;
}

}  // namespace MyGame
