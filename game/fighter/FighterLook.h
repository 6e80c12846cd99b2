#pragma once
// What makes one skin look different: colours, proportions and a head piece. The fighter
// template builder turns one of these into a complete fighter.
#include <string>

#include "engine/core/Math.h"

namespace MyGame {

enum class HeadPiece { None, Headband, Helmet, Bandana, Antenna, Stitches };

struct FighterLook {
    std::string name;  // template name, e.g. "Stickman_Plain"
    engine::Color body = engine::Color::black();
    bool tintable = false;     // skin 0: the match tints it with the side's colour
    bool useBackColor = true;  // far limbs a shade darker
    engine::Color outline{0.06f, 0.06f, 0.08f, 1};
    engine::Color accent{1, 1, 1, 1};  // head piece colour
    HeadPiece headPiece = HeadPiece::None;
    float limbWidth = 0.2f;
    float torsoWidth = 0.3f;
    float headRadius = 0.36f;
    float armLength = 0.7f;   // each of upper arm and forearm
    float legLength = 0.85f;  // each of thigh and shin
    float torsoLength = 1.15f;
    float massScale = 1;
};

}  // namespace MyGame
