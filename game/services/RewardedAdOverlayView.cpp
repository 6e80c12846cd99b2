#include "game/services/RewardedAdOverlayView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace MyGame {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

RectTransform* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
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
    backdrop->gameObject()->AddComponent<engine::UIImage>()->color = Color{0.02f, 0.03f, 0.06f, 0.92f};

    auto* card = Element("Card", backdrop->transform(), {0.5f, 0.5f}, {}, {1000, 560});
    auto* cardImage = card->gameObject()->AddComponent<engine::UIImage>();
    cardImage->shape = engine::UIShape::RoundedRect;
    cardImage->cornerRadius = 36;
    cardImage->color = Color{0.16f, 0.2f, 0.32f, 1};

    title = Label(card->transform(), "Title", {0, 130}, {900, 120}, 72);
    title->bold = true;
    title->text = std::string(titleText);
    countdown = Label(card->transform(), "Countdown", {0, -10}, {900, 90}, 44);
    countdown->color = Color{0.85f, 0.88f, 0.95f, 1};

    auto* button = Element("CloseButton", card->transform(), {0.5f, 0.5f}, {0, -180}, {360, 110});
    auto* buttonImage = button->gameObject()->AddComponent<engine::UIImage>();
    buttonImage->shape = engine::UIShape::RoundedRect;
    buttonImage->cornerRadius = 28;
    buttonImage->color = Color{0.42f, 0.46f, 0.56f, 1};
    closeButton = button->gameObject()->AddComponent<engine::UIButton>();
    closeButton->onClick.Subscribe(std::move(onClose));
    closeLabel = Label(button->transform(), "Label", {}, {360, 110}, 44);
    closeLabel->text = "Close";
}

void RewardedAdOverlayView::ShowRemaining(int seconds) {
    if (seconds > 0) countdown->text = "Reward in " + std::to_string(seconds) + " s";
}

void RewardedAdOverlayView::ShowWatched() {
    countdown->text = "Reward earned";
    closeLabel->text = "Collect";
    if (auto* image = closeButton->gameObject()->GetComponent<engine::UIImage>())
        image->color = Color{0.2f, 0.72f, 0.36f, 1};
}

}  // namespace MyGame
