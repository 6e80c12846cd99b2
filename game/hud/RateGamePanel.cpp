/*
 * Lets the player pick a star rating and acts on it. Start collects the star buttons, whose order
 * gives each its rating, and SetStars lights them up to the chosen one. RateGame reads that
 * choice, opens the page if it is high enough and hides the panel. The shown and hidden handlers
 * stop and restart the global time scale.
 */
#include "game/hud/RateGamePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::RateGamePanel);

namespace MyGame::UI::Panels {

void RateGamePanel::Start() {
    buttons.clear();
    if (starsPanel) {
        std::vector<engine::UIButton*> found;
        starsPanel->gameObject()->GetComponentsInChildren(found, true);
        for (engine::UIButton* b : found) buttons.emplace_back(b);
    }
    // This has to come before the confirm button is disabled, because SetStars ends by enabling
    // it.
    SetStars(0);
    // Nothing to confirm before a star has been chosen.
    if (rateGameButton) rateGameButton->SetInteractable(false);
}

void RateGamePanel::SetStars(int stars) {
    selectedStars = stars;
    // With 2 stars, indexes 0 and 1 become opaque and the rest transparent; a skipped button still
    // uses up its index, so the others keep their rating.
    for (size_t k = 0; k < buttons.size(); ++k) {
        engine::UIButton* b = buttons[k].get();
        if (!b) continue;
        engine::UIGraphic* g =
            b->targetGraphic ? b->targetGraphic.get() : b->GetComponent<engine::UIGraphic>();
        if (!g) continue;
        // A star drawn from several shapes keeps them under its image; they light up with it.
        const float alpha = static_cast<int>(k) < selectedStars ? 1.0f : 0.0f;
        g->gameObject()->GetComponentsInChildren(parts_, true);
        for (engine::UIGraphic* part : parts_) part->color.a = alpha;
        parts_.clear();
    }
    if (rateGameButton) rateGameButton->SetInteractable(true);
}

void RateGamePanel::RateGame() {
    if (selectedStars >= minStarsToOpenURL) {
        if (openUrl)
            openUrl(url);
        else
            engine::UrlOpener().Open(url);
    }
    Hide();
}

void RateGamePanel::OnShown() {
    engine::Time::setTimeScale(0);
}

void RateGamePanel::OnHidden() {
    engine::Time::setTimeScale(1);
}

void RateGamePanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, starsPanel);
    SR_FIELD(v, rateGameButton);
    SR_FIELD(v, url);
    SR_FIELD(v, minStarsToOpenURL);
    SR_FIELD(v, buttons);
    SR_FIELD(v, selectedStars);
}

}  // namespace MyGame::UI::Panels
