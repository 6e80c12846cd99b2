/*
 * Records the hand pose once, after the base start, for BackInHand to restore later.
 */
#include "game/weapons/PutBackWeapon.h"

namespace MyGame {

void PutBackWeapon::Start() {
    ThrownWeapon::Start();
    const WeaponMoves::HandPose pose = WeaponMoves::PoseInHand(*this);
    startPosition = pose.localPosition;
    startRotation = pose.localRotation;
}

}  // namespace MyGame
