/*
 * Lets one side step through the weapon catalogue, with pictures made once in Awake and switched
 * by index. Step finds the next usable index, and SelectedWeapon then swaps the picture, refreshes
 * the name and the unlock offer, and raises WeaponSelected. The locks live in PlayerDataManager,
 * so the offer is worked out again on each selection. Unlocking ends in the same setter, which
 * makes listeners hear of it as of a normal choice.
 */
#include "game/menus/SelectWeaponPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/fighter/FighterServices.h"
#include "game/menus/CatalogueWords.h"
#include "game/services/AdsManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::SelectWeaponPanel);

namespace MyGame::UI {

using Managers::GameDataManager;
using Managers::PlayerDataManager;

int SelectWeaponPanel::Count() const {
    return GameDataManager::Instance()->WeaponsData.Count();
}

void SelectWeaponPanel::Awake() {
    // Hidden at a fresh start; a choice the menu made before this panel first woke keeps its offer.
    if (unlockWeaponPanel) unlockWeaponPanel->SetActive(SelectedLocked());
    const auto& weapons = GameDataManager::Instance()->WeaponsData.Weapons;
    weaponsImages.clear();
    for (size_t i = 0; i < weapons.size(); ++i) {
        engine::GameObject* picture = nullptr;
        if (engine::GameObject* tpl = weapons[i].PictureTemplate(); tpl && weaponRect)
            picture = engine::Instantiate(tpl, weaponRect->transform());
        if (picture) picture->SetActive(static_cast<int>(i) == selectedWeapon);
        // Null entries are kept so that picture positions match the weapon indices.
        weaponsImages.emplace_back(picture);
    }
}

void SelectWeaponPanel::OnEnable() {
    ShowName();
}

bool SelectWeaponPanel::SelectedLocked() const {
    const auto& locks = PlayerDataManager::Instance()->WeaponsLocked;
    // A weapon beyond the end of the lock list counts as unlocked.
    return static_cast<size_t>(selectedWeapon) < locks.size() && locks[static_cast<size_t>(selectedWeapon)];
}

// Choosing the current weapon again is not skipped: it refreshes the offer and raises the event
// once more, which the unlock callback depends on. An index outside the catalogue changes nothing
// and raises nothing.
void SelectWeaponPanel::SelectedWeapon(int value) {
    if (value < 0 || value >= Count()) return;
    auto picture = [this](int i) -> engine::GameObject* {
        return static_cast<size_t>(i) < weaponsImages.size() ? weaponsImages[static_cast<size_t>(i)].get()
                                                             : nullptr;
    };
    if (auto* old = picture(selectedWeapon)) old->SetActive(false);
    selectedWeapon = value;
    if (auto* now = picture(selectedWeapon)) now->SetActive(true);
    ShowName();
    if (unlockWeaponPanel) unlockWeaponPanel->SetActive(SelectedLocked());
    // Raised last, so listeners that query the panel find the new selection and its lock state
    // already in place.
    WeaponSelected(selectedWeapon);
}

void SelectWeaponPanel::ShowName() {
    const auto& weapons = GameDataManager::Instance()->WeaponsData.Weapons;
    if (weaponNameText && static_cast<size_t>(selectedWeapon) < weapons.size())
        weaponNameText->text =
            CatalogueWords::Word("weapon", weapons[static_cast<size_t>(selectedWeapon)].Name);
}

void SelectWeaponPanel::NextWeapon() {
    Step(+1);
}

void SelectWeaponPanel::PreviousWeapon() {
    Step(-1);
}

void SelectWeaponPanel::Step(int direction) {
    // A weapon whose file is broken keeps its place in the catalogue but is passed over; the
    // random entry (0) always stays.
    const int n = Count();
    int i = selectedWeapon;
    // At most n tries, one full round, so the search ends even if no other weapon is available; it
    // then comes back to entry 0 at the latest. An empty catalogue never enters the loop, which
    // also avoids a remainder by zero.
    for (int tries = 0; tries < n; ++tries) {
        // Adding n before the second remainder keeps the index from going negative: with n = 5,
        // stepping back from 0 gives -1, then 4, and forward from 4 gives 0.
        i = ((i + direction) % n + n) % n;
        if (i == 0 || FighterServices::WeaponAvailable(i)) {
            SelectedWeapon(i);
            return;
        }
    }
}

void SelectWeaponPanel::OnUnlockWeaponClick() {
    engine::Ref<SelectWeaponPanel> self(this);
    // The index is fixed at the click, so the advert unlocks the weapon it was watched for even if
    // the selection changes meanwhile. The callback then selects that weapon again.
    const int index = selectedWeapon;
    Managers::AdsManager::Instance()->ShowRewardedVideo(UnlockPlacement, [self, index] {
        auto& locks = PlayerDataManager::Instance()->WeaponsLocked;
        // The lock is cleared in the player record before the panel is looked at, so the reward
        // counts even if the panel has been destroyed.
        if (static_cast<size_t>(index) < locks.size()) locks[static_cast<size_t>(index)] = false;
        // Written again, so the offer hides and the menu looks at the play button once more.
        if (self) self->SelectedWeapon(index);
    });
}

void SelectWeaponPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, weaponRect);
    SR_FIELD(v, unlockWeaponPanel);
    SR_FIELD(v, weaponNameText);
    SR_FIELD(v, selectedWeapon);
    SR_FIELD(v, weaponsImages);
}

}  // namespace MyGame::UI
