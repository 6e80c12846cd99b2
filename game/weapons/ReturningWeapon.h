#pragma once
// A thrown weapon that comes back: its super hit throws it (passing through things and hurting
// the fighters it flies into, at most once per TimeBetweenHits), halfway through the move it
// turns for home at a fixed speed, and it is caught when it reaches the hand. One still in the
// air when the move ends snaps back into the hand, so a fighter is never left empty-handed.
#include "game/weapons/ThrownWeapon.h"

namespace MyGame {

class ReturningWeapon : public ThrownWeapon {
  public:
    engine::Vector3 startLocalPosition;  // the pose in the hand, taken again at every throw
    float startLocalRotation = 0;
    float distance = 0;  // to the hand while returning
    bool returning = false;

    static constexpr float kReturnSpeed = 30;
    static constexpr float kCatchDistance = 1;

    void SuperHit() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  protected:
    // The body a struck fighter is pushed by.
    virtual engine::Rigidbody2D* PushedBody(Body& part) const = 0;

  private:
    void CallBack() { returning = true; }
    void Catch();
};

}  // namespace MyGame
