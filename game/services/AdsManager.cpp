#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/services/LocalRewardedAdProvider.h"

SR_REGISTER_COMPONENT(MyGame::Managers::AdsManager);

namespace MyGame::Managers {

using engine::Log;

AdsManager::AdsManager(const AdsManager& other)
    : GenericSingletonClass<AdsManager>(other),
      useDebugger(other.useDebugger),
      maxKey(other.maxKey),
      androidRewardedAdUnitId(other.androidRewardedAdUnitId),
      iOSRewardedAdUnitId(other.iOSRewardedAdUnitId) {}

void AdsManager::SetProvider(std::shared_ptr<engine::IRewardedAdProvider> provider) {
    service = std::move(provider);
}

float AdsManager::RetryDelaySeconds(int failures) {
    // No upper bound on purpose; past 2^30 s (decades) the wait only has to stay a finite number.
    return static_cast<float>(std::ldexp(1.0, std::clamp(failures, 1, 30)));
}

void AdsManager::Start() {
    StartService();
}

void AdsManager::StartService() {
    // A copy brought by a reloaded start scene is removed at the end of this frame.
    if (!IsRegisteredInstance() || started) return;
    started = true;
#if defined(__APPLE__)
    rewardedAdUnitId = iOSRewardedAdUnitId;
#else
    rewardedAdUnitId = androidRewardedAdUnitId;
#endif
    if (!service) service = std::make_shared<MyGame::LocalRewardedAdProvider>();

    engine::Ref<AdsManager> self(this);
    service->Initialize(maxKey, [self] {
        if (self && self->useDebugger) self->service->ShowDiagnostics();
    });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (!service) return;
    // A load started now makes a pending retry pointless.
    if (retryRoutine) StopRoutine(std::exchange(retryRoutine, {}));
    engine::Ref<AdsManager> self(this);
    service->Load(rewardedAdUnitId, [self](bool loaded, std::string_view error) {
        if (self) self->OnRewardedAdLoaded(loaded, error);
    });
}

void AdsManager::OnRewardedAdLoaded(bool loaded, std::string_view error) {
    if (loaded) {
        retryAttempt = 0;
        return;
    }
    ++retryAttempt;
    float wait = RetryDelaySeconds(retryAttempt);
    Log::Info("AdsManager: rewarded advert failed to load (" + std::string(error) + "); next try in " +
              std::to_string(static_cast<long long>(wait)) + " s");
    retryRoutine = StartRoutine(RetryAfter(wait));
}

engine::Routine AdsManager::RetryAfter(float seconds) {
    // A routine of our own rather than a delayed call: a match start cancels every tween and
    // delayed call, which would end the retries for the rest of the run. Unscaled time: the
    // booster confirmation, the pause panel and a hidden application hold the time scale at 0,
    // exactly when the player may be waiting for an advert.
    co_await engine::Wait::SecondsRealtime(seconds);
    retryRoutine = {};
    LoadRewardedAd();
}

void AdsManager::ShowRewardedVideo(std::string_view placement, std::function<void()> callback) {
    currentPlacement = std::string(placement);
    StartService();
    if (!service) return;
    try {
        if (!service->IsLoaded(rewardedAdUnitId)) return;
        rewardedVideoCallback = std::move(callback);
        engine::Ref<AdsManager> self(this);
        service->Show(rewardedAdUnitId, [self](bool watchedToEnd) {
            if (self) self->OnRewardedAdFinished(watchedToEnd);
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to Show Rewarded: ") + e.what());
    } catch (...) {
        Log::Error("Failed to Show Rewarded");
    }
}

void AdsManager::OnRewardedAdFinished(bool watchedToEnd) {
    if (watchedToEnd) OnRewardReceived();
    // Closed, failed to show or rewarded: in every case the next advert starts loading now.
    LoadRewardedAd();
}

void AdsManager::OnRewardReceived() {
    if (!rewardedVideoCallback) return;
    // Run a copy: the action may itself ask for another advert, which replaces the stored one.
    std::function<void()> action = rewardedVideoCallback;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("AdsManager: reward action for \"") + currentPlacement +
                   "\" failed: " + e.what());
    } catch (...) {
        Log::Error("AdsManager: reward action for \"" + currentPlacement + "\" failed");
    }
}

void AdsManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, useDebugger);
    SR_FIELD(v, maxKey);
    SR_FIELD(v, androidRewardedAdUnitId);
    SR_FIELD(v, iOSRewardedAdUnitId);
}

}  // namespace MyGame::Managers
