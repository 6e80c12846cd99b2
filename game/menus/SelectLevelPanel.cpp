/*
 * Captions a window according to the current game mode. Enabling the component subscribes
 * OnWindowOpen to the window's Opening event and disabling removes it, with openSubscription_
 * holding the id and 0 meaning not subscribed. The mode must therefore be set before the window
 * opens, since it is read just then.
 */
#include "game/menus/SelectLevelPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/CatalogueWords.h"
#include "game/menus/MainMenu.h"

SR_REGISTER_COMPONENT(SelectLevelPanel);

using MyGame::Managers::GameDataManager;
using Mode = GameDataManager::GameModeType;

void SelectLevelPanel::Awake() {
    window = GetComponent<engine::UIWindow>();
}

// The window switches its object on before it raises Opening, so a subscription made here
// is in place for every opening.
void SelectLevelPanel::OnEnable() {
    if (!window) window = GetComponent<engine::UIWindow>();
    if (window && !openSubscription_) {
        // The handler holds a Ref and tests it, so a call after the panel is destroyed does
        // nothing.
        engine::Ref<SelectLevelPanel> self(this);
        openSubscription_ = window->Opening.Subscribe([self] {
            if (self) self->OnWindowOpen();
        });
    }
}

void SelectLevelPanel::OnDisable() {
    if (window && openSubscription_) window->Opening.Unsubscribe(openSubscription_);
    // Cleared so that the next OnEnable subscribes again.
    openSubscription_ = 0;
}

void SelectLevelPanel::OnWindowOpen() {
    auto* menu = ServiceLocator::GetService<MyGame::MainMenu>(true);
    const char* key = nullptr;
    engine::Color color = menu->FastGameColor;
    switch (GameDataManager::Instance()->GameMode()) {
        case Mode::OnePlayer:
            key = "menu_one_player";
            break;
        case Mode::TwoPlayers:
            key = "menu_two_players";
            break;
        case Mode::Online:
            key = "menu_online";
            break;
        case Mode::Survival:
            key = "menu_survival";
            color = menu->SurvivalColor;
            break;
        case Mode::Campaign:
            // Campaign leaves the caption's text and colour as they were.
            return;
    }
    if (!caption) return;
    std::string word = MyGame::UI::CatalogueWords::Word(key);
    // With no word in the catalogue the old text stays, but the colour still changes.
    if (!word.empty()) caption->text = word;
    caption->color = color;
}

void SelectLevelPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, caption);
}
