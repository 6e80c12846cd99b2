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

    // Help for weak players in a match: the human fighters take softer hits and the AI reacts
    // more slowly. Part of the match's settings (the match start log and a replay record it).
    enum class AssistLevel : int32_t { Off = 0, Light = 1, Strong = 2 };
    static const char* AssistName(AssistLevel level);  // "off", "light", "strong"
    // "off", "light", "strong" or 0..2; false for anything else.
    static bool ParseAssist(const std::string& text, AssistLevel& level);
    // A stored number as a level: anything out of range is Off.
    static AssistLevel AssistFromInt(int value);
    // Share of a hit's damage a human fighter takes, and how much slower the AI reacts.
    static float AssistDamageScale(AssistLevel level);
    static float AssistReactionScale(AssistLevel level);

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
    AssistLevel Assist = AssistLevel::Off;              // the menu copies the player's setting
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
