/*
 * Fills and opens the result window from the state of the match at that moment: assist level, game
 * mode, level outcome and whether a replay exists. Show does the work, and ShowWord translates
 * first and then calls it. englishResult_ is kept beside the visible text, and Decide sets it
 * alone, without opening anything. Services and widgets are looked up on each call and skipped
 * when absent.
 */
#include "game/hud/GameResultPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/MatchControls.h"
#include "game/hud/UIManager.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::GameResultPanel);

namespace MyGame::UI::Panels {

using Managers::GameDataManager;

void GameResultPanel::Awake() {
    window_ = GetComponent<engine::UIWindow>();
}

engine::UIWindow* GameResultPanel::Window() {
    // Fetches the window again if Awake has not run yet, so Show and Hide do not depend on it.
    if (!window_) window_ = GetComponent<engine::UIWindow>();
    return window_.get();
}

void GameResultPanel::Show(const std::string& resultText) {
    if (auto* ui = ServiceLocator::GetService<Managers::UIManager>(false)) {
        for (const auto& joy : ui->joys)
            if (joy) joy->gameObject()->SetActive(false);
    }
    if (auto* w = Window()) w->SetOn(true);
    if (ResultText) ResultText->text = resultText;
    // Assumes the text is already English; ShowWord replaces this with the real English word
    // afterwards.
    englishResult_ = resultText;
    if (AssistText) {
        // A result won with help says so.
        const auto assist = GameDataManager::Instance()->Assist;
        const auto* words = Managers::LocalizationManager::Instance();
        // With assist off this picks the light key, but the text below tests for Off first and
        // stays empty.
        const char* key =
            assist == GameDataManager::AssistLevel::Strong ? "match_assist_strong" : "match_assist_light";
        const auto word = words ? words->GetWord(key) : std::nullopt;
        AssistText->text = assist == GameDataManager::AssistLevel::Off      ? std::string()
                           : word                                           ? *word
                           : assist == GameDataManager::AssistLevel::Strong ? "Assist: strong"
                                                                            : "Assist: light";
    }

    if (NextLevelButton) {
        bool next = false;
        if (GameDataManager::Instance()->GameMode() == GameDataManager::GameModeType::Campaign) {
            // Only a reached finish leads on; a lost campaign level is played again.
            auto* level = ServiceLocator::GetService<Managers::LevelManager>(false);
            // Without a level manager nothing counts as failed, so a campaign match still offers
            // the next level.
            next = !(level && level->Failed());
        }
        NextLevelButton->gameObject()->SetActive(next);
    }
    if (WatchReplayButton) {
        const MatchControls* logic = MatchLogic();
        // With no match logic the button is hidden too.
        WatchReplayButton->gameObject()->SetActive(logic && logic->CanWatchReplay());
    }
}

void GameResultPanel::ShowWord(const std::string& key, const std::string& english) {
    const auto* words = Managers::LocalizationManager::Instance();
    const auto word = words ? words->GetWord(key) : std::nullopt;
    const auto englishWord = words ? words->GetWord("EN", key) : std::nullopt;
    // Show stores the translated text in englishResult_, so the English word has to be written
    // after this call, not before.
    Show(word ? *word : english);
    englishResult_ = englishWord ? *englishWord : english;
}

void GameResultPanel::Decide(const std::string& key, const std::string& english) {
    const auto* words = Managers::LocalizationManager::Instance();
    const auto englishWord = words ? words->GetWord("EN", key) : std::nullopt;
    // A later Show or ShowWord overwrites this value, so both calls should be given the same
    // result.
    englishResult_ = englishWord ? *englishWord : english;
}

void GameResultPanel::Hide() {
    if (auto* w = Window()) w->SetOn(false);
}

void GameResultPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, ResultText);
    SR_FIELD(v, AssistText);
    SR_FIELD(v, ToMenuButton);
    SR_FIELD(v, RestartButton);
    SR_FIELD(v, NextLevelButton);
    SR_FIELD(v, WatchReplayButton);
}

}  // namespace MyGame::UI::Panels
