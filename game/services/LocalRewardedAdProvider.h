#pragma once
// The game's own rewarded adverts: an in-game screen with our own title, a short countdown and a
// close button. Loads succeed at once, unless they are set to fail (to try the retry path).
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/IRewardedAdProvider.h"
#include "game/services/IRewardedAdView.h"
#include "game/services/RewardedAdScreen.h"

namespace MyGame {

class LocalRewardedAdProvider final : public engine::IRewardedAdProvider {
  public:
    struct Settings {
        std::string title = "Sponsored break";
        float watchSeconds = 5;
        bool failLoads = false;

        void Fields(engine::FieldVisitor& v) {
            SR_FIELD(v, title);
            SR_FIELD(v, watchSeconds);
            SR_FIELD(v, failLoads);
        }
    };
    using ViewFactory = std::function<std::unique_ptr<IRewardedAdView>()>;

    LocalRewardedAdProvider();
    explicit LocalRewardedAdProvider(Settings settings, ViewFactory viewFactory = {});

    void SetFailLoads(bool fail) { settings.failLoads = fail; }
    const Settings& GetSettings() const { return settings; }
    // The advert on screen, or none.
    RewardedAdScreen* Screen() const { return screen.get(); }
    // The on-screen view when a window can show one, the headless one otherwise.
    static std::unique_ptr<IRewardedAdView> DefaultView();

    void Initialize(std::string_view sdkKey, InitializedHandler onInitialized) override;
    void Load(std::string_view adUnit, LoadedHandler onLoaded) override;
    bool IsLoaded(std::string_view adUnit) const override;
    void Show(std::string_view adUnit, FinishedHandler onFinished) override;
    // Written to the log: the local service has no screen of its own for this.
    void ShowDiagnostics() override;

  private:
    Settings settings;
    ViewFactory viewFactory;
    bool initialized = false;
    std::set<std::string, std::less<>> loadedUnits;
    engine::Ref<RewardedAdScreen> screen;
};

}  // namespace MyGame
