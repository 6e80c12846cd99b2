#pragma once
// A strip of ammunition icons: regular rounds, then gold rounds, each a copy of its template
// under the panel (a layout on the panel lines them up). RemoveAmmo takes the last one off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AmmoPanel : public engine::Component {
  public:
    SR_COMPONENT(AmmoPanel)

    engine::Ref<engine::GameObject> regularAmmoTemplate;
    engine::Ref<engine::GameObject> goldAmmoTemplate;

    void SetAmmoCount(int regularAmmo, int goldAmmo);
    // Removes the icon added last. With no icon left it does nothing: the panel itself stays.
    void RemoveAmmo();
    // Icons on the panel that are not already on their way out.
    int IconCount() const;

    void Fields(engine::FieldVisitor& v) override;

  private:
    void Add(const engine::GameObject* icon, int count);
};
