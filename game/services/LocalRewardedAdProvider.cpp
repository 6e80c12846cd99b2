#include "game/services/LocalRewardedAdProvider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/UISystem.h"
#include "game/services/HeadlessRewardedAdView.h"
#include "game/services/RewardedAdOverlayView.h"

namespace MyGame {

using engine::Log;

LocalRewardedAdProvider::LocalRewardedAdProvider() : LocalRewardedAdProvider(Settings{}) {}

LocalRewardedAdProvider::LocalRewardedAdProvider(Settings s, ViewFactory factory)
    : settings(std::move(s)), viewFactory(factory ? std::move(factory) : ViewFactory(&DefaultView)) {}

std::unique_ptr<IRewardedAdView> LocalRewardedAdProvider::DefaultView() {
    // Headless runs draw into the null backend, where nobody could press close.
    auto* ui =
        engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<engine::UISystem>() : nullptr;
    if (ui && ui->backend() && !dynamic_cast<engine::NullRenderBackend*>(ui->backend()))
        return std::make_unique<RewardedAdOverlayView>();
    return std::make_unique<HeadlessRewardedAdView>();
}

void LocalRewardedAdProvider::Initialize(std::string_view, InitializedHandler onInitialized) {
    // Our own adverts need no key; the one given stays unused and unlogged.
    initialized = true;
    if (onInitialized) onInitialized();
}

void LocalRewardedAdProvider::Load(std::string_view adUnit, LoadedHandler onLoaded) {
    const char* error = !initialized ? "service not initialised" : settings.failLoads ? "no fill" : nullptr;
    if (!error) loadedUnits.emplace(adUnit);
    if (onLoaded) onLoaded(error == nullptr, error ? error : "");
}

bool LocalRewardedAdProvider::IsLoaded(std::string_view adUnit) const {
    return loadedUnits.find(adUnit) != loadedUnits.end();
}

void LocalRewardedAdProvider::Show(std::string_view adUnit, FinishedHandler onFinished) {
    auto loaded = loadedUnits.find(adUnit);
    // A screen that was just closed lingers until the end of the frame; it no longer counts.
    if (loaded == loadedUnits.end() || (screen && !screen->IsFinished())) {
        Log::Warning("rewarded advert: nothing to show for \"" + std::string(adUnit) + "\"");
        if (onFinished) onFinished(false);
        return;
    }
    loadedUnits.erase(loaded);  // an advert is shown once
    engine::GameObject* root = engine::GameObject::Create("RewardedAdScreen");
    // A scene load while the advert is up must not cut it short.
    engine::DontDestroyOnLoad(root);
    screen = root->AddComponent<RewardedAdScreen>();
    screen->Begin(settings.title, settings.watchSeconds, viewFactory(), std::move(onFinished));
}

void LocalRewardedAdProvider::ShowDiagnostics() {
    std::string units;
    for (const auto& u : loadedUnits) units += (units.empty() ? "" : ", ") + u;
    Log::Info(std::string("rewarded adverts (local): ") + (initialized ? "initialised" : "not initialised") +
              ", loads " + (settings.failLoads ? "set to fail" : "succeed") +
              ", ready: " + (units.empty() ? "none" : units) +
              ", on screen: " + (screen && !screen->IsFinished() ? "yes" : "no"));
}

}  // namespace MyGame
