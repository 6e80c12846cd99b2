#pragma once
// The match interface's look in one place: colours, corner radii and sizes in canvas units of
// the 1920x1080 reference.
#include "engine/core/Math.h"

namespace MyGame::UI::HudStyle {

inline constexpr engine::Color Card{0.10f, 0.12f, 0.18f, 1};
inline constexpr engine::Color Shadow{0, 0, 0, 0.35f};
inline constexpr engine::Color Dim{0.02f, 0.03f, 0.06f, 0.62f};
inline constexpr engine::Color Chip{0.08f, 0.10f, 0.15f, 0.72f};
inline constexpr engine::Color Text{1, 1, 1, 1};
inline constexpr engine::Color SubText{0.78f, 0.82f, 0.90f, 1};
inline constexpr engine::Color Accent{0.22f, 0.78f, 0.45f, 1};   // go on: resume, next, watch
inline constexpr engine::Color Primary{0.25f, 0.52f, 0.98f, 1};  // play again
inline constexpr engine::Color Neutral{0.30f, 0.34f, 0.43f, 1};  // leave, cancel
inline constexpr engine::Color Gold{1.0f, 0.80f, 0.22f, 1};
inline constexpr engine::Color Unlit{0.22f, 0.25f, 0.33f, 1};  // opaque: star shapes overlap
inline constexpr engine::Color Heart{0.95f, 0.28f, 0.36f, 1};
inline constexpr engine::Color ShieldBlue{0.36f, 0.70f, 1.0f, 1};
inline constexpr engine::Color Arrow{1.0f, 0.74f, 0.26f, 1};

inline constexpr float CardRadius = 40;
inline constexpr float ButtonRadius = 30;
inline constexpr float ButtonHeight = 112;  // large enough for a thumb on a phone
inline constexpr float Margin = 48;         // distance of the corner controls from the edges
inline constexpr float Gap = 28;            // between neighbouring controls
inline constexpr float ChipHeight = 76;     // a pill of the top bar
// How far down from the top the top bar's two rows reach (the level number, then the campaign's
// progress or survival's kills under it).
inline constexpr float TopBarBottom = Margin + 2 * ChipHeight + Gap;

// The vertical place of a card of `height` over the match, from the middle of the canvas: the
// middle, or lower where that would reach into the top bar.
constexpr float CardY(float height) {
    constexpr float Highest = 1080.0f / 2 - TopBarBottom - Gap;
    return Highest - height / 2 < 0 ? Highest - height / 2 : 0;
}

}  // namespace MyGame::UI::HudStyle
