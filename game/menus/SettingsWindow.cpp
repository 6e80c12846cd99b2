/*
 * Builds the settings window in code: a modal window holding two cards of the same size, one with
 * switches, assist levels and languages, the other with key bindings and the stick dead zone. No
 * setting is stored here: presses go to the panel components on the cards, or to the menu, and
 * those panels are given the widgets they work with. Blocks are stacked from the top down, each
 * Section call handing back the height at which the next block begins. The finished window is
 * handed to the menu as the last step.
 */
#include "game/menus/SettingsWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggleSwitch.h"
#include "engine/ui/UIWindow.h"
#include "game/hud/ControlsPanel.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/SettingsPanel.h"
#include "game/hud/SlidingUIPanel.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuWidgets.h"

namespace MyGame {

using engine::Ref;
using engine::Transform;
using engine::UIButton;
using engine::UIText;
using engine::Vector2;
using Panel = UI::Panels::SettingsPanel;
using W = UI::HudWidgets;
namespace S = UI::HudStyle;

namespace {

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr float ColumnX = 430;  // the two columns' centres, either side of the card's middle
constexpr float RowStep = 92;

// Subscribes a click that calls f with the target itself. The target is held through a Ref and
// tested on each click, so a click that comes after the target has gone does nothing.
template <class T, class F>
void OnClick(UIButton* button, T* target, F f) {
    Ref<T> ref(target);
    button->onClick.Subscribe([ref, f] {
        if (ref) f(*ref);
    });
}

// Places a text of a fixed size about the parent's centre. The box does not grow with its words:
// shrinkToFit makes a longer translation smaller instead, so neighbouring columns stay clear of
// it.
UIText* Label(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
              const std::string& key, float fontSize, bool bold, engine::Color color,
              engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    UIText* t =
        W::Label(W::Rect(name, parent, Centre, at, size)->transform(), text, fontSize, key, bold, color);
    t->alignment = alignment;
    t->shrinkToFit = true;
    return t;
}

// One row of a section, as data: the object's name, the English text, its word key, and two
// pointers to members of the panel, saying where the switch is stored and which method hears its
// changes. A new switch needs only a new row, as long as the panel has both members.
struct Switch {
    const char* name;
    const char* text;
    const char* key;
    Ref<engine::UIToggleSwitch> Panel::*field;
    void (Panel::*handler)(bool);
};

// A heading over its rows of switches, from `y` down; returns the y below them.
float Section(Transform* c, Panel* settings, float x, float y, const char* heading, const char* headingKey,
              std::initializer_list<Switch> rows) {
    // The heading is 760 wide about x, so it starts at x - 380. A row's label, 540 wide about x -
    // 110, starts at x - 380 too, which lines the texts up on the left.
    Label(c, std::string(headingKey) + "Heading", {x, y}, {760, 70}, heading, headingKey, 40, true, S::Gold);
    y -= RowStep;
    for (const Switch& r : rows) {
        Label(c, r.name + std::string("Label"), {x - 110, y}, {540, 76}, r.text, r.key, 40, false, S::Text);
        engine::UIToggleSwitch* toggle = UI::MenuWidgets::Switch(r.name, c, {x + 290, y});
        // The panel gets the switch through the row's member pointer, so this loop needs no
        // knowledge of which setting it is building.
        settings->*(r.field) = toggle;
        Ref<Panel> ref(settings);
        // The handler is copied out of the row before it is captured. The rows live in the
        // caller's temporary list, which is gone by the time a switch is flipped, so capturing r
        // by reference would leave it dangling.
        auto handler = r.handler;
        toggle->onValueChanged.Subscribe([ref, handler](bool value) {
            if (ref) (ref.get()->*handler)(value);
        });
        y -= RowStep;
    }
    // With y = 320 and three rows, the heading stands at 320, the rows at 228, 136 and 44, and -48
    // is returned.
    return y;
}

// The keys-and-gamepad card: a row per action, a column per device, the dead zone, defaults.
engine::GameObject* BuildControls(Transform* window, Panel* settings) {
    engine::UIImage* card = W::Card("ControlsCard", window, Centre, {}, {1760, 980}, S::Card, S::CardRadius);
    Transform* c = card->transform();
    // The component sits on the card itself; the loops below fill its labels and dead zone text.
    auto* controls = card->gameObject()->AddComponent<UI::Panels::ControlsPanel>();
    Label(c, "ControlsTitle", {0, 420}, {1500, 100}, "Keys and gamepad", "controls_title", 64, true, S::Text,
          engine::TextAnchor::MiddleCenter);
    // Both tables are read by index. The position in actions is the action number passed to
    // BeginRebind, so the order matters, and the table needs an entry for each of the
    // kInputActionCount actions.
    const struct {
        const char* text;
        const char* key;
    } columns[] = {{"Keys on the left", "controls_left_keys"},
                   {"Keys on the right", "controls_right_keys"},
                   {"Gamepad", "controls_gamepad"}},
      actions[] = {{"Left", "action_left"},
                   {"Right", "action_right"},
                   {"Jump", "action_up"},
                   {"Down", "action_down"},
                   {"Super hit", "action_super"}};
    // The headings use the same x formula as the buttons under them: -170, 210 and 590 for the
    // three columns.
    for (int col = 0; col < 3; ++col)
        Label(c, std::string(columns[col].key) + "Heading", {-170.0f + 380.0f * col, 320}, {360, 70},
              columns[col].text, columns[col].key, 36, true, S::Gold, engine::TextAnchor::MiddleCenter);
    for (int a = 0; a < engine::kInputActionCount; ++a) {
        // The rows go down by 100 from 230, so action 0 is at 230 and action 4 at -170.
        const float y = 230.0f - 100.0f * a;
        Label(c, std::string(actions[a].key) + "Label", {-640, y}, {400, 80}, actions[a].text, actions[a].key,
              40, false, S::Text);
        for (int col = 0; col < 3; ++col) {
            UIButton* b = W::Button("Bind" + std::to_string(col) + std::to_string(a), c, Centre,
                                    {-170.0f + 380.0f * col, y}, {350, 84}, S::Neutral, "?", "", 36);
            UIText* t = b->GetComponentInChildren<UIText>();
            t->shrinkToFit = true;
            // Stored by column first, then by action: the same pair, in the same order, that the
            // click passes to BeginRebind.
            controls->labels[static_cast<size_t>(col)][static_cast<size_t>(a)] = t;
            // The indices are captured by value, since the loop variables have moved on or ended
            // when the click comes.
            OnClick(b, controls, [col, a](UI::Panels::ControlsPanel& p) { p.BeginRebind(col, a); });
        }
    }
    // The dead zone row follows the last action row, 10 lower than the usual step: with five
    // actions it is at 230 - 500 - 10 = -280. More actions push it down towards the fixed buttons
    // at -410.
    const float y = 230.0f - 100.0f * engine::kInputActionCount - 10;
    Label(c, "DeadZoneLabel", {-480, y}, {720, 80}, "Stick dead zone", "controls_dead_zone", 40, false,
          S::Text);
    UIButton* less = W::Button("DeadZoneLess", c, Centre, {40, y}, {100, 84}, S::Neutral, "−", "", 48);
    // The value starts empty and has no word key; the panel gets the text to write the number in.
    controls->deadZoneText = Label(c, "DeadZoneValue", {210, y}, {200, 80}, "", "", 40, true, S::Text,
                                   engine::TextAnchor::MiddleCenter);
    UIButton* more = W::Button("DeadZoneMore", c, Centre, {380, y}, {100, 84}, S::Neutral, "+", "", 48);
    OnClick(less, controls, [](UI::Panels::ControlsPanel& p) { p.ChangeDeadZone(-0.05f); });
    OnClick(more, controls, [](UI::Panels::ControlsPanel& p) { p.ChangeDeadZone(0.05f); });

    UIButton* defaults = W::Button("DefaultsButton", c, Centre, {-230, -410}, {420, S::ButtonHeight},
                                   S::Neutral, "Defaults", "controls_defaults", 40);
    OnClick(defaults, controls, [](UI::Panels::ControlsPanel& p) { p.RestoreDefaults(); });
    UIButton* back = W::Button("ControlsBackButton", c, Centre, {230, -410}, {420, S::ButtonHeight},
                               S::Primary, "Back", "menu_back");
    // This one goes to the settings panel, not to the controls panel: it is the settings panel
    // that switches between the two cards.
    OnClick(back, settings, [](Panel& p) { p.CloseControls(); });
    // Starts inactive, so the window first shows the settings card alone.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

}  // namespace

void SettingsWindow::Build(Transform* canvas, MainMenu* menu) {
    engine::UIWindow* window = W::ModalWindow("SettingsPanel", canvas);
    Transform* t = window->transform();
    engine::UIImage* card = W::Card("SettingsCard", t, Centre, {}, {1760, 980}, S::Card, S::CardRadius);
    Transform* c = card->transform();
    // The card slides in from below each time the window opens.
    card->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -1100};
    auto* slide = card->gameObject()->AddComponent<UI::UIPanel>();
    slide->effectTime = 0.35f;
    Ref<UI::UIPanel> slideRef(slide);
    // The slide is started by the window's own Opening event, so whoever opens the window need not
    // know of it.
    window->Opening.Subscribe([slideRef] {
        if (slideRef) slideRef->Show();
    });

    Label(c, "SettingsTitle", {0, 420}, {1500, 100}, "Settings", "settings_title", 72, true, S::Text,
          engine::TextAnchor::MiddleCenter);
    auto* settings = card->gameObject()->AddComponent<Panel>();
    // The panel is given both cards, this one here and the controls card at the end, as it has to
    // switch between them.
    settings->settingsCard = card->gameObject();
    float left = Section(
        c, settings, -ColumnX, 320, "Sound", "settings_heading_sound",
        {{"MusicToggle", "Music", "settings_music", &Panel::musicToggle, &Panel::OnMusicSettingChanged},
         {"SoundToggle", "Sound", "settings_sound", &Panel::soundToggle, &Panel::OnSoundSettingChanged},
         {"VibrationToggle", "Vibration", "settings_vibration", &Panel::vibrationToggle,
          &Panel::OnVibrationSettingChanged}});
    // Continues where the sound rows ended, at -48: the heading goes there, its single row at
    // -140, and left becomes -232.
    left = Section(c, settings, -ColumnX, left, "Controls", "settings_heading_controls",
                   {{"JoystickToggle", "Joystick on the right", "settings_joystick_right",
                     &Panel::joystickToggle, &Panel::OnJoystickSettingChanged}});
    // Placed from left as well, at -226, so adding a switch above moves this button down with the
    // rest.
    UIButton* keys = W::Button("ControlsButton", c, Centre, {-ColumnX, left + 6}, {760, 88}, S::Primary,
                               "Keys and gamepad", "settings_controls", 38);
    OnClick(keys, settings, [](Panel& p) { p.OpenControls(); });

    float right = Section(c, settings, ColumnX, 320, "Accessibility", "settings_heading_accessibility",
                          {{"ScreenShakeToggle", "Screen shake", "settings_screen_shake",
                            &Panel::screenShakeToggle, &Panel::OnScreenShakeChanged},
                           {"ReduceFlashingToggle", "Reduce flashing", "settings_reduce_flashing",
                            &Panel::reduceFlashingToggle, &Panel::OnReduceFlashingChanged},
                           {"OutlinesToggle", "Side outlines", "settings_outlines", &Panel::outlinesToggle,
                            &Panel::OnOutlinesChanged},
                           {"LargeTextToggle", "Large text", "settings_large_text", &Panel::largeTextToggle,
                            &Panel::OnLargeTextChanged}});
    // Four switches bring the right column to -140, where this heading stands; the buttons are one
    // RowStep lower, at -232.
    Label(c, "AssistHeading", {ColumnX, right}, {760, 70}, "Assist for the player", "settings_heading_assist",
          40, true, S::Gold);
    const struct {
        const char* name;
        const char* text;
        const char* key;
    } assists[] = {{"AssistOffButton", "Off", "assist_off"},
                   {"AssistLightButton", "Light", "assist_light"},
                   {"AssistStrongButton", "Strong", "assist_strong"}};
    for (int i = 0; i < 3; ++i) {
        // The three centres are 170, 430 and 690. At 240 wide that leaves gaps of 20 and keeps the
        // row centred on the column.
        UIButton* b = W::Button(assists[i].name, c, Centre, {ColumnX - 260.0f + 260.0f * i, right - RowStep},
                                {240, 84}, S::Primary, assists[i].text, assists[i].key, 36);
        b->GetComponentInChildren<UIText>()->shrinkToFit = true;
        // The position in the table is both the slot in assistButtons and the level passed to
        // OnAssistSelected, so reordering the table changes what the buttons choose.
        settings->assistButtons[static_cast<size_t>(i)] = b;
        OnClick(b, settings, [i](Panel& p) { p.OnAssistSelected(i); });
    }

    // The language row under the left column; each language is named in itself.
    const float y = -345;
    // This row has a fixed height and does not follow left, so a further row in the left column
    // would run into it. The label starts at -680 - 130 = -810, the column's left edge.
    Label(c, "LanguageLabel", {-ColumnX - 250, y}, {260, 80}, "Language", "settings_language", 40, false,
          S::Text);
    UIButton* english = W::Button("EnglishButton", c, Centre, {-ColumnX + 20, y}, {250, 88}, S::Primary,
                                  "English", "settings_english", 38);
    UIButton* russian = W::Button("RussianButton", c, Centre, {-ColumnX + 280, y}, {250, 88}, S::Primary,
                                  "Русский", "settings_russian", 38);
    OnClick(english, settings, [](Panel& p) { p.OnLanguageSelected("EN"); });
    OnClick(russian, settings, [](Panel& p) { p.OnLanguageSelected("RU"); });
    settings->englishButton = english;
    settings->russianButton = russian;

    UIButton* back = W::Button("BackButton", c, Centre, {ColumnX, y}, {360, S::ButtonHeight}, S::Neutral,
                               "Back", "menu_back");
    // Leaving goes through the menu rather than closing the window directly.
    OnClick(back, menu, [](MainMenu& mm) { mm.ToMenuClick(); });

    // The controls card is a child of the window, beside the settings card and not inside it, so
    // it does not travel with the sliding card and can be shown while that one is inactive.
    settings->controlsCard = BuildControls(t, settings);
    // Back to its resting place once the window is gone, so the next opening slides again; the
    // next opening starts on the settings card.
    Ref<Panel> settingsRef(settings);
    window->Hidden.Subscribe([slideRef, settingsRef] {
        if (slideRef && slideRef->PanelRect) slideRef->PanelRect->anchoredPosition = slideRef->initialPos;
        if (settingsRef) settingsRef->CloseControls();
    });
    menu->settingsPanel = window;
}

}  // namespace MyGame
