#pragma once
// What the weapons that make things share: a copy of a template put on a layer, one template of
// a list picked at random, a point at random range beside the holder, and a shot launched from
// the weapon along its own up.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace MyGame {

class Weapon;

namespace WeaponSpawn {

// A copy of `original` at `at` (its depth from the template) turned `rotation`, from the pool when
// the template is a pooled shot; with a layer (>= 0) every object of the copy is put on it, so no
// part of it meets its own side.
engine::GameObject* At(const engine::GameObject* original, engine::Vector2 at, float rotation,
                       int layer = -1);

// One of the templates, each as likely; none when the list is empty.
const engine::GameObject* Pick(const std::vector<engine::Ref<engine::GameObject>>& templates);

// The holder's position plus (hAxis, lift) times a distance drawn from [minRange, maxRange].
engine::Vector2 BesideHolder(const Weapon& w, float lift, float minRange, float maxRange);

// A copy of `original` at the weapon's position and rotation, on the weapon's layer, pushed
// with an impulse of forceCoef along its own up. None when there is nothing to launch.
engine::GameObject* Launch(const Weapon& w, const engine::GameObject* original, float forceCoef);

}  // namespace WeaponSpawn
}  // namespace MyGame
