#pragma once
// The window that hands the devices out: before a two-player count-down ("press a button to
// join") and when a gamepad comes or goes during a match. It only shows what the match's device
// assignment tells it: a title, one row per player and the button that goes on with the devices
// as they are. While it is up the count-down waits (`countDown` is switched on when it closes).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI::Panels {

class DevicePrompt : public engine::Component {
  public:
    SR_COMPONENT(DevicePrompt)

    engine::Ref<engine::UIText> title;
    std::array<engine::Ref<engine::UIText>, 2> rows;
    engine::Ref<engine::UIText> hint;
    engine::Ref<engine::UIButton> goOnButton;
    engine::Ref<engine::UIText> goOnText;
    engine::Ref<engine::GameObject> countDown;  // held back while devices are being handed out
    engine::Event<> GoOn;                       // the button was pressed

    // Whether a two-player match asks its players to join first. On in a window; headless runs
    // (nobody to press anything) play with the usual devices at once.
    static void AskToJoin(bool ask);
    static bool asksToJoin();

    // Shows the window with the words for the title, the hint and the button (key, English).
    void Show(const std::string& titleKey, const std::string& titleEnglish, bool keep);
    void SetRow(int player, const std::string& text, bool waiting);
    void Hide();
    bool shown() const;
    // The word for `key` in the current language, `english` without one.
    static std::string Word(const std::string& key, const std::string& english);

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI::Panels
