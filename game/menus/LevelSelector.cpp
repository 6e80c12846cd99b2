/*
 * Builds a row of level buttons from a template and scrolls it with two arrows. A derived selector
 * calls CreateButtons with its level list; each arrow handler then reads the scrollbar, works out
 * a target from the number of buttons and lets ScrollTo glide there. The scrollbar holds the real
 * position, and scrollValue keeps where the last press began.
 */
#include "game/menus/LevelSelector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/menus/CatalogueWords.h"

namespace MyGame::UI {

void LevelSelector::CreateButtons(const LevelsData& levels, const std::vector<bool>* locks) {
    buttons.clear();
    // Without the template the list stays empty.
    engine::GameObject* tpl = engine::Templates::Get(buttonPrefab);
    if (!tpl) return;
    for (int i = 0; i < levels.Count(); ++i) {
        const LevelData& level = levels.Levels[static_cast<size_t>(i)];
        engine::GameObject* o = engine::Instantiate(tpl, transform());
        o->transform()->setLocalScale({1, 1, 1});
        auto* button = o->GetComponent<LevelButton>();
        if (!button) continue;
        button->LevelIndex = i;
        if (button->LevelNameText) {
            // The catalogue name until the word table gives one, and again at each language change.
            button->LevelNameText->text = level.name;
            button->LevelNameText->gameObject()->AddComponent<LocaleString>(
                CatalogueWords::KeyFor("level", level.name));
        }
        button->SetPicture(level.picture);
        // A lock list shorter than the level list leaves the extra levels unlocked; with no list
        // the button's own lock state is not touched.
        if (locks) button->Locked(static_cast<size_t>(i) < locks->size() && (*locks)[static_cast<size_t>(i)]);
        buttons.emplace_back(button);
    }
}

engine::UIScrollbar* LevelSelector::Scrollbar() const {
    return buttonsScrollRect ? buttonsScrollRect->horizontalScrollbar.get() : nullptr;
}

void LevelSelector::OnLeftButtonClick() {
    engine::UIScrollbar* bar = Scrollbar();
    if (!bar) return;
    scrollValue = std::clamp(bar->value(), 0.0f, 1.0f);
    // With scrollCoef 3.5 and 10 buttons a press moves the bar by 0.35. The max avoids dividing by
    // zero in an empty row.
    ScrollTo(scrollValue - scrollCoef / static_cast<float>(std::max<size_t>(1, buttons.size())));
}

void LevelSelector::OnRightButtonClick() {
    engine::UIScrollbar* bar = Scrollbar();
    if (!bar) return;
    scrollValue = std::clamp(bar->value(), 0.0f, 1.0f);
    ScrollTo(scrollValue + scrollCoef / static_cast<float>(std::max<size_t>(1, buttons.size())));
}

// The bar must exist; both callers test it first.
void LevelSelector::ScrollTo(float target) {
    engine::UIScrollbar* bar = Scrollbar();
    engine::GameObject* owner = bar->gameObject();
    // A press during a scroll replaces it and goes on from where the bar is now.
    engine::Tween::Cancel(owner);
    engine::Ref<engine::UIScrollbar> ref(bar);
    // The bar clamps what it is given to 0..1; menus scroll even while the game stands still.
    engine::Tween::Value(owner, std::clamp(bar->value(), 0.0f, 1.0f), target, 0.2f,
                         [ref](float v) {
                             // The bar may be destroyed before the tween ends, hence the Ref.
                             if (ref) ref->SetValue(v);
                         })
        .WithEase(engine::Ease::CubicOut)
        .IgnoreTimeScale();
}

void LevelSelector::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, buttonsScrollRect);
    SR_FIELD(v, scrollCoef);
    SR_FIELD(v, buttonPrefab);
    SR_FIELD(v, buttons);
    SR_FIELD(v, scrollValue);
}

}  // namespace MyGame::UI
