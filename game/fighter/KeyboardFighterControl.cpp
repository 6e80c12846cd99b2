/*
 * Each frame turns held keys, or the first gamepad's left stick when the keys give nothing, into
 * the fighter's two axes, then passes on a Space press.
 */
#include "game/fighter/KeyboardFighterControl.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::KeyboardFighterControl);

namespace MyGame {

using engine::Input;
using engine::Key;

void KeyboardFighterControl::Update() {
    auto* fighter = GetComponent<Stickman>();
    if (!fighter) return;
    float h = 0, v = 0;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) h += 1;
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) h -= 1;
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) v += 1;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) v -= 1;
    // Opposite keys cancel to 0, so holding Left and Right alone still lets the stick through; one
    // key held by itself shuts out both stick axes.
    if (h == 0 && v == 0 && Input::IsGamepadConnected(0)) {
        engine::Vector2 stick = Input::GetGamepadLeftStick(0);
        h = stick.x;
        v = stick.y;
    }
    fighter->hAxis = std::clamp(h, -1.0f, 1.0f);
    fighter->vAxis = std::clamp(v, -1.0f, 1.0f);
    if (Input::GetKeyDown(Key::Space)) fighter->UseSuperHit();
}

}  // namespace MyGame
