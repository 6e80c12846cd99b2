#pragma once
// Opens pairs of linked portals. Each super hit fires a portal shot, blue and orange in turn;
// a new portal replaces the older one of its colour, so there is at most one of each.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/Portal.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class PortalGun : public Weapon {
  public:
    SR_COMPONENT(PortalGun)

    engine::Ref<engine::GameObject> bulletBluePrefab;  // PortalBullet templates
    engine::Ref<engine::GameObject> bulletOrangePrefab;
    engine::Ref<Portal> bluePortal;  // in the scene, or none
    engine::Ref<Portal> orangePortal;
    Gun* gun = nullptr;

    // Links the two portals to each other once both exist.
    void LinkPortals();

    void Awake() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
