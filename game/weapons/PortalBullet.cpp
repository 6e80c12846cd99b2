#include "game/weapons/PortalBullet.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/weapons/Portal.h"
#include "game/weapons/PortalGun.h"

SR_REGISTER_COMPONENT(MyGame::PortalBullet);

namespace MyGame {

void PortalBullet::OnDestroy() {
    // A gun that is gone (its fighter left with the scene) has no portals to open.
    if (!portalGun || !portalPrefab) return;
    const engine::Vector3 at = transform()->position();
    const engine::GameObject* tpl = portalPrefab.get();
    engine::GameObject* made = engine::Instantiate(tpl, {at.x, at.y, tpl->transform()->localPosition().z},
                                                   tpl->transform()->localRotation());
    Portal* portal = made ? made->GetComponent<Portal>() : nullptr;
    if (!portal) return;
    if (type == PortalType::Blue)
        portalGun->bluePortal = portal;
    else
        portalGun->orangePortal = portal;
    portalGun->LinkPortals();
}

void PortalBullet::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, portalPrefab);
    SR_FIELD_NAMED(v, "portalType", type);  // "type" names the component in data
}

}  // namespace MyGame
