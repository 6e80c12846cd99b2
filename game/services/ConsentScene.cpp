#include "game/services/ConsentScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/PanelFocus.h"
#include "game/core/GameScenes.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/services/ActivityIndicator.h"
#include "game/services/GDPR.h"

namespace Utilities {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color CardColor{0.13f, 0.16f, 0.24f, 1};
const Color YesColor{0.2f, 0.66f, 0.34f, 1};
const Color NoColor{0.62f, 0.25f, 0.24f, 1};
const Color NeutralColor{0.36f, 0.4f, 0.5f, 1};
const Color LinkColor{0.55f, 0.75f, 1.0f, 1};
constexpr float HaloWidth = 7;

RectTransform* Element(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// A text that shows the word for `key`; the English word is authored as the fallback.
engine::UIText* Label(engine::Transform* parent, const char* key, const char* english, Vector2 position,
                      Vector2 size, float fontSize) {
    GameObject* obj = Element(key, parent, position, size)->gameObject();
    auto* text = obj->AddComponent<engine::UIText>();
    text->text = english;
    text->fontSize = fontSize;
    obj->AddComponent<MyGame::UI::LocaleString>(key);
    return text;
}

engine::UIButton* Button(engine::Transform* parent, const char* key, const char* english, Vector2 position,
                         Vector2 size, Color color) {
    RectTransform* rt = Element((std::string(key) + "_button").c_str(), parent, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::UIImage>();
    image->shape = engine::UIShape::RoundedRect;
    image->cornerRadius = 28;
    image->color = color;
    Label(rt->transform(), key, english, {}, size, 44)->bold = true;
    return rt->gameObject()->AddComponent<engine::UIButton>();
}

GameObject* Card(engine::Transform* parent, const char* name, Vector2 size) {
    RectTransform* rt = Element(name, parent, {}, size);
    auto* image = rt->gameObject()->AddComponent<engine::UIImage>();
    image->shape = engine::UIShape::RoundedRect;
    image->cornerRadius = 36;
    image->color = CardColor;
    return rt->gameObject();
}

// Buttons reach the screen's component through its object.
struct Screen {
    engine::Ref<GameObject> object;
    GDPR* operator->() const { return object ? object->GetComponent<GDPR>() : nullptr; }
    explicit operator bool() const { return object && object->GetComponent<GDPR>(); }
};

// An answer panel: one line and a button on to the menu.
GameObject* AnswerPanel(engine::Transform* parent, const char* name, const char* key, const char* english,
                        Screen gdpr) {
    GameObject* panel = Card(parent, name, {1400, 420});
    Label(panel->transform(), key, english, {0, 70}, {1300, 100}, 48);
    Button(panel->transform(), "consent_continue", "Continue", {0, -100}, {420, 110}, NeutralColor)
        ->onClick.Subscribe([gdpr] {
            if (gdpr) gdpr->StartGame();
        });
    return panel;
}

}  // namespace

GDPR* ConsentScene::Build(engine::Scene& scene, const ConsentSettings& settings) {
    GameObject::CreateIn(scene, "Localization")->AddComponent<MyGame::Managers::LocalizationManager>();

    GameObject* root = GameObject::CreateIn(scene, "ConsentCanvas");
    root->AddComponent<engine::Canvas>();
    auto* backdrop = GameObject::Create("Backdrop", root->transform())->AddComponent<RectTransform>();
    backdrop->Stretch();
    backdrop->gameObject()->AddComponent<engine::UIImage>()->color = Color{0.05f, 0.06f, 0.1f, 1};

    // The screen's component is added after the panels: their texts then take their words in the
    // first frame, before it hides the panels, and the question never shows the authored words.
    GameObject* logic = GameObject::CreateIn(scene, "GDPR");
    Screen screen{logic};

    GameObject* question = Card(backdrop->transform(), "PanelQ", {1600, 760});
    engine::Transform* q = question->transform();
    Label(q, "consent_title", "Your privacy", {0, 280}, {1500, 110}, 72)->bold = true;
    Label(q, QuestionKeys[0], "We use data about how you play", {0, 150}, {1500, 80}, 46);
    Label(q, QuestionKeys[1], "to improve the game and to show adverts.", {0, 80}, {1500, 80}, 46);
    Label(q, QuestionKeys[2], "Do you agree to the processing of your personal data?", {0, 10}, {1500, 80},
          46);
    Button(q, "consent_yes", "Yes", {-250, -140}, {400, 120}, YesColor)->onClick.Subscribe([gdpr = screen] {
        if (gdpr) gdpr->OpenY();
    });
    Button(q, "consent_no", "No", {250, -140}, {400, 120}, NoColor)->onClick.Subscribe([gdpr = screen] {
        if (gdpr) gdpr->OpenN();
    });
    // The link is a text that can be pressed: no button plate, in link colour.
    RectTransform* link = Element("consent_learn_more_link", q, {0, -290}, {600, 80});
    auto* hit = link->gameObject()->AddComponent<engine::UIImage>();
    hit->color = Color{0, 0, 0, 0};  // invisible, but it takes the press
    Label(link->transform(), "consent_learn_more", "Learn more", {}, {600, 80}, 40)->color = LinkColor;
    link->gameObject()->AddComponent<engine::UIButton>()->onClick.Subscribe([gdpr = screen] {
        if (gdpr) gdpr->LearnMore();
    });

    GameObject* accepted = AnswerPanel(backdrop->transform(), "PanelY", "consent_accepted",
                                       "Thank you! Your consent has been saved.", screen);
    GameObject* declined = AnswerPanel(backdrop->transform(), "PanelN", "consent_declined",
                                       "Your choice has been saved. You can play as usual.", screen);

    // While the country lookup runs: the backdrop and a small ring of dots where the question
    // will come, instead of a screen that looks hung.
    RectTransform* waiting = Element("Waiting", backdrop->transform(), {0, 0}, {160, 160});
    waiting->gameObject()->AddComponent<ActivityIndicator>()->BuildRing(8, 56, 24, LinkColor);

    auto* gdpr = logic->AddComponent<GDPR>();
    gdpr->Waiting = waiting->gameObject();
    gdpr->PanelQ = question;
    gdpr->PanelY = accepted;
    gdpr->PanelN = declined;
    gdpr->linq = settings.lookupUrl;
    gdpr->Codes = settings.countryCodes;
    gdpr->privacyPolicyUrl = settings.privacyPolicyUrl;
    gdpr->lookupTimeoutSeconds = settings.lookupTimeoutSeconds;

    // The keyboard's halo: a gold ring that the focus moves in behind the button it is on. An
    // answer panel opens over the question, so it comes first.
    auto* focus = logic->AddComponent<MyGame::UI::PanelFocus>();
    focus->panels = {declined, accepted, question};
    focus->halo = MyGame::UI::PanelFocus::BuildHalo(backdrop->transform(), CardColor, HaloWidth, 34);
    focus->margin = 4 + HaloWidth;
    return gdpr;
}

void ConsentScene::BuildDefault(engine::Scene& scene) {
    Build(scene, ConsentSettings::LoadDefault());
}

bool ConsentScene::Register() {
    return MyGame::GameScenes::AddBuilder(MyGame::GameScenes::Start, BuildDefault);
}

}  // namespace Utilities
