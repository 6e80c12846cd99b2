/*
 * Holds the catalogue and the match settings for the whole run and translates the assist and mode
 * enums to text, numbers and scales. On Awake the registered instance loads the catalogue files if
 * no list has entries yet. The loader reaches the members through Fields, and template names are
 * resolved only when asked for.
 */
#include "game/core/GameDataManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "game/core/CatalogueLoader.h"
#include "game/core/ContentDirectory.h"

SR_REGISTER_COMPONENT(MyGame::Managers::GameDataManager);

namespace MyGame::Managers {

const char* GameDataManager::AssistName(AssistLevel level) {
    switch (level) {
        case AssistLevel::Light:
            return "light";
        case AssistLevel::Strong:
            return "strong";
        default:
            return "off";
    }
}

// Tries each level's name, then its digit: "strong" and "2" both give Strong. The match is
// case-sensitive, and on failure `level` keeps its old value.
bool GameDataManager::ParseAssist(const std::string& text, AssistLevel& level) {
    for (int i = 0; i < 3; ++i)
        if (text == AssistName(static_cast<AssistLevel>(i)) || text == std::to_string(i)) {
            level = static_cast<AssistLevel>(i);
            return true;
        }
    return false;
}

GameDataManager::AssistLevel GameDataManager::AssistFromInt(int value) {
    return value == 1 ? AssistLevel::Light : value == 2 ? AssistLevel::Strong : AssistLevel::Off;
}

// A hit of 20 costs a human fighter 13 at Light, 7 at Strong and the full 20 at Off.
float GameDataManager::AssistDamageScale(AssistLevel level) {
    return level == AssistLevel::Strong ? 0.35f : level == AssistLevel::Light ? 0.65f : 1.0f;
}

float GameDataManager::AssistReactionScale(AssistLevel level) {
    return level == AssistLevel::Strong ? 2.2f : level == AssistLevel::Light ? 1.5f : 1.0f;
}

const char* GameDataManager::GameModeName(GameModeType mode) {
    switch (mode) {
        case GameModeType::Campaign:
            return "Campaign";
        case GameModeType::OnePlayer:
            return "OnePlayer";
        case GameModeType::TwoPlayers:
            return "TwoPlayers";
        case GameModeType::Online:
            return "Online";
        case GameModeType::Survival:
            return "Survival";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

engine::GameObject* GameDataManager::SurvivalScenePrefabTemplate() const {
    return SurvivalScenePrefab.empty() ? nullptr : engine::Templates::Get(SurvivalScenePrefab);
}

// One filled list is enough, and then Awake reads no file at all, even for the lists that are
// empty.
bool GameDataManager::HasCatalogue() const {
    return LevelsData.Count() > 0 || CampaignLevelsData.Count() > 0 || WeaponsData.Count() > 0 ||
           SkinsData.Count() > 0;
}

void GameDataManager::Awake() {
    // Must come first: it registers this instance, which the test below relies on. A later copy
    // gets past this call too, with its object already marked for destruction, and must not load
    // anything.
    GenericSingletonClass::Awake();
    // The catalogue files are this manager's editor values: an instance that was made in code
    // (or in a scene that set none) still gets the game's catalogue.
    if (IsRegisteredInstance() && !HasCatalogue())
        CatalogueLoader::Load(*this, ContentDirectory::Catalogue());
}

// The names given here are the keys used in the catalogue files, so renaming a member also changes
// the key its data is read from.
void GameDataManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, PlayerDataVersion);
    SR_FIELD(v, Player1SelectedSkin);
    SR_FIELD(v, Player1SelectedWeapon);
    SR_FIELD(v, Player2SelectedSkin);
    SR_FIELD(v, Player2SelectedWeapon);
    SR_FIELD(v, RandomAILevel);
    SR_FIELD(v, RandomSimpleLevel);
    SR_FIELD(v, twoPlayers);
    SR_FIELD(v, AILevel);
    SR_FIELD(v, PlayerColor);
    SR_FIELD(v, EnemyColor);
    SR_FIELD(v, LevelsData);
    SR_FIELD(v, CampaignLevelsData);
    SR_FIELD(v, SurvivalScenePrefab);
    SR_FIELD(v, WeaponsData);
    SR_FIELD(v, SkinsData);
    SR_FIELD(v, CampaignLevelScene);
    SR_FIELD(v, SimpleLevelScene);
    SR_FIELD_NAMED(v, "GameMode", gameMode);
}

}  // namespace MyGame::Managers
