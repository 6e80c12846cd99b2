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
            const int rows = levels.Count() / Columns + 1;
            const float height = static_cast<float>(rows) * (layout->cellSize.y + layout->spacing.y) +
                                 layout->padding.top + layout->padding.bottom;
            rt->SetSize({rt->size().x, height});
        }
    }
    CreateButtons(levels, nullptr);
}

void SimpleLevelSelector::Fields(engine::FieldVisitor& v) {
    LevelSelector::Fields(v);
    SR_FIELD(v, layout);
}

}  // namespace MyGame::UI
