#include "game/hud/AmmoPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"

SR_REGISTER_COMPONENT(::AmmoPanel);

void AmmoPanel::Add(const engine::GameObject* icon, int count) {
    if (!icon) return;
    for (int i = 0; i < count; ++i) engine::Instantiate(icon, transform());
}

void AmmoPanel::SetAmmoCount(int regularAmmo, int goldAmmo) {
    Add(regularAmmoTemplate.get(), regularAmmo);
    Add(goldAmmoTemplate.get(), goldAmmo);
}

void AmmoPanel::RemoveAmmo() {
    // Destruction waits for the end of the frame, so an icon already asked to go is skipped:
    // two removals in one frame take two icons. The icon is taken whole, with its own children.
    const auto& icons = transform()->children();
    for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
        engine::GameObject* icon = (*it)->gameObject();
        if (icon->isDestroyPending()) continue;
        engine::Destroy(icon);
        return;
    }
}

int AmmoPanel::IconCount() const {
    int n = 0;
    for (const engine::Transform* t : transform()->children()) n += !t->gameObject()->isDestroyPending();
    return n;
}

void AmmoPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, regularAmmoTemplate);
    SR_FIELD(v, goldAmmoTemplate);
}
