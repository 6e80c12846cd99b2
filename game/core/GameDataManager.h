#pragma once
// The catalogue (levels, skins, weapons, survival arena) and the match settings the menus write
// before a match scene loads. Persistent; the settings live in memory only.
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameScenes.h"
#include "game/core/GenericSingletonClass.h"
#include "game/core/LevelsData.h"
#include "game/core/SceneField.h"
#include "game/core/SkinsData.h"
#include "game/core/WeaponsData.h"

namespace MyGame::Managers {

class GameDataManager : public GenericSingletonClass<GameDataManager> {
  public:
    SR_COMPONENT(GameDataManager)

    enum class GameModeType : int32_t {
        Campaign = 0,
        OnePlayer = 1,
        TwoPlayers = 2,
        Online = 3,
        Survival = 4
    };
    // The enumerator's name; analytics reports it as text.
    static const char* GameModeName(GameModeType mode);

    // A stored player record with a lower DataVersion is replaced by a new game.
    int PlayerDataVersion = 1;
    int Player1SelectedSkin = 0;
    int Player1SelectedWeapon = 0;  // 0: the random entry
    int Player2SelectedSkin = 0;    // also every AI opponent the match creates
    int Player2SelectedWeapon = 0;
    bool RandomAILevel = true;
    bool RandomSimpleLevel = true;
    bool twoPlayers = false;
    int AILevel = 1;                                    // 1..10
    engine::Color PlayerColor{0.16f, 0.45f, 0.95f, 1};  // tint of player 1 in skin 0
    engine::Color EnemyColor{0.92f, 0.22f, 0.2f, 1};    // tint of player 2 in skin 0 and of every AI
    MyGame::LevelsData LevelsData;                      // the simple levels
    MyGame::LevelsData CampaignLevelsData;              // in play order
    std::string SurvivalScenePrefab;                    // template name of the survival arena
    MyGame::WeaponsData WeaponsData;
    MyGame::SkinsData SkinsData;
    // The two match scenes the menu loads by name; Survival and Online use the simple one.
    SceneField CampaignLevelScene{GameScenes::CampaignLevel};
    SceneField SimpleLevelScene{GameScenes::SimpleLevel};

    GameModeType GameMode() const { return gameMode; }
    void SetGameMode(GameModeType mode) { gameMode = mode; }

    engine::GameObject* SurvivalScenePrefabTemplate() const;
    bool HasCatalogue() const;

    void Awake() override;

    void Fields(engine::FieldVisitor& v) override;

  private:
    GameModeType gameMode = GameModeType::Campaign;
};

}  // namespace MyGame::Managers
