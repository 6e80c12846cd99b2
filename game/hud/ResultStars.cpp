/*
 * Lights the result stars from the level's completion event. Awake dims them, hides the row in a
 * two-player match and then subscribes, and each completion passes its count to SetStars. Without
 * a level manager the stars stay dim until SetStars is called directly.
 */
#include "game/hud/ResultStars.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"

SR_REGISTER_COMPONENT(MyGame::UI::Elements::ResultStars);

namespace MyGame::UI::Elements {

void ResultStars::Awake() {
    SetStars(0);
    if (row) {
        const auto mode = Managers::GameDataManager::Instance()->GameMode();
        row->SetActive(mode != Managers::GameDataManager::GameModeType::TwoPlayers);
    }
    if (auto* level = ServiceLocator::GetService<Managers::LevelManager>(false))
        completed_ = level->LevelCompleted.SubscribeScoped([this](int count) { SetStars(count); });
}

// A count of 2 lights indexes 0 and 1; a negative count is taken as 0, and one above the number of
// stars lights them all.
void ResultStars::SetStars(int count) {
    shown_ = count < 0 ? 0 : count;
    for (size_t k = 0; k < stars.size(); ++k)
        for (const auto& part : stars[k])
            if (part) part->color = static_cast<int>(k) < shown_ ? litColor : dimColor;
}

void ResultStars::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, stars);
    SR_FIELD(v, row);
    SR_FIELD(v, litColor);
    SR_FIELD(v, dimColor);
}

}  // namespace MyGame::UI::Elements
