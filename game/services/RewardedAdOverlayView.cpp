/*
 * Builds the advert's picture and updates its texts as the countdown runs. Open creates the
 * canvas, backdrop, card and close button, and keeps the countdown, button and label in members
 * that ShowRemaining and ShowWatched use unchecked, so it must be called first. The view holds no
 * timer and no reward state: it draws what it is told and hands presses to the close handler.
 */
#include "game/services/RewardedAdOverlayView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/localisation_audio/LocalizationManager.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The word for `key` in the player's language, `fallback` without a word table or that word.
std::string Word(const char* key, std::string_view fallback) {
    const auto* words = Managers::LocalizationManager::Instance();
    // A missing manager and a missing word both end as an empty optional, so one test below covers
    // the two cases.
    const auto word = words ? words->GetWord(key) : std::nullopt;
    return word ? *word : std::string(fallback);
}

RectTransform* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // Both anchors get the same point, the middle of the parent in all calls here, so positions
    // are offsets from that centre.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::UIText* Label(engine::Transform* parent, const char* name, Vector2 position, Vector2 size,
                      float fontSize) {
    auto* text =
        Element(name, parent, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<engine::UIText>();
    text->fontSize = fontSize;
    return text;
}

}  // namespace

void RewardedAdOverlayView::Open(GameObject* root, std::string_view titleText,
                                 std::function<void()> onClose) {
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;

    auto* backdrop = GameObject::Create("Backdrop", root->transform())->AddComponent<RectTransform>();
    backdrop->Stretch();
    // Alpha 0.92 lets a trace of the game show through behind the card.
    backdrop->gameObject()->AddComponent<engine::UIImage>()->color = Color{0.02f, 0.03f, 0.06f, 0.92f};

    auto* card = Element("Card", backdrop->transform(), {0.5f, 0.5f}, {}, {1000, 560});
    auto* cardImage = card->gameObject()->AddComponent<engine::UIImage>();
    cardImage->shape = engine::UIShape::RoundedRect;
    cardImage->cornerRadius = 36;
    cardImage->color = Color{0.16f, 0.2f, 0.32f, 1};

    title = Label(card->transform(), "Title", {0, 130}, {900, 120}, 72);
    title->bold = true;
    title->shrinkToFit = true;
    // The settings name the advert; the word table says it in the player's language.
    title->text = Word("ads_title", titleText);
    countdown = Label(card->transform(), "Countdown", {0, -10}, {900, 90}, 44);
    countdown->color = Color{0.85f, 0.88f, 0.95f, 1};
    countdown->shrinkToFit = true;

    auto* button = Element("CloseButton", card->transform(), {0.5f, 0.5f}, {0, -180}, {360, 110});
    auto* buttonImage = button->gameObject()->AddComponent<engine::UIImage>();
    buttonImage->shape = engine::UIShape::RoundedRect;
    buttonImage->cornerRadius = 28;
    buttonImage->color = Color{0.42f, 0.46f, 0.56f, 1};
    closeButton = button->gameObject()->AddComponent<engine::UIButton>();
    // The button works from the moment the screen opens, and the same handler serves an early
    // close and a collected reward; the view does not tell them apart.
    closeButton->onClick.Subscribe(std::move(onClose));
    closeLabel = Label(button->transform(), "Label", {}, {360, 110}, 44);
    closeLabel->shrinkToFit = true;
    closeLabel->fitPadding = 28;
    closeLabel->text = Word("ads_close", "Close");
}

void RewardedAdOverlayView::ShowRemaining(int seconds) {
    // Zero is not drawn: the last number stays on screen until ShowWatched replaces the line.
    if (seconds <= 0) return;
    // "{0}" in the word stands for the seconds.
    std::string line = Word("ads_reward_in", "Reward in {0} s");
    const auto at = line.find("{0}");
    // With 5 seconds the fallback has "{0}" at index 10, and its three characters become "5",
    // giving "Reward in 5 s". A word without the placeholder is shown as it stands, since replace
    // at npos would throw. Only the first placeholder is filled in.
    if (at != std::string::npos) line.replace(at, 3, std::to_string(seconds));
    countdown->text = line;
}

void RewardedAdOverlayView::ShowWatched() {
    countdown->text = Word("ads_reward_earned", "Reward earned");
    closeLabel->text = Word("ads_collect", "Collect");
    // Only the look changes here; the handler subscribed in Open stays, and the button turns from
    // grey to green.
    if (auto* image = closeButton->gameObject()->GetComponent<engine::UIImage>())
        image->color = Color{0.2f, 0.72f, 0.36f, 1};
}

}  // namespace MyGame
