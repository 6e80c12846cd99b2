/*
 * Keeps a zero-based AI level and shows it one higher; start-up and both step methods go through
 * the clamping setter, so value and text change together.
 */
#include "game/menus/SelectAILevelPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameDataManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::SelectAILevelPanel);

namespace MyGame::UI {

void SelectAILevelPanel::Start() {
    SelectedLevel(Managers::GameDataManager::Instance()->AILevel - 1);
}

void SelectAILevelPanel::SelectedLevel(int value) {
    selectedLevel = std::clamp(value, 0, maxAILevel - 1);
    if (aiLevelText) aiLevelText->text = std::to_string(selectedLevel + 1);
}

void SelectAILevelPanel::NextLevel() {
    // Index 9 (shown as 10) goes to 0, while 8 still steps to 9.
    SelectedLevel(selectedLevel > maxAILevel - 2 ? 0 : selectedLevel + 1);
}

void SelectAILevelPanel::PreviousLevel() {
    SelectedLevel(selectedLevel == 0 ? maxAILevel - 1 : selectedLevel - 1);
}

void SelectAILevelPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, aiLevelText);
    SR_FIELD(v, selectedLevel);
}

}  // namespace MyGame::UI
