#pragma once
// One side's weapon selector: a picture of every catalogue weapon (the random entry first), only
// the selected one shown, with its name; a locked weapon shows the offer to unlock it by
// watching a rewarded advert. Every selection is announced through WeaponSelected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class SelectWeaponPanel : public engine::Component {
  public:
    SR_COMPONENT(SelectWeaponPanel)

    static constexpr const char* UnlockPlacement = "unlock_weapon";

    engine::Ref<engine::RectTransform> weaponRect;
    engine::Ref<engine::GameObject> unlockWeaponPanel;
    engine::Ref<engine::UIText> weaponNameText;
    engine::Event<int> WeaponSelected;
    std::vector<engine::Ref<engine::GameObject>> weaponsImages;

    int SelectedWeapon() const { return selectedWeapon; }
    void SelectedWeapon(int value);
    void NextWeapon();
    void PreviousWeapon();
    void OnUnlockWeaponClick();
    // True when the selected weapon is locked in the player record.
    bool SelectedLocked() const;

    // The pictures are made at creation, so the menu can show the stored choice before the
    // first frame whatever the order in which the menu's components start.
    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    int Count() const;
    void ShowName();
    void Step(int direction);
    int selectedWeapon = 0;
};

}  // namespace MyGame::UI
