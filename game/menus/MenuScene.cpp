/*
 * Builds the main menu scene in code: camera, canvas, the MainMenu component, its windows and the
 * focus frame. Each window builder lays out its controls, wires their clicks to a panel or to
 * MainMenu, and stores the finished window or panels in MainMenu's fields, through which MainMenu
 * and MenuFocus reach them. Build therefore creates MainMenu before the windows, and switches off
 * the windows other than the main one at the end. Register ties Build to the main menu scene, and
 * RegisterTemplates supplies the button template that both level selectors ask for by name.
 */
#include "game/menus/MenuScene.h"
#include "game/camera/MainCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/SlowMo.h"
#include "game/core/GameScenes.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/SlidingUIPanel.h"
#include "game/hud/TextShadow.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/menus/CampaignLevelSelector.h"
#include "game/menus/LevelButton.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/SelectAILevelPanel.h"
#include "game/menus/SelectLevelPanel.h"
#include "game/menus/SelectPlayersPanel.h"
#include "game/menus/SelectSkinPanel.h"
#include "game/menus/SelectWeaponPanel.h"
#include "game/menus/SettingsWindow.h"
#include "game/menus/SimpleLevelSelector.h"
#include "game/menus/TrainingRoom.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::UIButton;
using engine::UIImage;
using engine::UIShape;
using engine::UIText;
using engine::UIWindow;
using engine::Vector2;
using UI::MenuWidgets;
using W = UI::HudWidgets;
namespace S = UI::HudStyle;

namespace {

// Anchors are fractions of the parent with y pointing up; the positions passed with them are
// offsets from that point, so a negative y under TopCentre goes down.
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 TopCentre{0.5f, 1}, BottomLeft{0, 0}, BottomRight{1, 0}, Left{0, 0.5f};

constexpr Color Sky{0.62f, 0.80f, 0.93f, 1};
// Fills of two mode buttons. The captions of the level windows take their colours from MainMenu's
// fields instead, so a change here does not reach them.
constexpr Color Campaign{0.95f, 0.62f, 0.16f, 1};
constexpr Color Survival{0.86f, 0.28f, 0.30f, 1};

// The handler keeps a Ref and tests it on each click, so a click does nothing once the target is
// gone. Both captures are by value because the subscription outlives this call.
template <class T, class F>
void OnClick(UIButton* button, T* target, F f) {
    Ref<T> ref(target);
    button->onClick.Subscribe([ref, f] {
        if (ref) f(*ref);
    });
}

// Places a rect and puts a label in it. The label helper takes the font size before the key, the
// reverse of the order here.
UIText* Text(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, const std::string& text,
             const std::string& key, float fontSize, bool bold = true, Color color = S::Text) {
    return W::Label(W::Rect("Text", parent, anchor, position, size)->transform(), text, fontSize, key, bold,
                    color);
}

// A big caption with a soft shadow, for window titles.
UIText* Caption(Transform* parent, Vector2 position, const std::string& text, const std::string& key,
                float fontSize, Color color, float width = 1400) {
    // Made before the caption, so it is the earlier sibling and lies beneath it, 6 units right and
    // 6 down. The height follows the font: size 84 gives 117.6.
    engine::RectTransform* shade =
        W::Rect("CaptionShadow", parent, TopCentre, position + Vector2{6, -6}, {width, fontSize * 1.4f});
    auto* shadow = shade->gameObject()->AddComponent<UIText>();
    shadow->fontSize = fontSize;
    shadow->bold = true;
    shadow->color = {0.03f, 0.04f, 0.08f, 0.55f};
    UIText* caption =
        Text(parent, TopCentre, position, {width, fontSize * 1.4f}, text, key, fontSize, true, color);
    // The shadow gets no text of its own here; it is linked to the caption as its source, so a
    // caption changed at run time need not be set twice.
    shade->gameObject()->AddComponent<UI::Elements::TextShadow>()->source = caption;
    return caption;
}

// Makes a window that fills the canvas, either through the modal helper or as a bare fill with a
// UIWindow on it. The Shown handler captures the name by value since it runs long after this
// returns.
UIWindow* FullWindow(const std::string& name, Transform* canvas, bool dim) {
    UIWindow* w = nullptr;
    if (dim) {
        w = W::ModalWindow(name, canvas);
    } else {
        w = W::Fill(name, canvas)->gameObject()->AddComponent<UIWindow>();
        w->hiddenScale = 0.96f;
    }
    // Where the player is, for a bug report (and for the tests that play the menu from outside).
    w->Shown.Subscribe([name] { engine::Log::Info("menu: " + name + " shown"); });
    return w;
}

// ---- main window ---------------------------------------------------------------------------

void BuildMain(Transform* canvas, MainMenu* menu) {
    // Built without the modal backdrop, so the demo fight stays in view beside the band.
    UIWindow* window = FullWindow("MainPanel", canvas, false);
    Transform* t = window->transform();
    // A soft band behind the title and the mode buttons, so they read over any demo.
    W::Image("Band", t, Left, {330, 0}, {660, 1080}, {0.04f, 0.06f, 0.12f, 0.55f});
    // Centred on the band when the canvas is 1920 wide: 960 - 630 = 330, the band's own x.
    Caption(t, {-630, -110}, "Stick Rumble", "menu_title", 84, S::Gold, 620);
    struct Mode {
        const char* name;
        const char* text;
        const char* key;
        Color color;
        int mode;
    };
    // The last number is handed to MainMenu::OnMainMenuButtonClick as the game mode, so it must
    // agree with what that method expects; the order of the rows only sets the order on screen.
    const Mode modes[] = {{"CampaignButton", "Campaign", "menu_campaign", Campaign, 0},
                          {"OnePlayerButton", "1 Player", "menu_one_player", S::Primary, 1},
                          {"TwoPlayersButton", "2 Players", "menu_two_players", S::Primary, 2},
                          {"OnlineButton", "Online", "menu_online", S::Accent, 3},
                          {"SurvivalButton", "Survival", "menu_survival", Survival, 4}};
    // The buttons stack downward from here, each one a button height and a gap below the last.
    float y = 200;
    for (const Mode& m : modes) {
        UIButton* b =
            W::Button(m.name, t, Left, {330, y}, {520, S::ButtonHeight}, m.color, m.text, m.key, 50);
        // Copied out of the table so the handler owns its number; a reference to m would dangle
        // once the table is gone.
        const int mode = m.mode;
        OnClick(b, menu, [mode](MainMenu& mm) { mm.OnMainMenuButtonClick(mode); });
        y -= S::ButtonHeight + S::Gap;
    }
    // The x offset is the margin plus half the 380 width. The training button repeats it with one
    // more width and a gap, so resizing this button means changing both.
    UIButton* settings = W::Button("SettingsButton", t, BottomRight, {-(S::Margin + 190), S::Margin + 56},
                                   {380, S::ButtonHeight}, S::Neutral, "Settings", "menu_settings", 46);
    OnClick(settings, menu, [](MainMenu& mm) { mm.OnSettingsButtonClick(); });
    // Beside it: the training room, to try the weapons on a dummy.
    UIButton* training =
        W::Button("TrainingButton", t, BottomRight, {-(S::Margin + 190 + 380 + S::Gap), S::Margin + 56},
                  {380, S::ButtonHeight}, S::Accent, "Training", "menu_training", 46);
    // Loads the scene directly without going through MainMenu, so there is no target to hold or
    // test.
    training->onClick.Subscribe([] { engine::SceneManager::LoadScene(TrainingRoom::SceneName); });
    menu->mainPanel = window;
}

// ---- players window --------------------------------------------------------------------------

// One side's card: its title, the skin and weapon selectors with their arrows and names.
engine::RectTransform* BuildSide(Transform* parent, const char* name, Vector2 at, const char* title,
                                 const char* titleKey, UI::SelectSkinPanel*& skinPanel,
                                 UI::SelectWeaponPanel*& weaponPanel, MainMenu* menu) {
    constexpr Vector2 Size{780, 640};
    // The holder is what shows and hides: the card's shadow goes with it.
    engine::RectTransform* holder = W::Rect(name, parent, Centre, at, Size);
    // The card carries the visuals and the skin selector, while the holder around it is what the
    // caller gets back and hands to the players panel.
    UIImage* card =
        W::Card("Card", holder->transform(), Centre, {}, Size, {0.10f, 0.12f, 0.18f, 0.88f}, S::CardRadius);
    Transform* c = card->transform();
    Text(c, Centre, {0, 272}, {700, 70}, title, titleKey, 46, true, S::SubText);

    // Skin: the fighter's picture between two arrows, its name under it.
    W::Image("SkinBackdrop", c, Centre, {0, 95}, {300, 270}, {1, 1, 1, 0.06f}, UIShape::RoundedRect, 28);
    // An empty rect exactly over the backdrop, given to the selector as the place for its picture.
    // Move or resize the two together.
    engine::RectTransform* skinRect = W::Rect("SkinRect", c, Centre, {0, 95}, {300, 270});
    auto* skins = card->gameObject()->AddComponent<UI::SelectSkinPanel>();
    skins->skinRect = skinRect;
    skins->skinNameText = Text(c, Centre, {0, -62}, {560, 60}, "", "", 40);
    UIButton* prevSkin = MenuWidgets::Arrow("PreviousSkin", c, {-250, 95}, 96, -1);
    UIButton* nextSkin = MenuWidgets::Arrow("NextSkin", c, {250, 95}, 96, 1);
    // The arrows only step the selector, which owns the current choice and the name label set
    // above.
    OnClick(prevSkin, skins, [](UI::SelectSkinPanel& p) { p.PreviousSkin(); });
    OnClick(nextSkin, skins, [](UI::SelectSkinPanel& p) { p.NextSkin(); });

    // Weapon: its picture between two arrows, its name under it, the unlock offer over both.
    W::Image("WeaponBackdrop", c, Centre, {0, -160}, {420, 130}, {1, 1, 1, 0.06f}, UIShape::RoundedRect, 28);
    engine::RectTransform* weaponRect = W::Rect("WeaponRect", c, Centre, {0, -160}, {420, 130});
    // The weapon selector sits on a rect of its own, apart from the skin selector on the card. It
    // has the card's size and no image.
    auto* weapons =
        W::Rect("WeaponPanel", c, Centre, {}, Size)->gameObject()->AddComponent<UI::SelectWeaponPanel>();
    weapons->weaponRect = weaponRect;
    weapons->weaponNameText = Text(c, Centre, {0, -262}, {560, 56}, "", "", 38);
    UIButton* prevWeapon = MenuWidgets::Arrow("PreviousWeapon", c, {-300, -160}, 96, -1);
    UIButton* nextWeapon = MenuWidgets::Arrow("NextWeapon", c, {300, -160}, 96, 1);
    OnClick(prevWeapon, weapons, [](UI::SelectWeaponPanel& p) { p.PreviousWeapon(); });
    OnClick(nextWeapon, weapons, [](UI::SelectWeaponPanel& p) { p.NextWeapon(); });

    // Between the weapon arrows, so a locked weapon can still be passed over.
    UIImage* offer = W::Image("UnlockWeaponPanel", c, Centre, {0, -205}, {480, 200},
                              {0.05f, 0.06f, 0.10f, 0.78f}, UIShape::RoundedRect, 28);
    // Makes the offer itself catch the pointer instead of letting it through to what lies beneath.
    // The arrows stay free: 96 wide at 300 from the centre they reach in to 252, while the 480
    // wide offer ends at 240.
    offer->raycastTarget = true;
    Text(offer->transform(), Centre, {0, 55}, {450, 50}, "This weapon is locked", "players_unlock_weapon", 30,
         false, S::SubText);
    UIButton* unlock = W::Button("UnlockButton", offer->transform(), Centre, {0, -30}, {400, 96}, S::Accent,
                                 "Unlock", "players_unlock", 42);
    OnClick(unlock, weapons, [](UI::SelectWeaponPanel& p) { p.OnUnlockWeaponClick(); });
    // The selector gets the whole offer, text and button included, so switching this one object
    // covers both.
    weapons->unlockWeaponPanel = offer->gameObject();

    // Handed out through the reference parameters, because the caller has to store each side's
    // selectors in a different MainMenu field.
    skinPanel = skins;
    weaponPanel = weapons;
    (void)menu;
    return holder;
}

void BuildPlayers(Transform* canvas, MainMenu* menu) {
    UIWindow* window = FullWindow("SelectPlayersPanel", canvas, true);
    auto* panel = window->gameObject()->AddComponent<UI::Panels::SelectPlayersPanel>();
    Transform* t = window->transform();
    // A starting text only: several modes share this window, and the panel holds the caption to
    // change it.
    panel->caption = Caption(t, {0, -92}, "Campaign", "", 84, S::Gold);

    UI::SelectSkinPanel *skin1 = nullptr, *skin2 = nullptr;
    UI::SelectWeaponPanel *weapon1 = nullptr, *weapon2 = nullptr;
    // The cards are 780 wide at 480 either side of the centre, so their inner edges lie at 90 and
    // leave exactly the 180 that the VS text takes.
    panel->player1CustomizePanel = BuildSide(t, "Player1CustomizePanel", {-480, 20}, "Player 1",
                                             "players_player_1", skin1, weapon1, menu);
    panel->player2CustomizePanel = BuildSide(t, "Player2CustomizePanel", {480, 20}, "Player 2",
                                             "players_player_2", skin2, weapon2, menu);
    // Only the second side is given a colour here; the first keeps the selector's own default.
    skin2->defaultSkinColor = {0.92f, 0.22f, 0.2f, 1};
    panel->vsText = Text(t, Centre, {0, 40}, {180, 140}, "VS", "players_vs", 100, true, S::Gold);

    // Takes the same spot as the second player's card, so just one of the two should show at a
    // time. The panel holds both in order to switch them.
    UIButton* add = W::Button("AddPlayerButton", t, Centre, {480, 20}, {520, 140}, {1, 1, 1, 0.14f},
                              "Add player", "players_add_player", 48);
    OnClick(add, panel, [](UI::Panels::SelectPlayersPanel& p) { p.AddSecondPlayer(); });
    panel->player2AddButton = add;
    UIButton* remove = W::Button("RemovePlayerButton", t, Centre, {480, -352}, {420, 88}, S::Neutral,
                                 "Remove player", "players_remove_player", 38);
    OnClick(remove, panel, [](UI::Panels::SelectPlayersPanel& p) { p.RemoveSecondPlayer(); });
    panel->player2RemoveButton = remove;

    // The opponents' AI level, under the second side.
    engine::RectTransform* aiHolder = W::Rect("SelectAILevelPanel", t, Centre, {480, -352}, {620, 96});
    UIImage* ai =
        W::Card("Card", aiHolder->transform(), Centre, {}, {620, 96}, {0.10f, 0.12f, 0.18f, 0.88f}, 48);
    Text(ai->transform(), Centre, {-130, 0}, {300, 80}, "AI level", "players_ai_level", 40, true, S::SubText);
    auto* aiPanel = ai->gameObject()->AddComponent<UI::SelectAILevelPanel>();
    aiPanel->aiLevelText = Text(ai->transform(), Centre, {170, 0}, {90, 80}, "1", "", 48);
    UIButton* lower = MenuWidgets::Arrow("PreviousAILevel", ai->transform(), {80, 0}, 76, -1);
    UIButton* higher = MenuWidgets::Arrow("NextAILevel", ai->transform(), {260, 0}, 76, 1);
    OnClick(lower, aiPanel, [](UI::SelectAILevelPanel& p) { p.PreviousLevel(); });
    OnClick(higher, aiPanel, [](UI::SelectAILevelPanel& p) { p.NextLevel(); });
    panel->selectAILevelPanel = aiHolder;

    UIButton* back = W::Button("BackButton", t, BottomLeft, {S::Margin + 170, S::Margin + 56},
                               {340, S::ButtonHeight}, S::Neutral, "Back", "menu_back");
    OnClick(back, menu, [](MainMenu& mm) { mm.ToMenuClick(); });
    // Goes to the players panel and not to MainMenu, unlike Back beside it: what playing means
    // depends on the mode the panel is in.
    UIButton* play = W::Button("PlayButton", t, BottomRight, {-(S::Margin + 190), S::Margin + 56},
                               {380, S::ButtonHeight}, S::Accent, "Play", "menu_play", 54);
    OnClick(play, panel, [](UI::Panels::SelectPlayersPanel& p) { p.OnPlayClick(); });
    panel->playButton = play;

    // The simulated opponent search, over the whole window.
    GameObject* search = W::Fill("SearchForOpponentPanel", t)->gameObject();
    auto* dim = search->AddComponent<UIImage>();
    dim->color = S::Dim;
    UIImage* card = W::Card("Card", search->transform(), Centre, {}, {980, 420}, S::Card, S::CardRadius);
    Text(card->transform(), Centre, {0, 90}, {900, 90}, "Searching for an opponent...", "players_searching",
         52);
    UIButton* cancel = W::Button("CancelSearchButton", card->transform(), Centre, {0, -100},
                                 {360, S::ButtonHeight}, S::Neutral, "Cancel", "players_cancel");
    OnClick(cancel, panel, [](UI::Panels::SelectPlayersPanel& p) { p.CancelSearchOnlineGame(); });
    panel->searchForOpponentPanel = search->GetComponent<engine::RectTransform>();

    // Build reads selectPlayersPanel without a null test, and the selectors are how MainMenu gets
    // at the choices, so each of these must be set before this returns.
    menu->selectPlayersPanel = panel;
    menu->player1SkinPanel = skin1;
    menu->player2SkinPanel = skin2;
    menu->player1WeaponPanel = weapon1;
    menu->player2WeaponPanel = weapon2;
    menu->selectAILevelPanel = aiPanel;
}

// ---- level windows ---------------------------------------------------------------------------

void ScrollArrows(Transform* t, UI::LevelSelector* selector, float y) {
    // Takes the base selector so both level windows can share it. The arrows stand just outside
    // the 1560 wide view, which ends at 780, while a 110 wide arrow at 850 starts at 795. Pass the
    // view's own y to keep them level with it.
    UIButton* left = MenuWidgets::Arrow("ScrollLeft", t, {-850, y}, 110, -1);
    UIButton* right = MenuWidgets::Arrow("ScrollRight", t, {850, y}, 110, 1);
    OnClick(left, selector, [](UI::LevelSelector& s) { s.OnLeftButtonClick(); });
    OnClick(right, selector, [](UI::LevelSelector& s) { s.OnRightButtonClick(); });
}

// Returns to the players window rather than the main one, the same step MenuFocus::Back takes from
// the two level windows.
void BackToPlayers(Transform* t, MainMenu* menu) {
    UIButton* back = W::Button("BackButton", t, BottomLeft, {S::Margin + 170, S::Margin + 56},
                               {340, S::ButtonHeight}, S::Neutral, "Back", "menu_back");
    OnClick(back, menu, [](MainMenu& mm) { mm.ToSelectPlayersClick(); });
}

void BuildCampaignLevels(Transform* canvas, MainMenu* menu) {
    UIWindow* window = FullWindow("CampaignPanel", canvas, true);
    Transform* t = window->transform();
    Caption(t, {0, -92}, "Campaign", "menu_campaign", 84, menu->CampaignColor);
    Text(t, TopCentre, {0, -190}, {1200, 70}, "Select a level", "levels_select", 44, false, S::SubText);
    // Filled in by ScrollView with the rect that scrolls; the layout and the selector go on that
    // rect, not on the view.
    engine::RectTransform* content = nullptr;
    engine::UIScrollView* scroll = MenuWidgets::ScrollView("LevelsView", t, {0, 0}, {1560, 500}, content);
    auto* row = content->gameObject()->AddComponent<engine::HorizontalLayout>();
    row->spacing = 40;
    row->padding.left = row->padding.right = 20;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // The row has to grow with its buttons, since their number is not known here and the scroll
    // view needs the true width to scroll over.
    row->resizeToContent = true;
    auto* selector = content->gameObject()->AddComponent<UI::CampaignLevelSelector>();
    selector->buttonsScrollRect = scroll;
    // A template name, not an object, so RegisterTemplates must have run by the time the selector
    // makes its buttons.
    selector->buttonPrefab = MenuScene::LevelButtonTemplate;
    ScrollArrows(t, selector, 0);
    BackToPlayers(t, menu);
    menu->campaignPanel = window;
}

void BuildSimpleLevels(Transform* canvas, MainMenu* menu) {
    UIWindow* window = FullWindow("SelectLevelPanel", canvas, true);
    Transform* t = window->transform();
    // The local is the component, and its caption field is the text. One window serves more than
    // one mode, so the title set here is just the first one.
    auto* caption = window->gameObject()->AddComponent<SelectLevelPanel>();
    caption->caption = Caption(t, {0, -92}, "1 Player", "", 84, menu->FastGameColor);
    Text(t, TopCentre, {0, -190}, {1200, 70}, "Select a level", "levels_select", 44, false, S::SubText);
    engine::RectTransform* content = nullptr;
    engine::UIScrollView* scroll = MenuWidgets::ScrollView("LevelsView", t, {0, 40}, {1560, 470}, content);
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    // The row count is fixed and the columns grow sideways, which suits the sideways arrows. One
    // row needs 420 plus 10 above and below, 440 of the view's 470; each further row would add
    // 450.
    grid->constraint = engine::GridLayout::Constraint::FixedRowCount;
    grid->constraintCount = UI::SimpleLevelSelector::Rows;
    grid->cellSize = {360, 420};
    grid->spacing = {30, 30};
    grid->padding.left = grid->padding.right = 15;
    grid->padding.top = grid->padding.bottom = 10;
    grid->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* selector = content->gameObject()->AddComponent<UI::SimpleLevelSelector>();
    selector->buttonsScrollRect = scroll;
    selector->buttonPrefab = MenuScene::LevelButtonTemplate;
    ScrollArrows(t, selector, 40);

    UIButton* random = W::Button("RandomLevelButton", t, BottomRight, {-(S::Margin + 290), S::Margin + 56},
                                 {580, S::ButtonHeight}, S::Accent, "Random level", "levels_random", 46);
    // No click handler is wired here: the LevelButton component carries -1 in place of a level's
    // index. Its picture, name and lock fields stay unset, unlike those of the template's buttons.
    random->gameObject()->AddComponent<UI::LevelButton>()->LevelIndex = -1;
    BackToPlayers(t, menu);
    menu->selectLevelPanel = window;
}

// The level button template: the level's picture, its name, and the lock over a locked level.
void BuildLevelButton(GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    // The same size as the grid's cells in the simple level window and as the lock overlay below;
    // change the three together.
    rt->sizeDelta = {360, 420};
    auto* face = root.AddComponent<UIImage>();
    face->color = {0.10f, 0.12f, 0.18f, 0.94f};
    face->shape = UIShape::RoundedRect;
    face->cornerRadius = 30;
    auto* button = root.AddComponent<UIButton>();
    button->highlightedColor = {1.25f, 1.25f, 1.3f, 1};
    button->pressedColor = {0.8f, 0.8f, 0.8f, 1};
    auto* level = root.AddComponent<UI::LevelButton>();
    Transform* t = root.transform();
    W::Image("PictureBackdrop", t, Centre, {0, 55}, {320, 260}, Sky, UIShape::RoundedRect, 20);
    // An empty rect over the backdrop, so the backdrop's colour shows wherever the level's picture
    // leaves it bare.
    level->LevelImage = W::Rect("LevelImage", t, Centre, {0, 55}, {320, 260});
    level->LevelNameText = Text(t, Centre, {0, -148}, {340, 70}, "", "", 32);
    UIImage* lock = W::Image("LockedPanel", t, Centre, {}, {360, 420}, {0.02f, 0.03f, 0.06f, 0.72f},
                             UIShape::RoundedRect, 30);
    // A padlock: the shackle over the body.
    W::Image("Shackle", lock->transform(), Centre, {0, 92}, {96, 110}, S::SubText, UIShape::RoundedRect, 48);
    // Sibling order makes the shape: this dark piece over the shackle leaves a ring 20 thick at
    // the sides and 24 at the top, then the body, reaching up to 85, covers the lower ends.
    W::Image("ShackleHole", lock->transform(), Centre, {0, 80}, {56, 86}, {0.05f, 0.06f, 0.1f, 1},
             UIShape::RoundedRect, 28);
    W::Image("LockBody", lock->transform(), Centre, {0, 30}, {140, 110}, S::Gold, UIShape::RoundedRect, 18);
    Text(lock->transform(), Centre, {0, -70}, {330, 60}, "Locked", "levels_locked", 38, true, S::SubText);
    level->LockedPanel = lock->gameObject();
    // Starts unlocked; the LevelButton holds the overlay and can switch it on for its level.
    lock->gameObject()->SetActive(false);
}

// The keyboard and gamepad focus, drawn as a gold frame over the control in focus.
void BuildFocus(GameObject* canvas, MainMenu* menu) {
    // Placed on the canvas object and not on the frame, because the frame is switched off while
    // hidden and the component has to go on reading input.
    auto* focus = canvas->AddComponent<UI::MenuFocus>();
    focus->menu = menu;
    auto* frame =
        GameObject::Create("FocusFrame", canvas->transform())->AddComponent<engine::RectTransform>();
    constexpr float Bar = 7;
    // Each bar stretches between its two anchors along one edge of the frame. A size of 0 on that
    // axis means exactly the edge's length, so the bars follow every resize by MenuFocus and keep
    // their thickness of 7.
    const struct {
        const char* name;
        Vector2 min, max, size;
    } bars[] = {{"Top", {0, 1}, {1, 1}, {0, Bar}},
                {"Bottom", {0, 0}, {1, 0}, {0, Bar}},
                {"Left", {0, 0}, {0, 1}, {Bar, 0}},
                {"Right", {1, 0}, {1, 1}, {Bar, 0}}};
    for (const auto& b : bars) {
        GameObject* o = GameObject::Create(b.name, frame->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(b.min, b.max);
        rt->sizeDelta = b.size;
        auto* img = o->AddComponent<UIImage>();
        img->color = S::Gold;
        img->shape = UIShape::RoundedRect;
        img->cornerRadius = Bar / 2;
        // The frame is drawn over the focused control, so its bars must let the pointer through to
        // what is under them.
        img->raycastTarget = false;
    }
    // Hidden at first, matching MenuFocus, whose visible_ starts false.
    frame->gameObject()->SetActive(false);
    focus->frame = frame;
}

}  // namespace

const std::vector<std::string>& MenuScene::DemoFights() {
    // Every template named "Demo_...": a new demo is one more data file.
    static std::vector<std::string> names;
    // The list is static and refilled on each call, so a reference kept from an earlier call
    // changes with it; Build takes a copy. Templates registered after the call are not in it.
    names.clear();
    for (const std::string& n : engine::Templates::Names())
        if (n.rfind("Demo_", 0) == 0) names.push_back(n);
    return names;
}

MainMenu* MenuScene::Build(engine::Scene& scene) {
    BuildMainCamera(scene, 9);
    GameObject::CreateIn(scene, "SlowMo")->AddComponent<Utilities::SlowMo>();

    GameObject* root = GameObject::CreateIn(scene, "MenuCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 10;
    Transform* canvas = root->transform();
    // Comes before the windows because their click handlers and colours already need it.
    auto* menu = GameObject::CreateIn(scene, "MainMenu")->AddComponent<MainMenu>();
    menu->demoScenes = DemoFights();

    BuildMain(canvas, menu);
    BuildPlayers(canvas, menu);
    BuildCampaignLevels(canvas, menu);
    BuildSimpleLevels(canvas, menu);
    SettingsWindow::Build(canvas, menu);
    // Comes after the windows, so the frame starts as the last child of the canvas.
    BuildFocus(root, menu);
    // The main window is left out and so remains the one to greet the player. The pointers are
    // used untested: each builder, SettingsWindow::Build included, must have filled its field by
    // now.
    for (UIWindow* w : {menu->selectPlayersPanel->GetComponent<UIWindow>(), menu->campaignPanel.get(),
                        menu->selectLevelPanel.get(), menu->settingsPanel.get()})
        w->SetOn(false, false);
    return menu;
}

// Can be called repeatedly: a template already registered under this name is kept.
void MenuScene::RegisterTemplates() {
    if (!engine::Templates::Find(LevelButtonTemplate))
        engine::Templates::Register(LevelButtonTemplate, BuildLevelButton);
}

// Only the first call adds the builder and returns AddBuilder's answer; later calls return true
// without adding it again.
bool MenuScene::Register() {
    static bool done = false;
    if (done) return true;
    done = true;
    // Wrapped in a lambda to drop the MainMenu pointer that Build returns to direct callers.
    return GameScenes::AddBuilder(GameScenes::MainMenu, [](engine::Scene& scene) { Build(scene); });
}

}  // namespace MyGame
