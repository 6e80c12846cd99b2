/*
 * Fits one window to the game mode on each opening, then routes the play click by that same mode.
 * OnWindowOpen first hides the optional parts and clears twoPlayers, then shows what the mode
 * needs; the add and remove buttons change the flag afterwards. Play hands over to the MainMenu
 * service, at once for most modes and through a delayed call for Online, whose id is kept so the
 * wait can be detected or cancelled. GameDataManager holds the mode and the twoPlayers flag, so
 * the mode must be set before the window opens.
 */
#include "game/menus/SelectPlayersPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/core/GameDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/CatalogueWords.h"
#include "game/menus/MainMenu.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::SelectPlayersPanel);

namespace MyGame::UI::Panels {

using Managers::GameDataManager;
using Mode = GameDataManager::GameModeType;

namespace {
MainMenu* Menu() {
    return ServiceLocator::GetService<MainMenu>(true);
}
}  // namespace

void SelectPlayersPanel::SetShown(engine::Component* c, bool shown) {
    // Unassigned references are skipped, so a window may leave out parts it has no use for.
    if (c) c->gameObject()->SetActive(shown);
}

// The window switches its object on before it raises Opening, so subscribing when enabled
// catches every opening.
void SelectPlayersPanel::OnEnable() {
    engine::UIWindow* w = Window();
    if (w && !openSubscription_) {
        // The Ref is tested when the event fires, so a handler that outlives the panel does
        // nothing.
        engine::Ref<SelectPlayersPanel> self(this);
        openSubscription_ = w->Opening.Subscribe([self] {
            if (self) self->OnWindowOpen();
        });
    }
}

void SelectPlayersPanel::OnDisable() {
    if (engine::UIWindow* w = window(); w && openSubscription_) w->Opening.Unsubscribe(openSubscription_);
    openSubscription_ = 0;
}

void SelectPlayersPanel::OnWindowOpen() {
    GameDataManager* data = GameDataManager::Instance();
    MainMenu* menu = Menu();
    // Everything optional is hidden before the switch, because the same window serves all modes
    // and would otherwise keep parts from its last opening. Resetting twoPlayers likewise drops a
    // second person who was added last time.
    SetShown(player2RemoveButton.get(), false);
    SetShown(player2CustomizePanel.get(), false);
    SetShown(selectAILevelPanel.get(), false);
    SetShown(searchForOpponentPanel.get(), false);
    data->twoPlayers = false;

    const char* key = "menu_campaign";
    engine::Color color = menu->FastGameColor;
    // vs and add are applied after the switch in every mode, so a case that sets neither, such as
    // Online, hides both the versus text and the add button.
    bool vs = false, add = false;
    switch (data->GameMode()) {
        case Mode::Campaign:
            key = "menu_campaign";
            color = menu->CampaignColor;
            add = true;
            break;
        case Mode::OnePlayer:
            key = "menu_one_player";
            vs = true;
            // The second side is shown here for the AI opponent, so twoPlayers stays false;
            // TwoPlayers shows the same side but sets the flag and leaves the AI level hidden.
            SetShown(player2CustomizePanel.get(), true);
            SetShown(selectAILevelPanel.get(), true);
            break;
        case Mode::TwoPlayers:
            key = "menu_two_players";
            vs = true;
            SetShown(player2CustomizePanel.get(), true);
            data->twoPlayers = true;
            break;
        case Mode::Online:
            key = "menu_online";
            break;
        case Mode::Survival:
            key = "menu_survival";
            color = menu->SurvivalColor;
            add = true;
            break;
    }
    if (caption) {
        std::string word = CatalogueWords::Word(key);
        // A missing word keeps the previous caption text; the mode's colour is applied either way.
        if (!word.empty()) caption->text = word;
        caption->color = color;
    }
    SetShown(vsText.get(), vs);
    SetShown(player2AddButton.get(), add);
}

// The add button is offered in Campaign and Survival alone. The panel, the two buttons and the
// twoPlayers flag change together here, and RemoveSecondPlayer undoes all four.
void SelectPlayersPanel::AddSecondPlayer() {
    SetShown(player2CustomizePanel.get(), true);
    SetShown(player2RemoveButton.get(), true);
    SetShown(player2AddButton.get(), false);
    GameDataManager::Instance()->twoPlayers = true;
}

void SelectPlayersPanel::RemoveSecondPlayer() {
    SetShown(player2CustomizePanel.get(), false);
    SetShown(player2RemoveButton.get(), false);
    SetShown(player2AddButton.get(), true);
    GameDataManager::Instance()->twoPlayers = false;
}

void SelectPlayersPanel::OnPlayClick() {
    MainMenu* menu = Menu();
    switch (GameDataManager::Instance()->GameMode()) {
        case Mode::Campaign:
            menu->SelectCampaignLevel();
            break;
        case Mode::OnePlayer:
        case Mode::TwoPlayers:
            menu->SelectSimpleLevel();
            break;
        case Mode::Online: {
            if (searching()) return;  // one search at a time
            SetShown(searchForOpponentPanel.get(), true);
            // The upper bound is left out, so the wait is 3, 4 or 5 whole seconds.
            const float delay = static_cast<float>(engine::Random::Range(3, 6));
            engine::Ref<MainMenu> target(menu);
            // The id is what searching() and CancelSearchOnlineGame work with. The menu is held
            // through a Ref because it may be gone by the time the delay ends.
            searchOnlineGameCallID = engine::Tween::DelayedCall(gameObject(), delay, [target] {
                                         if (target) target->StartOnlineGame();
                                     }).id();
            break;
        }
        case Mode::Survival:
            menu->StartSurvivalGame();
            break;
    }
}

bool SelectPlayersPanel::searching() const {
    // The id is not cleared when the delay runs out, so a nonzero id alone does not prove a
    // running search; the tween system is asked as well.
    return searchOnlineGameCallID != 0 && engine::Tween::IsTweening(searchOnlineGameCallID);
}

void SelectPlayersPanel::CancelSearchOnlineGame() {
    // Cancelling the delayed call keeps StartOnlineGame from running after the player has backed
    // out; zeroing the id then lets the next play click begin a new search.
    engine::Tween::Cancel(searchOnlineGameCallID);
    searchOnlineGameCallID = 0;
    SetShown(searchForOpponentPanel.get(), false);
}

void SelectPlayersPanel::SetPlayButton(bool visible) {
    SetShown(playButton.get(), visible);
}

void SelectPlayersPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, caption);
    SR_FIELD(v, vsText);
    SR_FIELD(v, player1CustomizePanel);
    SR_FIELD(v, player2CustomizePanel);
    SR_FIELD(v, selectAILevelPanel);
    SR_FIELD(v, searchForOpponentPanel);
    SR_FIELD(v, player2AddButton);
    SR_FIELD(v, player2RemoveButton);
    SR_FIELD(v, playButton);
    SR_FIELD(v, searchOnlineGameCallID);
}

}  // namespace MyGame::UI::Panels
