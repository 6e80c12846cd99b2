#pragma once
// Whether the texts on screen fit their rectangles, measured with the real font of a window's
// backend at the size each is drawn (larger with large text, smaller where it shrinks to fit).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace sr::test {

struct TextFit {
    int measured = 0;  // texts measured
    int grown = 0;     // of those, drawn larger than their size

    // Every shown text that does not fit its rectangle, as "holder: \"text\" WxH in WxH".
    std::vector<std::string> Overflowing(engine::RenderBackend& backend) {
        std::vector<std::string> bad;
        for (engine::UIText* t : engine::FindObjectsOfType<engine::UIText>()) {
            if (t->text.empty() || t->color.a <= 0) continue;
            auto* rt = t->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            const engine::Rect screen = rt->screenRect();
            const engine::Rect local = rt->rect();
            if (local.width <= 0) continue;
            const float ppu = screen.width / local.width;
            const float px = t->DrawnPixelSize(backend, ppu, local.width, local.height);
            ++measured;
            if (px > t->fontSize * ppu * 1.05f) ++grown;
            const engine::Vector2 size = backend.MeasureText(t->text, px, t->bold);
            // The text's box inside the rectangle, one pixel of slack for rounding.
            if (size.x > screen.width + 1 || size.y > screen.height + 1)
                bad.push_back(t->gameObject()->transform()->parent()->gameObject()->name() + ": \"" +
                              t->text + "\" " + std::to_string(int(size.x)) + "x" +
                              std::to_string(int(size.y)) + " in " + std::to_string(int(screen.width)) + "x" +
                              std::to_string(int(screen.height)));
        }
        return bad;
    }
    // Button labels drawn smaller than `share` of their size: a word too long for its button
    // shrinks until it fits, and a label much smaller than its neighbours' reads as a fault.
    std::vector<std::string> ShrunkButtonLabels(engine::RenderBackend& backend, float share) {
        std::vector<std::string> bad;
        for (engine::UIText* t : engine::FindObjectsOfType<engine::UIText>()) {
            if (t->text.empty() || t->color.a <= 0) continue;
            auto* rt = t->GetComponent<engine::RectTransform>();
            engine::Transform* parent = t->gameObject()->transform()->parent();
            if (!rt || !parent || !parent->gameObject()->GetComponent<engine::UIButton>()) continue;
            const engine::Rect screen = rt->screenRect();
            const engine::Rect local = rt->rect();
            if (local.width <= 0) continue;
            const float ppu = screen.width / local.width;
            const float px = t->DrawnPixelSize(backend, ppu, local.width, local.height);
            if (px < share * t->fontSize * ppu)
                bad.push_back(parent->gameObject()->name() + ": \"" + t->text + "\" drawn at " +
                              std::to_string(int(px / ppu)) + " of " + std::to_string(int(t->fontSize)));
        }
        return bad;
    }
};

}  // namespace sr::test
