#include "game/services/RewardedAdScreen.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

SR_REGISTER_COMPONENT(MyGame::RewardedAdScreen);

namespace MyGame {

void RewardedAdScreen::Begin(std::string_view title, float seconds, std::unique_ptr<IRewardedAdView> newView,
                             engine::IRewardedAdProvider::FinishedHandler handler) {
    view = std::move(newView);
    onFinished = std::move(handler);
    remaining = seconds > 0 ? seconds : 0;
    running = true;
    if (view) {
        // The view may report a press after this screen is gone (a second press once the close
        // has freed it), so the callback holds a reference that reads none by then.
        view->Open(gameObject(), title, [self = engine::Ref<RewardedAdScreen>(this)] {
            if (self) self->Close();
        });
        shownSeconds = static_cast<int>(std::ceil(remaining));
        view->ShowRemaining(shownSeconds);
    }
    if (remaining <= 0) Update();
}

void RewardedAdScreen::Update() {
    if (!running || watched || finished) return;
    remaining -= engine::Time::unscaledDeltaTime();
    if (remaining <= 0) {
        remaining = 0;
        watched = true;
        if (view) {
            view->ShowRemaining(0);
            view->ShowWatched();
        }
        return;
    }
    int seconds = static_cast<int>(std::ceil(remaining));
    if (view && seconds != shownSeconds) {
        shownSeconds = seconds;
        view->ShowRemaining(seconds);
    }
}

void RewardedAdScreen::Close() {
    if (finished) return;
    Finish();
    engine::Destroy(gameObject());
}

void RewardedAdScreen::OnDestroy() {
    if (running) Finish();
}

void RewardedAdScreen::Finish() {
    finished = true;
    running = false;
    // Taken out first: the handler may start the next advert, which must not see this one.
    auto handler = std::move(onFinished);
    onFinished = nullptr;
    if (handler) handler(watched);
}

}  // namespace MyGame
