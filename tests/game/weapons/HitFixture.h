#pragma once
// A held weapon, the fighter it strikes and a bystander, and one-frame touches of their parts.
#include "game/weapons/WeaponRig.h"

namespace weapons_test {

using MyGame::Weapon;

// What one touch of a body part did, read right after the frame it happened in.
struct Touch {
    float damage = 0;
    float fighterSpeed = 0;  // struck fighter's main body
    float partSpeed = 0;     // struck part
    float recoilSpeed = 0;   // the weapon itself
    bool sound = false;
};

class HitFixture : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        holder = MakeFighter("Player", {-6, 0}, 0);
        target = MakeFighter("Enemy", {6, 0});
        bystander = MakeFighter("Enemy", {6, 8});
        weapon = MakeHeldWeapon(holder, {0, 0});
        Arm();
    }

    // Lays the part on the blade for one frame, then takes it far away again.
    Touch TouchWith(RigFighter& f) {
        for (Rigidbody2D* b : {holder.main, holder.hand, weapon->rbody, f.main}) Still(b);
        weapon->audioSource->Stop();
        const float health = f.stickman->CurrentHealth();
        Place(f.part(), BladePoint(weapon));
        Frames(1);
        Touch t;
        t.damage = health - f.stickman->CurrentHealth();
        t.fighterSpeed = f.main->velocity().magnitude();
        t.partSpeed = f.part()->velocity().magnitude();
        t.recoilSpeed = weapon->rbody->velocity().magnitude();
        t.sound = weapon->audioSource->isPlaying();
        Place(f.part(), kFar);
        return t;
    }
    // Touches again `gap` frames after the previous touch.
    Touch TouchAfter(int gap, RigFighter& f) {
        Frames(gap - 1);
        return TouchWith(f);
    }

    RigFighter holder, target, bystander;
    Weapon* weapon = nullptr;
};

}  // namespace weapons_test
