#pragma once
// The settings window's switches and language choice. Each change goes into the player record at
// once (it is written to storage with the record's next save) and takes effect at once: the music
// mutes, sounds check the switch when they play, the pulses stop, the texts change language; the
// joystick side applies from the next match, which places the joysticks.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggleSwitch.h"

namespace MyGame::UI::Panels {

class SettingsPanel : public engine::Component {
  public:
    SR_COMPONENT(SettingsPanel)

    engine::Ref<engine::UIToggleSwitch> joystickToggle;
    engine::Ref<engine::UIToggleSwitch> musicToggle;
    engine::Ref<engine::UIToggleSwitch> soundToggle;
    engine::Ref<engine::UIToggleSwitch> vibrationToggle;
    engine::Ref<engine::UIToggleSwitch> reduceFlashingToggle;
    engine::Ref<engine::UIToggleSwitch> screenShakeToggle;
    engine::Ref<engine::UIToggleSwitch> outlinesToggle;
    engine::Ref<engine::UIToggleSwitch> largeTextToggle;
    // Off, light, strong; the chosen one is shown as chosen.
    std::array<engine::Ref<engine::UIButton>, 3> assistButtons;
    // The settings card and the keys-and-gamepad card that takes its place.
    engine::Ref<engine::GameObject> settingsCard;
    engine::Ref<engine::GameObject> controlsCard;
    // The language buttons; the current language's button is shown as chosen.
    engine::Ref<engine::UIButton> englishButton;
    engine::Ref<engine::UIButton> russianButton;

    void OnJoystickSettingChanged(bool value);
    void OnMusicSettingChanged(bool value);
    void OnSoundSettingChanged(bool value);
    void OnVibrationSettingChanged(bool value);
    void OnReduceFlashingChanged(bool value);
    void OnScreenShakeChanged(bool value);
    void OnOutlinesChanged(bool value);
    void OnLargeTextChanged(bool value);  // the texts change size at once
    void OnAssistSelected(int level);     // 0 off, 1 light, 2 strong; the menu's next matches
    void OpenControls();
    void CloseControls();
    // "EN" or "RU".
    void OnLanguageSelected(const std::string& code);

    // Shows the stored values on the switches without reporting them as changes.
    void ShowStoredValues();

    void Start() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void MarkLanguage();
    void MarkAssist();
};

}  // namespace MyGame::UI::Panels
