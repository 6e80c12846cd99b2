/*
 * Switches the gun between its own rate and the super-hit rate on every update. The gun's rate is
 * read once in Awake, so later outside changes to its speed are overwritten.
 */
#include "game/weapons/Bow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/weapons/Gun.h"

SR_REGISTER_COMPONENT(MyGame::Bow);

namespace MyGame {

void Bow::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
    if (gun) defaultFireSpeed = gun->speed;
}

void Bow::Update() {
    Weapon::Update();
    if (gun) gun->speed = superHitActive() ? SuperFireSpeed : defaultFireSpeed;
}

void Bow::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, SuperFireSpeed);
}

}  // namespace MyGame
