/*
 * Connects the settings window's controls to the player record, in both directions.
 * ShowStoredValues copies the record onto the switches at start and whenever the window is
 * enabled, and the handlers write a changed value back at once. Language and assist are choices
 * between buttons, so their handlers finish by recolouring the buttons from the state now in force
 * rather than from the argument. The controls card and the settings card take each other's place.
 */
#include "game/hud/SettingsPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/localisation_audio/HapticKind.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/VibrationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::SettingsPanel);

namespace MyGame::UI::Panels {

using Managers::PlayerDataManager;

void SettingsPanel::Start() {
    ShowStoredValues();
}

void SettingsPanel::OnEnable() {
    // The record may have changed while the window was hidden.
    ShowStoredValues();
}

// The switches are set silently because a reported change would run the handlers below: the record
// would be written again, and a stored vibration of true would cause a pulse each time the window
// opens. Missing switches are skipped, so a window may carry just some of them.
void SettingsPanel::ShowStoredValues() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (joystickToggle) joystickToggle->SetIsOnWithoutNotify(player->JoystickOnRight);
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(player->Music);
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(player->Sound);
    if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(player->Vibration);
    if (reduceFlashingToggle) reduceFlashingToggle->SetIsOnWithoutNotify(player->ReduceFlashing);
    if (screenShakeToggle) screenShakeToggle->SetIsOnWithoutNotify(player->ScreenShake);
    if (outlinesToggle) outlinesToggle->SetIsOnWithoutNotify(player->FighterOutlines);
    if (largeTextToggle) largeTextToggle->SetIsOnWithoutNotify(player->LargeText);
    MarkLanguage();
    MarkAssist();
}

void SettingsPanel::OnScreenShakeChanged(bool value) {
    PlayerDataManager::Instance()->ScreenShake = value;
}

void SettingsPanel::OnOutlinesChanged(bool value) {
    PlayerDataManager::Instance()->FighterOutlines = value;
}

// The value must be in the record before ApplySettings runs, since the call is given no value of
// its own.
void SettingsPanel::OnLargeTextChanged(bool value) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->LargeText = value;
    player->ApplySettings();
}

// The choice goes to two places: the record gets the number, limited to 0..2 (5 is stored as 2),
// and the game data gets it as an Assist value. MarkAssist comes last because it reads the record.
void SettingsPanel::OnAssistSelected(int level) {
    PlayerDataManager::Instance()->AssistLevel = std::clamp(level, 0, 2);
    Managers::GameDataManager::Instance()->Assist = Managers::GameDataManager::AssistFromInt(level);
    MarkAssist();
}

// For level 1 the middle button turns white and the outer two grey. Each call goes through all
// three, so the earlier choice needs no separate reset.
void SettingsPanel::MarkAssist() {
    const int level = PlayerDataManager::Instance()->AssistLevel;
    const engine::Color chosen = engine::Color::white(), other{0.55f, 0.55f, 0.6f, 1};
    for (int i = 0; i < 3; ++i)
        if (auto& b = assistButtons[static_cast<size_t>(i)]) b->normalColor = i == level ? chosen : other;
}

// The card on show goes off before the other comes on, so the swap does not pass through a moment
// with both active.
void SettingsPanel::OpenControls() {
    if (settingsCard) settingsCard->SetActive(false);
    if (controlsCard) controlsCard->SetActive(true);
}

void SettingsPanel::CloseControls() {
    if (controlsCard) controlsCard->SetActive(false);
    if (settingsCard) settingsCard->SetActive(true);
}

void SettingsPanel::OnJoystickSettingChanged(bool value) {
    PlayerDataManager::Instance()->JoystickOnRight = value;
}

void SettingsPanel::OnMusicSettingChanged(bool value) {
    PlayerDataManager::Instance()->SetMusic(value);
}

void SettingsPanel::OnSoundSettingChanged(bool value) {
    PlayerDataManager::Instance()->Sound = value;
}

void SettingsPanel::OnVibrationSettingChanged(bool value) {
    PlayerDataManager::Instance()->Vibration = value;
    // A short pulse shows the player what they switched on.
    if (value) Managers::VibrationManager::Instance()->Vibrate(HapticKind::Selection);
}

void SettingsPanel::OnReduceFlashingChanged(bool value) {
    PlayerDataManager::Instance()->ReduceFlashing = value;
}

void SettingsPanel::OnLanguageSelected(const std::string& code) {
    if (auto* words = Managers::LocalizationManager::Instance()) words->ChooseLang(code);
    MarkLanguage();
}

// Without a localization manager EN counts as current. A language other than EN and RU leaves both
// buttons dimmed.
void SettingsPanel::MarkLanguage() {
    const auto* words = Managers::LocalizationManager::Instance();
    const std::string lang = words ? words->Lang() : std::string("EN");
    // The current language's button keeps its full colour, the other one is dimmed.
    const engine::Color chosen = engine::Color::white(), other{0.55f, 0.55f, 0.6f, 1};
    if (englishButton) englishButton->normalColor = lang == "EN" ? chosen : other;
    if (russianButton) russianButton->normalColor = lang == "RU" ? chosen : other;
}

void SettingsPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, joystickToggle);
    SR_FIELD(v, musicToggle);
    SR_FIELD(v, soundToggle);
    SR_FIELD(v, vibrationToggle);
    SR_FIELD(v, reduceFlashingToggle);
    SR_FIELD(v, screenShakeToggle);
    SR_FIELD(v, outlinesToggle);
    SR_FIELD(v, largeTextToggle);
    SR_FIELD(v, settingsCard);
    SR_FIELD(v, controlsCard);
    SR_FIELD(v, englishButton);
    SR_FIELD(v, russianButton);
}

}  // namespace MyGame::UI::Panels
