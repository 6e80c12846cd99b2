/*
 * Starts the level list by widening its own rectangle to fit the columns the grid will need, then
 * asks the base class to create the buttons.
 */
#include "game/menus/SimpleLevelSelector.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameDataManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::SimpleLevelSelector);

namespace MyGame::UI {

void SimpleLevelSelector::Start() {
    layout = GetComponent<engine::GridLayout>();
    const LevelsData& levels = Managers::GameDataManager::Instance()->LevelsData;
    if (layout) {
        if (auto* rt = GetComponent<engine::RectTransform>()) {
            // Rounds up, so a part-filled column still counts; with one row, 12 levels give 12
            // columns.
            const int columns = (levels.Count() + Rows - 1) / Rows;
            const float width = static_cast<float>(columns) * (layout->cellSize.x + layout->spacing.x) +
                                layout->padding.left + layout->padding.right;
            // Only the width changes; the height is kept as laid out.
            rt->SetSize({width, rt->size().y});
        }
    }
    CreateButtons(levels, nullptr);
}

void SimpleLevelSelector::Fields(engine::FieldVisitor& v) {
    LevelSelector::Fields(v);
    SR_FIELD(v, layout);
}

}  // namespace MyGame::UI
