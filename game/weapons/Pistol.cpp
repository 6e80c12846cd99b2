/*
 * Update writes one of two rates into the gun every frame, so a change made to gun->speed
 * elsewhere lasts only until the next Update.
 */
#include "game/weapons/Pistol.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/weapons/Gun.h"

SR_REGISTER_COMPONENT(MyGame::Pistol);

namespace MyGame {

void Pistol::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
    if (gun) defaultFireSpeed = gun->speed;
}

void Pistol::Update() {
    Weapon::Update();
    if (gun) gun->speed = superHitActive() ? SuperFireSpeed : defaultFireSpeed;
}

void Pistol::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, SuperFireSpeed);
}

}  // namespace MyGame
