/*
 * Fills the device window's texts and switches its UIWindow on and off. Wording goes through Word,
 * which falls back to the English given by the caller, so the window works without a word table.
 * Each text reference is tested before use, so a layout may leave some out.
 */
#include "game/hud/DevicePrompt.h"

#include "engine/core/ComponentRegistry.h"
#include "game/hud/HudStyle.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::DevicePrompt);

namespace MyGame::UI::Panels {
namespace {
// One flag for the whole process, not per prompt, so it can be set before a prompt exists.
bool g_askToJoin = false;
}

void DevicePrompt::AskToJoin(bool ask) {
    g_askToJoin = ask;
}

bool DevicePrompt::asksToJoin() {
    return g_askToJoin;
}

std::string DevicePrompt::Word(const std::string& key, const std::string& english) {
    const auto* words = Managers::LocalizationManager::Instance();
    const auto word = words ? words->GetWord(key) : std::nullopt;
    return word ? *word : english;
}

void DevicePrompt::Show(const std::string& titleKey, const std::string& titleEnglish, bool keep) {
    if (title) title->text = Word(titleKey, titleEnglish);
    if (hint)
        hint->text = keep ? Word("join_hint_keep", "Enter: go on with these devices")
                          : Word("join_hint_start", "Enter: start with the usual devices");
    if (goOnText) goOnText->text = keep ? Word("join_continue", "Continue") : Word("join_start", "Start");
    if (auto* w = GetComponent<engine::UIWindow>()) w->SetOn(true);
}

void DevicePrompt::SetRow(int player, const std::string& text, bool waiting) {
    // Only players 0 and 1 have a row; other numbers, or a row with no text bound, are ignored.
    if (player < 0 || player > 1 || !rows[static_cast<size_t>(player)]) return;
    engine::UIText* t = rows[static_cast<size_t>(player)].get();
    t->text =
        Word(player == 0 ? "players_player_1" : "players_player_2", player == 0 ? "Player 1" : "Player 2") +
        ": " + text;
    t->color = waiting ? HudStyle::SubText : engine::Color::white();
}

void DevicePrompt::Hide() {
    if (auto* w = GetComponent<engine::UIWindow>()) w->SetOn(false);
    // A count-down that is already active is left alone, so closing the prompt in mid-match does
    // not switch it on again.
    if (countDown && !countDown->activeSelf()) countDown->SetActive(true);
}

bool DevicePrompt::shown() const {
    const auto* w = GetComponent<engine::UIWindow>();
    return w && w->IsOn();
}

void DevicePrompt::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, title);
    SR_FIELD(v, hint);
    SR_FIELD(v, goOnButton);
    SR_FIELD(v, goOnText);
    SR_FIELD(v, countDown);
}

}  // namespace MyGame::UI::Panels
