/*
 * Keeps one picture per catalogue skin and switches between them by index. Awake creates the
 * pictures with just the selected one active; later changes go through SelectedSkin, which swaps
 * the active picture and refreshes the name. The next and previous methods only work out a wrapped
 * index and pass it on. A selection made before Awake is kept, since the setter copes with an
 * empty picture list.
 */
#include "game/menus/SelectSkinPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/UIGraphic.h"
#include "game/core/GameDataManager.h"
#include "game/menus/CatalogueWords.h"

SR_REGISTER_COMPONENT(MyGame::UI::SelectSkinPanel);

namespace MyGame::UI {

using Managers::GameDataManager;

int SelectSkinPanel::Count() const {
    return GameDataManager::Instance()->SkinsData.Count();
}

void SelectSkinPanel::Awake() {
    const auto& skins = GameDataManager::Instance()->SkinsData.Skins;
    skinsImages.clear();
    for (size_t i = 0; i < skins.size(); ++i) {
        engine::GameObject* picture = nullptr;
        if (engine::GameObject* tpl = skins[i].PictureTemplate(); tpl && skinRect)
            picture = engine::Instantiate(tpl, skinRect->transform());
        if (picture) picture->SetActive(static_cast<int>(i) == selectedSkin);
        // An entry is added even when no picture could be made, so that positions in skinsImages
        // match the catalogue indices.
        skinsImages.emplace_back(picture);
    }
    // Inactive objects are searched too, because picture 0 is switched off whenever another skin
    // is selected.
    if (!skinsImages.empty() && skinsImages[0])
        if (auto* g = skinsImages[0]->GetComponentInChildren<engine::UIGraphic>(true))
            g->color = defaultSkinColor;
}

void SelectSkinPanel::OnEnable() {
    ShowName();  // in the language of the moment
}

void SelectSkinPanel::SelectedSkin(int value) {
    // An index outside the catalogue is ignored and the current selection stays.
    if (value < 0 || value >= Count()) return;
    // The old picture is hidden while selectedSkin still holds the old index. The cast also turns
    // a negative index into a huge one, so a single comparison covers both ends.
    if (static_cast<size_t>(selectedSkin) < skinsImages.size() &&
        skinsImages[static_cast<size_t>(selectedSkin)])
        skinsImages[static_cast<size_t>(selectedSkin)]->SetActive(false);
    selectedSkin = value;
    if (static_cast<size_t>(selectedSkin) < skinsImages.size() &&
        skinsImages[static_cast<size_t>(selectedSkin)])
        skinsImages[static_cast<size_t>(selectedSkin)]->SetActive(true);
    ShowName();
}

void SelectSkinPanel::ShowName() {
    const auto& skins = GameDataManager::Instance()->SkinsData.Skins;
    if (skinNameText && static_cast<size_t>(selectedSkin) < skins.size())
        skinNameText->text = CatalogueWords::Word("skin", skins[static_cast<size_t>(selectedSkin)].Name);
}

void SelectSkinPanel::NextSkin() {
    const int n = Count();
    // With 5 skins, 4 goes on to 0. An empty catalogue does nothing.
    if (n > 0) SelectedSkin(selectedSkin + 1 >= n ? 0 : selectedSkin + 1);
}

void SelectSkinPanel::PreviousSkin() {
    const int n = Count();
    if (n > 0) SelectedSkin(selectedSkin <= 0 ? n - 1 : selectedSkin - 1);
}

void SelectSkinPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, defaultSkinColor);
    SR_FIELD(v, skinRect);
    SR_FIELD(v, skinNameText);
    SR_FIELD(v, selectedSkin);
    SR_FIELD(v, skinsImages);
}

}  // namespace MyGame::UI
