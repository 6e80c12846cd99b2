#pragma once
// The game's one way to rewarded adverts: keeps one advert loaded, retries failed loads with a
// doubling wait, shows an advert on request and runs the caller's reward action once the advert
// was watched to the end. Placements ("booster", "unlock_weapon") only name the request; the
// service is asked by ad unit.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/IRewardedAdProvider.h"
#include "game/core/GenericSingletonClass.h"

namespace MyGame::Managers {

class AdsManager : public GenericSingletonClass<AdsManager> {
  public:
    SR_COMPONENT(AdsManager)

    AdsManager() = default;
    // Copies the settings only: a copy starts without a service, callback or pending retry.
    AdsManager(const AdsManager& other);

    // Settings (deployment values; the key and the real ad units are not part of the code).
    bool useDebugger = false;
    std::string maxKey;
    std::string androidRewardedAdUnitId = "ANDROID_REWARDED_AD_UNIT_ID";
    std::string iOSRewardedAdUnitId = "IOS_REWARDED_AD_UNIT_ID";

    // Run-time state.
    std::string rewardedAdUnitId;
    std::string currentPlacement;
    int retryAttempt = 0;  // failed loads in a row since the last successful one
    std::function<void()> rewardedVideoCallback;

    // Runs `callback` only if an advert is ready, is shown and is watched to the end. Without a
    // ready advert nothing happens at all.
    void ShowRewardedVideo(std::string_view placement, std::function<void()> callback);
    void LoadRewardedAd();

    // The advert service; set it before Start (tests, another service). Without one, Start uses
    // the game's own advert screen.
    void SetProvider(std::shared_ptr<engine::IRewardedAdProvider> provider);
    engine::IRewardedAdProvider* Provider() const { return service.get(); }
    // Wait before the next load after `failures` failed loads in a row: 2, 4, 8 ... seconds.
    static float RetryDelaySeconds(int failures);

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    // Start's work, once: a press that comes before the first frame (a manager created on that
    // very press) still finds a service with an advert loading.
    void StartService();
    void OnRewardedAdLoaded(bool loaded, std::string_view error);
    void OnRewardedAdFinished(bool watchedToEnd);
    void OnRewardReceived();
    engine::Routine RetryAfter(float seconds);

    std::shared_ptr<engine::IRewardedAdProvider> service;
    engine::RoutineHandle retryRoutine;
    bool started = false;
};

}  // namespace MyGame::Managers
