/*
 * Builds the match canvas in code: helpers each create one part, wire its buttons and store what
 * later steps need on the UIManager. MatchHud::Build runs them in an order that matters, since the
 * device prompt takes the count-down object, and the focus setup and the switching off read panels
 * back from the UIManager. Button handlers capture either nothing or values and a Ref that is
 * tested at each press. Windows are switched off before their Shown and Hidden handlers are bound.
 * Register hands Build to the match scenes.
 */
#include "game/hud/MatchHud.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "game/core/ContentDirectory.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Joystick.h"
#include "game/common/PanelFocus.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/BoostersPanel.h"
#include "game/hud/ConfirmBoosterPanel.h"
#include "game/hud/Counter.h"
#include "game/hud/CounterPanel.h"
#include "game/hud/DevicePrompt.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/HudIcons.h"
#include "game/hud/HudStyle.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/KillsCounterPanel.h"
#include "game/hud/LevelNumberPanel.h"
#include "game/hud/LocaleCounterMessage.h"
#include "game/hud/MatchControls.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressBarView.h"
#include "game/hud/RateGamePanel.h"
#include "game/hud/ResultStars.h"
#include "game/hud/TextShadow.h"
#include "game/hud/UIManager.h"

namespace MyGame::UI {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::UIButton;
using engine::UIImage;
using engine::UIShape;
using engine::UIWindow;
using engine::Vector2;
using Managers::LevelManager;
using Managers::UIManager;
namespace S = HudStyle;
using W = HudWidgets;

namespace {

// Anchors are fractions of the parent with y running upwards, so an offset from a top anchor is
// negative going down and one from a right anchor is negative going left.
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 TopLeft{0, 1}, TopCentre{0.5f, 1}, TopRight{1, 1};
constexpr Vector2 BottomLeft{0, 0}, BottomRight{1, 0};

// Looked up at each press instead of being captured when the canvas is built. Callers use the
// result without a null test, unlike that of MatchLogic, which asks the locator with false and may
// return null.
LevelManager* Level() {
    return ServiceLocator::GetService<LevelManager>(true);
}

// The handler stays subscribed to the button, so it must not capture a raw panel pointer: handlers
// here take a Ref and test it, or look their target up when pressed.
void OnClick(UIButton* button, std::function<void()> fn) {
    button->onClick.Subscribe(std::move(fn));
}

// Builds a fixed pad with a knob on it. The position is the centre of the pad: Build puts it
// Margin + 190 from both edges, and with a radius of 170 the pad starts 20 beyond the margin.
engine::Joystick* BuildJoystick(Transform* canvas, const char* name, Vector2 anchor, Vector2 position,
                                engine::JoystickKeys keys) {
    constexpr float Pad = 340, Knob = 150;
    UIImage* pad = W::Image(name, canvas, anchor, position, {Pad, Pad}, {1, 1, 1, 0.10f}, UIShape::Circle);
    // The pad is the one image here made a raycast target, so a touch anywhere on it reaches the
    // Joystick on the same object, not just a touch on the knob.
    pad->raycastTarget = true;
    W::Image("Rim", pad->transform(), Centre, {}, {Pad - 36, Pad - 36}, {0, 0, 0, 0.10f}, UIShape::Circle);
    UIImage* knob =
        W::Image("Handle", pad->transform(), Centre, {}, {Knob, Knob}, {1, 1, 1, 0.42f}, UIShape::Circle);
    // The cap is a child of the knob, not of the pad, so it travels with the knob when the stick
    // moves it.
    W::Image("Cap", knob->transform(), Centre, {}, {Knob - 44, Knob - 44}, {1, 1, 1, 0.55f}, UIShape::Circle);
    auto* stick = pad->gameObject()->AddComponent<engine::Joystick>();
    stick->handle = knob->GetComponent<engine::RectTransform>();
    stick->keys = keys;
    return stick;
}

// A round chip button with an icon (pause, boosters).
UIButton* IconButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, float size,
                     Color face) {
    UIImage* img = W::Image(name, parent, anchor, position, {size, size}, face, UIShape::Circle);
    // Presses arrive through this image, which must stay a raycast target; the icon is added later
    // by the caller as a child.
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->highlightedColor = {1.1f, 1.1f, 1.1f, 1};
    b->pressedColor = {0.75f, 0.75f, 0.75f, 1};
    return b;
}

// A pill of the top bar holding one line of text.
engine::UIText* Chip(UIWindow* window, float fontSize) {
    // The background takes its size from the window, so the window must have its final size before
    // Chip is called. It is made before the label so that the text lies over it.
    W::Image("Chip", window->transform(), Centre, {},
             window->GetComponent<engine::RectTransform>()->sizeDelta, S::Chip, UIShape::RoundedRect, 40);
    return W::Label(window->transform(), "", fontSize);
}

// Elements are placed by their centres, so half the size is added to the margin: the 120 wide
// pause button sits at Margin + 60 and its edges land exactly on the margin.
void BuildTopBar(Transform* canvas, UIManager* ui) {
    UIButton* pause =
        IconButton("PauseButton", canvas, TopLeft, {S::Margin + 60, -(S::Margin + 60)}, 120, S::Chip);
    HudIcons::Pause(pause->transform(), 120, S::Text);
    OnClick(pause, [] { Level()->Pause(); });
    ui->PauseButton = pause;

    UIWindow* number = W::PlainWindow("LevelNumberPanel", canvas, TopCentre,
                                      {0, -(S::Margin + S::ChipHeight / 2)}, {300, S::ChipHeight});
    auto* numberPanel = number->gameObject()->AddComponent<Panels::LevelNumberPanel>();
    numberPanel->LevelNumberText = Chip(number, 40);

    // The bottom edge of this window lies on TopBarBottom. The campaign progress window takes the
    // same strip at the same height, so showing both at once would overlap them.
    UIWindow* kills = W::PlainWindow("KillsCounterPanel", canvas, TopCentre,
                                     {0, -(S::TopBarBottom - S::ChipHeight / 2)}, {340, S::ChipHeight});
    auto* killsPanel = kills->gameObject()->AddComponent<Panels::KillsCounterPanel>();
    killsPanel->CounterText = Chip(kills, 40);
    killsPanel->CounterText->color = S::Gold;
    killsPanel->SetCounterValue(0);
    ui->KillsCounterPanel = killsPanel;
}

// Draws the track, the fill and the percent label as separate parts, then gives them to a
// ProgressBarView that is paired with a ProgressBar on the same object.
void BuildProgress(Transform* canvas, UIManager* ui) {
    constexpr float Width = 820, Height = S::ChipHeight, Track = 560;
    UIWindow* window = W::PlainWindow("LevelProgressPanel", canvas, TopCentre,
                                      {0, -(S::TopBarBottom - Height / 2)}, {Width, Height});
    Transform* t = window->transform();
    W::Image("Chip", t, Centre, {}, {Width, Height}, S::Chip, UIShape::RoundedRect, Height / 2);
    // The track starts 40 in from the left edge of the chip: -410 + 40 + 280 gives a centre of
    // -90, so it runs from -370 to 190. The flag and the percent box share what is left, up to
    // 410.
    const float trackX = -Width / 2 + 40 + Track / 2;
    W::Image("Track", t, Centre, {trackX, 0}, {Track, 22}, {1, 1, 1, 0.14f}, UIShape::RoundedRect, 11);
    // The fill has the same centre, size and corner radius as the track and is revealed through
    // fillAmount, so a change to one rectangle must be made to the other.
    UIImage* fill =
        W::Image("Fill", t, Centre, {trackX, 0}, {Track, 22}, S::Accent, UIShape::RoundedRect, 11);
    fill->fillAmount = 0;
    // The finish flag at the end of the track.
    const float flagX = trackX + Track / 2 + 34;
    W::Image("Pole", t, Centre, {flagX - 12, 0}, {6, 46}, S::Text, UIShape::RoundedRect, 3);
    W::Image("Flag", t, Centre, {flagX + 4, 11}, {30, 22}, S::Gold, UIShape::RoundedRect, 4);
    // Centred at 330 and 130 wide, the box runs from 265 to 395, clear of the flag, whose right
    // edge is at 243.
    engine::RectTransform* labelBox = W::Rect("Percent", t, Centre, {Width / 2 - 80, 0}, {130, Height});
    engine::UIText* label = W::Label(labelBox->transform(), "0%", 36);

    GameObject* barObject = W::Rect("LevelProgressBar", t, Centre, {trackX, 0}, {Track, 22})->gameObject();
    auto* bar = barObject->AddComponent<Elements::ProgressBar>();
    auto* view = barObject->AddComponent<Elements::ProgressBarView>();
    view->bar = bar;
    view->fill = fill;
    view->label = label;
    ui->LevelProgressPanel = window;
}

// Places the three booster buttons in one pill at the top right. The index of a button is what the
// panel receives, so the order of the table below is part of the contract with BoostersPanel.
void BuildBoosters(Transform* canvas, UIManager* ui) {
    constexpr float Button = 128, Pad = 20;
    // Three buttons, the two gaps between them and padding at both ends. Another booster needs
    // this sum, the array size and the loop bound changed together.
    constexpr float Width = 3 * Button + 2 * S::Gap + 2 * Pad, Height = Button + 2 * Pad;
    // Pad is taken off the vertical offset so that the buttons, not the pill around them, line up
    // with the top margin: 84 - 20 is 64, half a button, and the pill reaches 20 above it.
    UIWindow* window =
        W::PlainWindow("BoostersPanel", canvas, TopRight,
                       {-(S::Margin + Width / 2), -(S::Margin + Height / 2 - Pad)}, {Width, Height});
    auto* panel = window->gameObject()->AddComponent<Panels::BoostersPanel>();
    W::Image("Chip", window->transform(), Centre, {}, {Width, Height}, S::Chip, UIShape::RoundedRect,
             Height / 2);
    struct Booster {
        const char* name;
        Color color;
        HudIcons::Parts (*icon)(Transform*, float, Color);
    };
    const Booster boosters[3] = {{"HealthBooster", S::Heart, &HudIcons::Heart},
                                 {"ShieldBooster", S::ShieldBlue, &HudIcons::Shield},
                                 {"ArrowsBooster", S::Arrow, &HudIcons::Arrows}};
    Ref<Panels::BoostersPanel> target(panel);
    for (int i = 0; i < 3; ++i) {
        // The first centre is half a button in from the padding. With the width above this gives
        // -(128 + Gap), 0 and 128 + Gap, so the middle button is exactly centred.
        const float x = -Width / 2 + Pad + Button / 2 + i * (Button + S::Gap);
        UIButton* b =
            IconButton(boosters[i].name, window->transform(), Centre, {x, 0}, Button, {1, 1, 1, 0.10f});
        boosters[i].icon(b->transform(), Button * 0.7f, boosters[i].color);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        OnClick(b, [target, i] {
            if (target) target->OnBoosterButtonClick(i);
        });
    }
    ui->BoostersPanel = window;
}

// Builds the large count in the middle of the screen and returns its root object, which the device
// prompt keeps and Build may switch off. The window fills the canvas and has no card.
GameObject* BuildCountDown(Transform* canvas) {
    GameObject* o = W::Fill("CounterPanel", canvas)->gameObject();
    o->AddComponent<UIWindow>();
    auto* panel = o->AddComponent<Panels::CounterPanel>();
    // The shadow is made before the real text so that it lies behind it, and its box is shifted 8
    // right and 10 down (y 50 against 60). Both boxes have the same size, so both texts shrink
    // under the same limits.
    engine::RectTransform* shade = W::Rect("CounterShadow", o->transform(), Centre, {8, 50}, {1200, 360});
    auto* shadow = shade->gameObject()->AddComponent<engine::UIText>();
    engine::RectTransform* box = W::Rect("Counter", o->transform(), Centre, {0, 60}, {1200, 360});
    auto* text = box->gameObject()->AddComponent<engine::UIText>();
    // Both texts get the same size and weight here; a difference between them would make the
    // shadow stop matching the letters.
    for (engine::UIText* t : {shadow, text}) {
        t->fontSize = 240;
        t->bold = true;
        t->shrinkToFit = true;  // the last word, in large text and at its largest, stays whole
    }
    text->color = S::Gold;
    shadow->color = {0.05f, 0.06f, 0.1f, 0.45f};
    shade->gameObject()->AddComponent<Elements::TextShadow>()->source = text;
    auto* counter = box->gameObject()->AddComponent<Counter>();
    counter->minScale = {0.7f, 0.7f, 1};
    counter->maxScale = {1.15f, 1.15f, 1};
    // This is the fallback: LocaleCounterMessage overwrites it only when the word table has a word
    // for match_fight.
    counter->endMessage = "FIGHT!";
    auto* word = box->gameObject()->AddComponent<LocaleCounterMessage>();
    word->counter = counter;
    word->key = "match_fight";
    panel->counter = counter;
    Ref<Panels::CounterPanel> target(panel);
    // The counter knows nothing of the panel; these two subscriptions are what carry its start and
    // end to it.
    counter->OnStart.Subscribe([target] {
        if (target) target->OnCountStart();
    });
    counter->OnEnd.Subscribe([target] {
        if (target) target->OnCountEnd();
    });
    return o;
}

// The device prompt: a title, a row per player, a hint and the button that goes on. With a join
// to come, the count-down is held back until the prompt closes.
void BuildDevicePrompt(Transform* canvas, UIManager* ui, GameObject* countDown) {
    UIWindow* window = W::ModalWindow("DevicePrompt", canvas);
    auto* prompt = window->gameObject()->AddComponent<Panels::DevicePrompt>();
    UIImage* card =
        W::Card("Card", window->transform(), Centre, {0, S::CardY(640)}, {1240, 640}, S::Card, S::CardRadius);
    Transform* c = card->transform();
    prompt->title = W::Label(W::Rect("Title", c, Centre, {0, 215}, {1160, 110})->transform(), "", 64);
    prompt->title->shrinkToFit = true;
    // The rows sit 110 apart, at y 85 and -25, and are 90 high, which leaves 20 between them. Row
    // 0 belongs to player 1.
    for (int i = 0; i < 2; ++i) {
        engine::UIText* row = W::Label(
            W::Rect(i == 0 ? "Player1Row" : "Player2Row", c, Centre, {0, 85.0f - 110.0f * i}, {1100, 90})
                ->transform(),
            "", 48, {}, false);
        row->shrinkToFit = true;
        prompt->rows[static_cast<size_t>(i)] = row;
    }
    prompt->hint = W::Label(W::Rect("Hint", c, Centre, {0, -135}, {1100, 70})->transform(), "", 36, {}, false,
                            S::SubText);
    prompt->hint->shrinkToFit = true;
    UIButton* go = W::Button("GoOnButton", c, Centre, {0, -240}, {420, S::ButtonHeight}, S::Primary, "Start",
                             "join_start");
    // The label is kept as well as the button, so the prompt can change the words on it without
    // searching for them.
    prompt->goOnButton = go;
    prompt->goOnText = go->GetComponentInChildren<engine::UIText>();
    Ref<Panels::DevicePrompt> ref(prompt);
    OnClick(go, [ref] {
        if (ref) ref->GoOn();
    });
    // The prompt holds the count-down's root object, so the count-down has to be built before the
    // prompt.
    prompt->countDown = countDown;
    ui->DevicePrompt = prompt;
}

// Builds the result card, whose contents hang from its top and bottom edges, so the two card
// heights need no separate layouts.
void BuildResult(Transform* canvas, UIManager* ui) {
    UIWindow* window = W::ModalWindow("ResultPanel", canvas);
    auto* panel = window->gameObject()->AddComponent<Panels::GameResultPanel>();
    // Two people get no stars: their card closes up where the row would be.
    const bool withStars = Managers::GameDataManager::Instance()->GameMode() !=
                           Managers::GameDataManager::GameModeType::TwoPlayers;
    // The mode is read once, when the canvas is built, so the height of the card is fixed for the
    // life of the scene.
    const float height = withStars ? 620 : 440;
    const float cardY = S::CardY(height);
    UIImage* card =
        W::Card("Card", window->transform(), Centre, {0, cardY}, {980, height}, S::Card, S::CardRadius);
    Transform* c = card->transform();

    // From the top: the result line; from the bottom: the buttons, the assist level over them.
    const float top = height / 2, bottom = -height / 2;
    // The title starts 45 below the top edge, and 70 is half its height: y is 195 on the 620 card
    // and 105 on the 440 one.
    engine::RectTransform* title = W::Rect("Title", c, Centre, {0, top - 45 - 70}, {900, 140});
    panel->ResultText = W::Label(title->transform(), "", 96);
    // Stacked up from the bottom edge: 50 of margin, the buttons, a gap of 18, then 28 for half of
    // this line's own height.
    panel->AssistText = W::Label(
        W::Rect("Assist", c, Centre, {0, bottom + 50 + S::ButtonHeight + 18 + 28}, {900, 56})->transform(),
        "", 34, {}, false, S::SubText);
    panel->AssistText->shrinkToFit = true;

    // The component sits on the canvas object and only points at the row, so it does not go
    // inactive when the row is switched off. The row is built for two players too.
    auto* stars = canvas->gameObject()->AddComponent<Elements::ResultStars>();
    engine::RectTransform* starRow = W::Rect("Stars", c, Centre, {}, {600, 240});
    stars->row = starRow->gameObject();
    // The middle star is larger and 18 higher than its neighbours. The order is left to right,
    // which is also the order of the stars list.
    const struct { float x, y, size; } places[3] = {{-200, 0, 160}, {0, 18, 200}, {200, 0, 160}};
    for (const auto& p : places) {
        HudIcons::Parts parts = HudIcons::Star(starRow->transform(), {p.x, p.y}, p.size, stars->dimColor);
        stars->stars.emplace_back(parts.begin(), parts.end());
    }

    // The whole row is the card's width less its margins; the longest word gets the widest button.
    engine::RectTransform* row =
        W::Rect("Buttons", c, Centre, {0, bottom + 50 + S::ButtonHeight / 2}, {920, S::ButtonHeight});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayout>();
    layout->spacing = S::Gap;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    Transform* r = row->transform();
    // The three widths add up to 864, which leaves 56 of the row's 920 for the two gaps. The
    // layout does the placing, so the positions passed to the buttons are zero.
    panel->ToMenuButton =
        W::Button("MenuButton", r, Centre, {}, {220, S::ButtonHeight}, S::Neutral, "Menu", "match_menu");
    panel->RestartButton = W::Button("RestartButton", r, Centre, {}, {250, S::ButtonHeight}, S::Primary,
                                     "Restart", "match_restart");
    panel->NextLevelButton = W::Button("NextLevelButton", r, Centre, {}, {394, S::ButtonHeight}, S::Accent,
                                       "Next level", "match_next_level", 42);
    // Under the card: the match again, as it was played.
    panel->WatchReplayButton = W::Button("WatchReplayButton", window->transform(), Centre,
                                         {0, cardY + bottom - S::Gap - S::ButtonHeight / 2},
                                         {520, S::ButtonHeight}, S::Accent, "Watch replay", "replay_watch");
    // The match is looked up at the press and may be null, in which case the button does nothing.
    OnClick(panel->WatchReplayButton, [] {
        if (auto* logic = MatchLogic()) logic->WatchReplay();
    });
    // Restart and next level go through the UIManager, while the menu button calls the
    // LevelManager directly.
    Ref<UIManager> manager(ui);
    OnClick(panel->ToMenuButton, [] { Level()->ToMenu(); });
    OnClick(panel->RestartButton, [manager] {
        if (manager) manager->OnRestartButtonClick();
    });
    OnClick(panel->NextLevelButton, [manager] {
        if (manager) manager->OnNextLevelButtonClick();
    });
    ui->ResultPanel = panel;
}

void BuildPause(Transform* canvas, UIManager* ui) {
    UIWindow* window = W::ModalWindow("PausePanel", canvas);
    // Step is the distance from one button's centre to the next, so the three stand at 74, 74 -
    // Step and 74 - 2 * Step with one Gap between them.
    constexpr float Height = 640, Step = S::ButtonHeight + S::Gap;
    UIImage* card = W::Card("Card", window->transform(), Centre, {0, S::CardY(Height)}, {680, Height},
                            S::Card, S::CardRadius);
    Transform* c = card->transform();
    W::Label(W::Rect("Title", c, Centre, {0, 210}, {600, 120})->transform(), "Paused", 80, "match_paused");
    constexpr Vector2 Size{520, S::ButtonHeight};
    constexpr float First = 74;
    UIButton* resume =
        W::Button("ResumeButton", c, Centre, {0, First}, Size, S::Accent, "Resume", "match_resume");
    UIButton* restart = W::Button("PauseRestartButton", c, Centre, {0, First - Step}, Size, S::Primary,
                                  "Restart", "match_restart");
    UIButton* menu = W::Button("PauseMenuButton", c, Centre, {0, First - 2 * Step}, Size, S::Neutral, "Menu",
                               "match_menu");
    Ref<UIManager> manager(ui);
    // Resume only asks the LevelManager to unpause; nothing in this handler hides the window
    // itself.
    OnClick(resume, [] { Level()->Unpause(); });
    OnClick(restart, [manager] {
        if (manager) manager->OnRestartButtonClick();
    });
    OnClick(menu, [] { Level()->ToMenu(); });
    ui->PausePanel = window;
}

// Returns the panel component because the UIManager stores only the window, and Build needs the
// component to bind the window's Shown and Hidden events.
Panels::ConfirmBoosterPanel* BuildConfirmBooster(Transform* canvas, UIManager* ui) {
    UIWindow* window = W::ModalWindow("ConfirmBoosterPanel", canvas);
    auto* panel = window->gameObject()->AddComponent<Panels::ConfirmBoosterPanel>();
    UIImage* card =
        W::Card("Card", window->transform(), Centre, {0, S::CardY(560)}, {880, 560}, S::Card, S::CardRadius);
    Transform* c = card->transform();
    W::Label(W::Rect("Title", c, Centre, {0, 185}, {800, 100})->transform(), "Boosters", 64,
             "boosters_title");
    // The three boosters side by side, as a reminder of what the video gives.
    HudIcons::Heart(W::Rect("Heart", c, Centre, {-130, 60}, {90, 90})->transform(), 90, S::Heart);
    HudIcons::Shield(W::Rect("Shield", c, Centre, {0, 60}, {90, 90})->transform(), 90, S::ShieldBlue);
    HudIcons::Arrows(W::Rect("Arrows", c, Centre, {130, 60}, {90, 90})->transform(), 90, S::Arrow);
    W::Label(W::Rect("Question", c, Centre, {0, -50}, {820, 70})->transform(),
             "Watch a video to get this booster?", 38, "boosters_confirm", false, S::SubText);
    // Centres at -180 and 180 with a width of 330 put the inner edges at -15 and 15, so the two
    // buttons stand 30 apart.
    UIButton* no = W::Button("NoButton", c, Centre, {-180, -180}, {330, S::ButtonHeight}, S::Neutral,
                             "No, thanks", "boosters_no_thanks", 42);
    UIButton* watch = W::Button("WatchButton", c, Centre, {180, -180}, {330, S::ButtonHeight}, S::Accent,
                                "Watch", "boosters_watch");
    Ref<Panels::ConfirmBoosterPanel> target(panel);
    OnClick(no, [target] {
        if (target) target->Hide();
    });
    OnClick(watch, [target] {
        if (target) target->OnWatchAdClick();
    });
    ui->ConfirmBoosterPanel = window;
    return panel;
}

// Builds five star buttons, each with an unlit star below and a lit one above, and the two buttons
// that leave the prompt or send the rating.
Panels::RateGamePanel* BuildRatePrompt(Transform* canvas, UIManager* ui) {
    UIWindow* window = W::ModalWindow("RateGamePanel", canvas);
    auto* panel = window->gameObject()->AddComponent<Panels::RateGamePanel>();
    // The address is read while the canvas is built, so a later change to the settings file takes
    // effect with the next match scene.
    panel->url = MatchHud::StorePageUrl();
    UIImage* card =
        W::Card("Card", window->transform(), Centre, {0, S::CardY(640)}, {920, 640}, S::Card, S::CardRadius);
    Transform* c = card->transform();
    W::Label(W::Rect("Title", c, Centre, {0, 225}, {840, 100})->transform(), "Rate the game", 64,
             "rate_title");
    W::Label(W::Rect("Question", c, Centre, {0, 140}, {840, 60})->transform(),
             "Enjoying the game? Tell us how much!", 38, "rate_question", false, S::SubText);

    // Each star is 120 wide and the centres are 140 apart, which leaves 20 between neighbours.
    constexpr float Star = 120, Step = 140;
    engine::RectTransform* row = W::Rect("RateStars", c, Centre, {0, 10}, {5 * Step, Star});
    Ref<Panels::RateGamePanel> target(panel);
    for (int k = 0; k < 5; ++k) {
        // Counting from the middle star gives x of -280, -140, 0, 140 and 280.
        const Vector2 at{(k - 2) * Step, 0};
        HudIcons::Star(row->transform(), at, Star, S::Unlit);  // the unlit star under each button
        // The button's own image only catches presses; the lit star is the target graphic.
        UIImage* hit = W::Image("StarButton", row->transform(), Centre, at, {Star, Star}, Color::clear(),
                                UIShape::Circle);
        hit->raycastTarget = true;
        auto* button = hit->gameObject()->AddComponent<UIButton>();
        HudIcons::Parts lit = HudIcons::Star(hit->transform(), {}, Star, S::Gold);
        // The core leads; the points sit under it so the panel lights them together.
        for (size_t i = 1; i < lit.size(); ++i) {
            // Each point's image sits two levels below the object that places it, so that outer
            // object is moved, not the image. The loop starts at 1 because part 0 is the core,
            // which becomes the parent.
            Transform* spoke = lit[i]->transform()->parent()->parent();
            spoke->SetParent(lit[0]->transform(), false);
            // The offset was relative to the old parent; zero centres the point's holder on the
            // core.
            spoke->GetComponent<engine::RectTransform>()->anchoredPosition = {};
        }
        lit[0]->transform()->SetAsLastSibling();
        // Without this the button would tint its own clear image and the star would not react to a
        // press.
        button->targetGraphic = lit[0];
        // Turns the zero-based index into a rating from 1 to 5 and is captured by value, one for
        // each button.
        const int stars = k + 1;
        OnClick(button, [target, stars] {
            if (target) target->SetStars(stars);
        });
    }
    panel->starsPanel = row;

    UIButton* later = W::Button("LaterButton", c, Centre, {-180, -200}, {330, S::ButtonHeight}, S::Neutral,
                                "Later", "rate_later");
    panel->rateGameButton = W::Button("RateButton", c, Centre, {180, -200}, {330, S::ButtonHeight}, S::Accent,
                                      "Rate", "rate_confirm");
    OnClick(later, [target] {
        if (target) target->Hide();
    });
    OnClick(panel->rateGameButton, [target] {
        if (target) target->RateGame();
    });
    ui->RateGamePanel = panel;
    return panel;
}

}  // namespace

// Creates the canvas, fills it and leaves it in its starting state. Windows that start hidden are
// built switched on and turned off together near the end.
UIManager* MatchHud::Build(engine::Scene& scene) {
    GameObject* root = GameObject::CreateIn(scene, "MatchCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 10;
    Transform* canvas = root->transform();
    // The UIManager has to exist before the helpers run, since each of them writes its panel into
    // it.
    auto* ui = root->AddComponent<UIManager>();

    // The left joystick answers to the first player's keys, the right one to the second's.
    ui->joys.emplace_back(BuildJoystick(canvas, "LeftJoystick", BottomLeft,
                                        {S::Margin + 190, S::Margin + 190}, engine::JoystickKeys::Player1));
    ui->joys.emplace_back(BuildJoystick(canvas, "RightJoystick", BottomRight,
                                        {-(S::Margin + 190), S::Margin + 190},
                                        engine::JoystickKeys::Player2));
    BuildTopBar(canvas, ui);
    BuildProgress(canvas, ui);
    BuildBoosters(canvas, ui);
    GameObject* countDown = BuildCountDown(canvas);
    BuildResult(canvas, ui);
    BuildDevicePrompt(canvas, ui, countDown);
    // Two people on one screen first say which device is whose; the count-down waits for them.
    const bool join = Managers::GameDataManager::Instance()->twoPlayers && Panels::DevicePrompt::asksToJoin();
    // Only the count-down's root is switched off. This is done after BuildDevicePrompt has
    // received the object, which is the handle for switching it on again.
    if (join) countDown->SetActive(false);
    Panels::ConfirmBoosterPanel* confirm = BuildConfirmBooster(canvas, ui);
    BuildPause(canvas, ui);
    Panels::RateGamePanel* rate = BuildRatePrompt(canvas, ui);
    // Keys and pads work the panels that stop the fight; Space stays player 1's super hit.
    auto* focus = root->AddComponent<PanelFocus>();
    // The panels are read back from the UIManager, so all four builders must have run by now.
    focus->panels = {rate->gameObject(), ui->ConfirmBoosterPanel->gameObject(), ui->ResultPanel->gameObject(),
                     ui->PausePanel->gameObject()};
    // The same 7 is added to the button radius, so the two numbers should change together.
    focus->halo = PanelFocus::BuildHalo(canvas, S::Card, 7, S::ButtonRadius + 7);
    focus->margin = 11;
    focus->spacePresses = false;

    // The scene starts with these off; switching them off here raises no time-scale handler
    // because those are bound only afterwards.
    for (UIWindow* w : {ui->ResultPanel->GetComponent<UIWindow>(), ui->PausePanel.get(),
                        ui->KillsCounterPanel->GetComponent<UIWindow>(), ui->LevelProgressPanel.get(),
                        ui->BoostersPanel.get(), ui->ConfirmBoosterPanel.get(),
                        rate->GetComponent<UIWindow>(), ui->DevicePrompt->GetComponent<UIWindow>()})
        w->SetOn(false, false);

    Ref<Panels::ConfirmBoosterPanel> confirmRef(confirm);
    // Bound after the loop above, so switching the window off at the start does not count as the
    // player closing it. The same holds for the rate prompt below.
    ui->ConfirmBoosterPanel->Shown.Subscribe([confirmRef] {
        if (confirmRef) confirmRef->OnShown();
    });
    ui->ConfirmBoosterPanel->Hidden.Subscribe([confirmRef] {
        if (confirmRef) confirmRef->OnClosed();
    });
    Ref<Panels::RateGamePanel> rateRef(rate);
    rate->GetComponent<UIWindow>()->Shown.Subscribe([rateRef] {
        if (rateRef) rateRef->OnShown();
    });
    rate->GetComponent<UIWindow>()->Hidden.Subscribe([rateRef] {
        if (rateRef) rateRef->OnHidden();
    });
    return ui;
}

// Gives a usable address in every case: an unreadable file or a bad field is logged and answered
// with the default, so callers need no error handling.
std::string MatchHud::StorePageUrl() {
    const std::string path = ContentDirectory::Get() + "/settings/store.json";
    std::string error;
    auto read = engine::DataFile::ReadJson(path, error);
    if (!read) {
        engine::Log::Warning(path + ": " + error + "; the rate prompt opens the default store page");
        return DefaultStorePageUrl;
    }
    const nlohmann::json& j = *read;
    // JSON that is not an object, such as a list, is treated like an object without the field.
    auto it = j.is_object() ? j.find("storePage") : j.end();
    // The order matters: the iterator is tested before it is used, and the type before the text is
    // read. Searching backwards from position 0 can match only at the very start, so an address
    // with a plain http scheme or with leading spaces is refused.
    if (it == j.end() || !it->is_string() || it->get<std::string>().rfind("https://", 0) != 0) {
        engine::Log::Error(path + ": field \"storePage\" must be an https address; using the default");
        return DefaultStorePageUrl;
    }
    return it->get<std::string>();
}

bool MatchHud::Register() {
    bool ok = true;
    // AddBuilder stands before ok in the condition, so the second scene is still registered when
    // the first one fails; with ok first, the short circuit would skip it.
    for (const char* match : {GameScenes::CampaignLevel, GameScenes::SimpleLevel})
        ok = GameScenes::AddBuilder(match, [](engine::Scene& scene) { Build(scene); }) && ok;
    return ok;
}

}  // namespace MyGame::UI
