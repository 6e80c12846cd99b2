#pragma once
// The keys and gamepad buttons of every action, for each half of the keyboard and for the
// gamepads, with the sticks' dead zone. A binding button waits for the next key (or gamepad
// button) and takes it; a key another action of the same half had goes to that action in
// exchange, so no key does two things. Escape leaves a binding as it was. Every change is stored
// with the player's settings at once; "Defaults" brings the usual keys back.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputDevices.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI::Panels {

class ControlsPanel : public engine::Component {
  public:
    SR_COMPONENT(ControlsPanel)

    static constexpr int kColumns = 3;  // left-hand keys, right-hand keys, gamepad
    // [column][action]
    std::array<std::array<engine::Ref<engine::UIText>, engine::kInputActionCount>, kColumns> labels;
    engine::Ref<engine::UIText> deadZoneText;

    // Starts waiting for the key or button of one binding.
    void BeginRebind(int column, int action);
    bool waiting() const { return column_ >= 0; }
    // Some panel waits for a key, or took one in this frame: the menu's own keys rest meanwhile.
    static bool Capturing();
    void RestoreDefaults();
    void ChangeDeadZone(float by);

    // A key's or gamepad button's name as the binding buttons show it.
    static std::string KeyLabel(engine::Key key);
    static std::string ButtonLabel(engine::GamepadButton button);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { EndWait(); }
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Store(const engine::InputBindings& b);
    void EndWait();
    void ShowBindings();

    int column_ = -1, action_ = -1;
    int startedFrame_ = -1;
};

}  // namespace MyGame::UI::Panels
