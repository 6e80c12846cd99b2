#pragma once
// The player's lasting progress: the public fields of the player data manager, in the order in
// which the saved JSON object lists them.
#include <cstdint>
#include <vector>

namespace MyGame {

struct PlayerRecord {
    int32_t DataVersion = 0;
    bool Sound = true;
    bool Music = true;
    bool Vibration = false;
    bool JoystickOnRight = true;
    int32_t BuildType = 1;
    int32_t Money = 0;
    int32_t CurrentCampaignLevel = 0;
    int32_t CurrentSimpleLevel = 0;
    int32_t CurrentProgressItemNumber = 0;
    int32_t CurrentProgressItemIndex = 0;
    float CurrentProgress = 0;
    int32_t FightsPlayed = 0;
    int64_t LastLaunchTime = 0;  // 100-ns ticks since 0001-01-01 00:00 (local midnight of a new game)
    std::vector<bool> CampaignLevelsLocked;
    std::vector<bool> WeaponsLocked;
    // Settings added after the first release come last, so older records read the same.
    bool ReduceFlashing = false;  // storm flashes dimmed and spaced, hits tinted instead of red
    bool ScreenShake = true;
    bool FighterOutlines = false;  // each side outlined in its own pattern, not told by colour alone
    bool LargeText = false;        // interface texts a size larger
    int32_t AssistLevel = 0;       // 0 off, 1 light, 2 strong: what the menu's matches are played with
    int32_t GamepadDeadZone = 20;  // per cent of a stick's travel that reads as rest
    // The keys of the keyboard's two halves and the gamepad buttons, per action (see
    // engine::InputBindings::ToList); empty for the defaults.
    std::vector<int32_t> InputBindings;

    // Calls visit(key, field) for every field in declaration order; the one list of keys that
    // the JSON reader, writer and checker share.
    template <class Self, class Visit>
    static void VisitFields(Self& r, Visit&& visit) {
        visit("DataVersion", r.DataVersion);
        visit("Sound", r.Sound);
        visit("Music", r.Music);
        visit("Vibration", r.Vibration);
        visit("JoystickOnRight", r.JoystickOnRight);
        visit("BuildType", r.BuildType);
        visit("Money", r.Money);
        visit("CurrentCampaignLevel", r.CurrentCampaignLevel);
        visit("CurrentSimpleLevel", r.CurrentSimpleLevel);
        visit("CurrentProgressItemNumber", r.CurrentProgressItemNumber);
        visit("CurrentProgressItemIndex", r.CurrentProgressItemIndex);
        visit("CurrentProgress", r.CurrentProgress);
        visit("FightsPlayed", r.FightsPlayed);
        visit("LastLaunchTime", r.LastLaunchTime);
        visit("CampaignLevelsLocked", r.CampaignLevelsLocked);
        visit("WeaponsLocked", r.WeaponsLocked);
        visit("ReduceFlashing", r.ReduceFlashing);
        visit("ScreenShake", r.ScreenShake);
        visit("FighterOutlines", r.FighterOutlines);
        visit("LargeText", r.LargeText);
        visit("AssistLevel", r.AssistLevel);
        visit("GamepadDeadZone", r.GamepadDeadZone);
        visit("InputBindings", r.InputBindings);
    }

    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace MyGame
