#pragma once
// The portal gun's shot. Where it ends (its template removes it on impact) it opens a portal of
// its colour, which replaces the gun's portal of that colour and links with the other one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/PortalGun.h"
#include "game/weapons/PortalType.h"

namespace MyGame {

class PortalBullet : public engine::Component {
  public:
    SR_COMPONENT(PortalBullet)

    engine::Ref<engine::GameObject> portalPrefab;  // a Portal template
    PortalType type = PortalType::Blue;
    engine::Ref<PortalGun> portalGun;  // the gun that fired it

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
