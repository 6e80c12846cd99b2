/*
 * Holds the close handler from Open until ShowWatched runs it; an empty handler is skipped.
 */
#include "game/services/HeadlessRewardedAdView.h"

namespace MyGame {

void HeadlessRewardedAdView::Open(engine::GameObject*, std::string_view, std::function<void()> onClose) {
    close = std::move(onClose);
}

void HeadlessRewardedAdView::ShowWatched() {
    if (close) close();
}

}  // namespace MyGame
