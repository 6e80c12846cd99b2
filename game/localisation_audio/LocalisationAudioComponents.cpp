/*
 * Registers the localisation, sound, vibration and GDPR components with the engine's registry in
 * one call. LocaleString also has a registration macro in its own source file, so renaming it
 * means changing both places. A type added to this group needs its own line here.
 */
#include "game/localisation_audio/LocalisationAudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/MusicManager.h"
#include "game/localisation_audio/SoundManager.h"
#include "game/localisation_audio/VibrationManager.h"
#include "game/services/GDPR.h"

namespace MyGame {

void LocalisationAudioComponents::Register() {
    engine::ComponentRegistry::Register<Managers::LocalizationManager>();
    engine::ComponentRegistry::Register<UI::LocaleString>();
    engine::ComponentRegistry::Register<Managers::MusicManager>();
    engine::ComponentRegistry::Register<SoundManager>();
    engine::ComponentRegistry::Register<Managers::VibrationManager>();
    engine::ComponentRegistry::Register<Utilities::GDPR>();
}

}  // namespace MyGame
