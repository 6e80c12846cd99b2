/*
 * Checks that the interface takes its words from the scene's word table. The test writes a
 * two-word Russian table, has a LocalizationManager read it, then looks at the count-down's last
 * text and at two buttons of the result window, one with a word in the table and one without.
 */
#include <fstream>

#include "HudFixture.h"
#include "engine/ui/UIText.h"
#include "game/hud/Counter.h"
#include "game/localisation_audio/LocalizationManager.h"

using namespace hud_test;
using MyGame::Managers::LocalizationManager;

namespace {

using LocalisedTexts = HudTest;

TEST_F(LocalisedTexts, WordsComeFromTheTableAndTheCountDownEndsOnItsWord) {
    const auto table = dir / "words.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager reads it.
    std::ofstream(table) << R"(<Data>
        <RU Key="match_fight" Word="В БОЙ!"/>
        <RU Key="match_restart" Word="Заново"/>
    </Data>)";
    Enter(Mode::OnePlayer);
    {
        // Set up as the scene's word table is, before anything wakes.
        engine::Engine::ActivationBatch batch;
        auto* words = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        words->languageFile = table.string();
    }
    // The language is set before the scene's first frame, so the count-down runs in Russian from
    // its start.
    LocalizationManager::Instance()->SetLang("RU");
    Frame();
    auto* counter = Named<MyGame::UI::Counter>("Counter");
    Frames(3 * 60 + 5);
    EXPECT_EQ(counter->textField->text, "В БОЙ!");

    // A window's texts take their words when it is first shown.
    ui->ResultPanel->Show("You Win");
    Frame();
    auto* restart = Named<engine::UIButton>("RestartButton");
    EXPECT_EQ(restart->GetComponentInChildren<engine::UIText>(true)->text, "Заново");
    auto* menu = Named<engine::UIButton>("MenuButton");
    EXPECT_EQ(menu->GetComponentInChildren<engine::UIText>(true)->text, "Menu") << "no word: the text stays";
}

}  // namespace
