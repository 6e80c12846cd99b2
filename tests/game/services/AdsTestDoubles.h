#pragma once
// A recording advert service: it answers only when the test says so, so each service event of
// the rewarded flow can be produced at the moment a test needs it.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/IRewardedAdProvider.h"

namespace ads_test {

class RecordingAdProvider final : public engine::IRewardedAdProvider {
  public:
    std::vector<std::string> calls;  // "Initialize:<key>", "Load:<unit>", "Show:<unit>", "Diagnostics"
    std::vector<float> loadTimes;    // unscaled time of each Load
    InitializedHandler pendingInit;
    LoadedHandler pendingLoad;
    FinishedHandler pendingShow;
    bool ready = false;
    bool throwOnShow = false;

    void Initialize(std::string_view sdkKey, InitializedHandler onInitialized) override {
        calls.push_back("Initialize:" + std::string(sdkKey));
        pendingInit = std::move(onInitialized);
    }
    void Load(std::string_view adUnit, LoadedHandler onLoaded) override {
        calls.push_back("Load:" + std::string(adUnit));
        loadTimes.push_back(engine::Time::unscaledTime());
        pendingLoad = std::move(onLoaded);
    }
    bool IsLoaded(std::string_view) const override { return ready; }
    void Show(std::string_view adUnit, FinishedHandler onFinished) override {
        if (throwOnShow) throw std::runtime_error("service crashed");
        calls.push_back("Show:" + std::string(adUnit));
        ready = false;
        pendingShow = std::move(onFinished);
    }
    void ShowDiagnostics() override { calls.push_back("Diagnostics"); }

    // The service's answer to the last Load.
    void AnswerLoad(bool loaded) {
        auto handler = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (loaded) ready = true;
        handler(loaded, loaded ? "" : "no fill");
    }
    // The advert on screen ends: watched to the end, or closed early.
    void EndShow(bool watchedToEnd) {
        auto handler = std::move(pendingShow);
        pendingShow = nullptr;
        handler(watchedToEnd);
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

}  // namespace ads_test
