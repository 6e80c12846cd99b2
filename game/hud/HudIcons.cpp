#include "game/hud/HudIcons.h"

#include "engine/core/GameObject.h"
#include "game/hud/HudWidgets.h"

namespace MyGame::UI {

using engine::Color;
using engine::UIShape;
using engine::Vector2;

namespace {
constexpr float Sqrt2 = 1.41421356f;

engine::UIImage* Part(engine::Transform* parent, Vector2 centre, Vector2 size, float degrees, Color color,
                      UIShape shape = UIShape::Rect, float radius = 0) {
    engine::UIImage* img =
        HudWidgets::Image("Part", parent, {0.5f, 0.5f}, centre, size, color, shape, radius);
    img->transform()->setLocalRotation(degrees);
    return img;
}

Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
}  // namespace

HudIcons::Parts HudIcons::Heart(engine::Transform* parent, float s, Color color) {
    // A square standing on a corner with a circle on each of its upper edges.
    const float a = 0.527f * s;
    const float cy = -0.038f * s;
    const float off = a / (2 * Sqrt2);
    return {Part(parent, {0, cy}, {a, a}, 45, color),
            Part(parent, {-off, cy + off}, {a, a}, 0, color, UIShape::Circle),
            Part(parent, {off, cy + off}, {a, a}, 0, color, UIShape::Circle)};
}

HudIcons::Parts HudIcons::Shield(engine::Transform* parent, float s, Color color) {
    // A rounded top block over a square standing on its corner (the point).
    Parts outer{Part(parent, {0, 0.14f * s}, {0.72f * s, 0.5f * s}, 0, color, UIShape::RoundedRect, 0.1f * s),
                Part(parent, {0, -0.06f * s}, {0.509f * s, 0.509f * s}, 45, color)};
    const Color inner = Lighter(color, 0.45f);
    Part(parent, {0, 0.15f * s}, {0.36f * s, 0.3f * s}, 0, inner, UIShape::RoundedRect, 0.06f * s);
    Part(parent, {0, 0.03f * s}, {0.255f * s, 0.255f * s}, 45, inner);
    return outer;
}

HudIcons::Parts HudIcons::Arrows(engine::Transform* parent, float s, Color color) {
    Parts parts;
    const float xs[3] = {-0.28f * s, 0, 0.28f * s};
    const float drop[3] = {0.04f * s, -0.05f * s, 0.04f * s};  // the middle one leads
    for (int i = 0; i < 3; ++i) {
        const float x = xs[i], y = drop[i];
        parts.push_back(Part(parent, {x, y + 0.06f * s}, {0.07f * s, 0.58f * s}, 0, color,
                             UIShape::RoundedRect, 0.035f * s));
        parts.push_back(Part(parent, {x, y - 0.24f * s}, {0.19f * s, 0.19f * s}, 45, color));
        // Fletching: two short vanes turned outwards at the tail.
        parts.push_back(Part(parent, {x - 0.045f * s, y + 0.33f * s}, {0.05f * s, 0.16f * s}, -30, color,
                             UIShape::RoundedRect, 0.02f * s));
        parts.push_back(Part(parent, {x + 0.045f * s, y + 0.33f * s}, {0.05f * s, 0.16f * s}, 30, color,
                             UIShape::RoundedRect, 0.02f * s));
    }
    return parts;
}

HudIcons::Parts HudIcons::Star(engine::Transform* parent, Vector2 c, float s, Color color) {
    // A five-pointed star: a round core and five diamonds, each squeezed from a turned square so
    // that its outer edges lie on the star's edges (tip radius R, inner corners at 0.382 R). A
    // diamond reaches from its tip through the two inner corners beside it, which puts its widest
    // point 0.307 R out and its far corner just inside the opposite inner corner.
    const float R = 0.5f * s;
    Parts parts{Part(parent, c, {0.764f * R, 0.764f * R}, 0, color, UIShape::Circle)};
    const float diamondHeight = 1.386f * R, diamondWidth = 0.446f * R;
    const float side = diamondHeight / Sqrt2;
    for (int k = 0; k < 5; ++k) {
        engine::RectTransform* spoke = HudWidgets::Rect("Spoke", parent, {0.5f, 0.5f}, c, {s, s});
        spoke->transform()->setLocalRotation(72.0f * k);
        engine::RectTransform* squeeze =
            HudWidgets::Rect("Squeeze", spoke->transform(), {0.5f, 0.5f}, {0, 0.307f * R}, {s, s});
        squeeze->transform()->setLocalScale({diamondWidth / diamondHeight, 1, 1});
        parts.push_back(Part(squeeze->transform(), {}, {side, side}, 45, color));
    }
    return parts;
}

HudIcons::Parts HudIcons::Pause(engine::Transform* parent, float s, Color color) {
    return {Part(parent, {-0.16f * s, 0}, {0.2f * s, 0.6f * s}, 0, color, UIShape::RoundedRect, 0.07f * s),
            Part(parent, {0.16f * s, 0}, {0.2f * s, 0.6f * s}, 0, color, UIShape::RoundedRect, 0.07f * s)};
}

}  // namespace MyGame::UI
