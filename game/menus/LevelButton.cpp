/*
 * Runs a button that starts a level: a press stores the chosen level in the player data, then
 * loads the scene for the current game mode. Awake connects the press, while Locked and SetPicture
 * set how the button looks. The lock, the mode and LevelIndex are read at the moment of the press,
 * so they may change until then.
 */
#include "game/menus/LevelButton.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/HudWidgets.h"
#include "game/menus/MainMenu.h"

SR_REGISTER_COMPONENT(MyGame::UI::LevelButton);

namespace MyGame::UI {

using Managers::GameDataManager;
using Managers::PlayerDataManager;
using Mode = GameDataManager::GameModeType;

void LevelButton::Awake() {
    button = GetComponent<engine::UIButton>();
    if (button) {
        // The handler holds a Ref and tests it before the call, not a bare this.
        engine::Ref<LevelButton> self(this);
        button->onClick.Subscribe([self] {
            HudWidgets::PlayClick();
            if (self) self->OnButtonClick();
        });
    }
}

// Call after Awake, which finds the button; before that only the flag and the panel change.
void LevelButton::Locked(bool value) {
    locked = value;
    if (button) button->SetInteractable(!locked);
    if (LockedPanel) LockedPanel->SetActive(locked);
}

void LevelButton::SetPicture(const std::string& pictureTemplate) {
    // The old picture goes first, so a repeated call does not stack pictures and an empty name
    // clears the slot.
    if (picture_) engine::Destroy(picture_.get());
    picture_ = nullptr;
    if (!LevelImage || pictureTemplate.empty()) return;
    if (engine::GameObject* tpl = engine::Templates::Get(pictureTemplate)) {
        picture_ = engine::Instantiate(tpl, LevelImage->transform());
        // Drawn under the name and the lock.
        picture_->transform()->SetAsFirstSibling();
    }
}

void LevelButton::OnButtonClick() {
    if (locked) return;  // a press that reached a locked level (keys, tests) does nothing
    GameDataManager* data = GameDataManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (data->GameMode() != Mode::Campaign) {
        // Outside the campaign, -1 stands for a random level.
        if (LevelIndex == -1) {
            data->RandomSimpleLevel = true;
            // With no levels the upper bound is still 1, so the range is never 0 to 0.
            player->CurrentSimpleLevel = engine::Random::Range(0, std::max(1, data->LevelsData.Count()));
        } else {
            data->RandomSimpleLevel = false;
            player->CurrentSimpleLevel = LevelIndex;
        }
        engine::SceneManager::LoadScene(
            ServiceLocator::GetService<MainMenu>(true)->simpleLevelScene.SceneName());
    } else {
        // Stored as it stands: -1 has no special meaning in the campaign.
        player->CurrentCampaignLevel = LevelIndex;
        engine::SceneManager::LoadScene(
            ServiceLocator::GetService<MainMenu>(true)->campaignLevelScene.SceneName());
    }
}

void LevelButton::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, LevelImage);
    SR_FIELD(v, LockedPanel);
    SR_FIELD(v, LevelNameText);
    SR_FIELD(v, LevelIndex);
    SR_FIELD(v, locked);
}

}  // namespace MyGame::UI
