/*
 * Tests the game data manager and the loader that fills it from catalogue files. Some tests use
 * the shared instance, which reads the real content; the one for bad input writes faulty files
 * into the fixture's temporary directory and loads them into a manager of its own. Values,
 * fallbacks and captured log lines are then compared. Weapon entry 0 stands for a random choice
 * and has no prefab, a rule that several checks rely on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/CatalogueLoader.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "tests/game/core/CoreTestFixture.h"

using MyGame::Managers::GameDataManager;
using Mode = GameDataManager::GameModeType;

namespace {

class GameData : public core_test::CoreTest {
  protected:
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before a test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(GameData, FreshStartHasTheDefaultMatchSettingsAndTheCatalogue) {
    // No scene has been loaded, so this call alone has to produce a manager with its catalogue
    // filled.
    GameDataManager* gd = GameDataManager::Instance();
    EXPECT_EQ(gd->GameMode(), Mode::Campaign);
    EXPECT_EQ(gd->Player1SelectedSkin, 0);
    EXPECT_EQ(gd->Player1SelectedWeapon, 0);
    EXPECT_EQ(gd->Player2SelectedSkin, 0);
    EXPECT_EQ(gd->Player2SelectedWeapon, 0);
    EXPECT_EQ(gd->AILevel, 1);
    EXPECT_TRUE(gd->RandomAILevel);
    EXPECT_TRUE(gd->RandomSimpleLevel);
    EXPECT_FALSE(gd->twoPlayers);
    EXPECT_EQ(gd->PlayerDataVersion, 1);

    // The catalogue files of content/catalogue, loaded without a complaint.
    EXPECT_TRUE(logs.empty()) << logs.front();
    // An ASSERT, because entries 0 to 3 are indexed right below and a shorter list would be read
    // out of bounds.
    ASSERT_GE(gd->WeaponsData.Count(), 4);
    EXPECT_TRUE(gd->WeaponsData.Weapons[0].Prefab.empty()) << "entry 0 is the random entry";
    EXPECT_EQ(gd->WeaponsData.Weapons[0].PrefabTemplate(), nullptr);
    EXPECT_EQ(gd->WeaponsData.Weapons[1].Name, "Dagger");
    EXPECT_EQ(gd->WeaponsData.Weapons[2].Name, "Sword");
    EXPECT_EQ(gd->WeaponsData.Weapons[3].Name, "Grenade");
    for (int i = 1; i < gd->WeaponsData.Count(); ++i)
        EXPECT_FALSE(gd->WeaponsData.Weapons[i].Prefab.empty()) << i;
    EXPECT_GE(gd->SkinsData.Count(), 6);
    EXPECT_GE(gd->CampaignLevelsData.Count(), 12);
    EXPECT_GE(gd->LevelsData.Count(), 8);
    EXPECT_FALSE(gd->SurvivalScenePrefab.empty());
    EXPECT_NE(gd->PlayerColor.b, gd->EnemyColor.b);
    // Goes through the scene reference's conversion to a string, while the simple level below is
    // read with SceneName().
    const std::string campaignScene = gd->CampaignLevelScene;
    EXPECT_EQ(campaignScene, MyGame::GameScenes::CampaignLevel);
    EXPECT_EQ(gd->SimpleLevelScene.SceneName(), MyGame::GameScenes::SimpleLevel);
}

TEST_F(GameData, ModeNamesAreTheAnalyticsTexts) {
    const std::pair<Mode, const char*> table[] = {{Mode::Campaign, "Campaign"},
                                                  {Mode::OnePlayer, "OnePlayer"},
                                                  {Mode::TwoPlayers, "TwoPlayers"},
                                                  {Mode::Online, "Online"},
                                                  {Mode::Survival, "Survival"}};
    for (auto [mode, name] : table) EXPECT_STREQ(GameDataManager::GameModeName(mode), name);
    // Pins the number as well: a mode inserted before Survival would shift it and fail here.
    EXPECT_EQ(static_cast<int>(Mode::Survival), 4);
}

TEST_F(GameData, BadCatalogueFilesAreLoggedWithFileAndFieldAndFallBack) {
    // Three faults in valid JSON: a level out of range, a colour that can't be parsed and a scene
    // that isn't in the build.
    Write("settings.json",
          R"({"AILevel": 40, "PlayerColor": "blue", "SimpleLevelScene": {"m_SceneName": "Arena"}})");
    Write("levels.json", "{ not json");
    // skins.json missing
    Write("weapons.json", R"({"WeaponsData": {"Weapons": [
        {"Name": "Random", "Prefab": "Weapon_Sword"},
        {"Name": "Dagger", "Prefab": "Weapon_Dagger", "TwoHands": "yes"}]}})");
    // A local manager keeps the shared instance and its real catalogue out of this test.
    GameDataManager manager;  // constructor defaults: an empty catalogue
    GameDataManager* gd = &manager;

    // False reports that something was wrong, yet loading goes on past each bad file and field, as
    // the values below show.
    EXPECT_FALSE(MyGame::CatalogueLoader::Load(*gd, dir.string()));
    const std::string d = dir.string();
    EXPECT_TRUE(Logged(d + "/weapons.json: field \"WeaponsData.Weapons[1].TwoHands\""));
    EXPECT_TRUE(Logged(d + "/settings.json: field \"PlayerColor\""));
    EXPECT_TRUE(Logged(d + "/levels.json: not valid JSON"));
    EXPECT_TRUE(Logged(d + "/skins.json: cannot open"));
    EXPECT_TRUE(Logged("field \"WeaponsData.Weapons[0].Prefab\""));
    EXPECT_TRUE(Logged("field \"AILevel\""));
    EXPECT_TRUE(Logged("field \"SimpleLevelScene.m_SceneName\": \"Arena\" is not a scene of the build"));
    // A refused scene name leaves the previous one in place.
    EXPECT_EQ(gd->SimpleLevelScene.SceneName(), MyGame::GameScenes::SimpleLevel);
    ASSERT_EQ(gd->WeaponsData.Count(), 2);
    EXPECT_TRUE(gd->WeaponsData.Weapons[0].Prefab.empty()) << "the random entry names no weapon";
    EXPECT_EQ(gd->WeaponsData.Weapons[1].Prefab, "Weapon_Dagger") << "the rest of the entry is read";
    EXPECT_FALSE(gd->WeaponsData.Weapons[1].TwoHands);
    EXPECT_EQ(gd->AILevel, 1);
    // Compared with a newly built manager, so the check holds whatever the default colour is.
    EXPECT_EQ(gd->PlayerColor.b, GameDataManager().PlayerColor.b);

    // No weapons at all: the random entry alone, so index 0 still means something.
    Write("weapons.json", R"({"WeaponsData": {"Weapons": []}})");
    // Drops the two entries of the first load, so the single entry found below must come from this
    // one.
    gd->WeaponsData.Weapons.clear();
    // The result is ignored because the other files in the directory are still faulty.
    MyGame::CatalogueLoader::Load(*gd, dir.string());
    ASSERT_EQ(gd->WeaponsData.Count(), 1);
    EXPECT_TRUE(gd->WeaponsData.Weapons[0].Prefab.empty());
}

TEST_F(GameData, ACopyInASceneDoesNotReloadTheCatalogueOfTheInstance) {
    GameDataManager* gd = GameDataManager::Instance();
    // Weapon 3 and Survival differ from the defaults 0 and Campaign, so a reset of the instance
    // would show.
    gd->Player1SelectedWeapon = 3;
    gd->SetGameMode(Mode::Survival);
    engine::GameObject::Create("copy")->AddComponent<GameDataManager>();
    Frame();
    EXPECT_EQ(GameDataManager::Instance(), gd);
    EXPECT_EQ(gd->Player1SelectedWeapon, 3);
    EXPECT_EQ(gd->GameMode(), Mode::Survival);
}

}  // namespace
