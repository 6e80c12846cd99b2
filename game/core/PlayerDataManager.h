#pragma once
// The player's lasting progress (the public fields inherited from PlayerRecord), loaded from the
// preferences store when the manager is first enabled and written at each save moment.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/InputDevices.h"
#include "game/core/GenericSingletonClass.h"
#include "game/core/PlayerRecord.h"

namespace MyGame::Managers {

class PlayerDataManager : public GenericSingletonClass<PlayerDataManager>, public PlayerRecord {
  public:
    SR_COMPONENT(PlayerDataManager)

    // Writes the whole record to the store and the store to disk.
    void SaveData();
    void ChangeMoney(int newValue);
    void SetMusic(bool value);
    void RefreshProgress();
    // The "Reduce flashing" setting of the manager that runs, without making one (off without).
    static bool ReduceFlashingOn();
    // The same for "Screen shake" (on without a manager) and "Large text" (off without).
    static bool ScreenShakeOn();
    static bool LargeTextOn();
    static constexpr float LargeTextScale = 1.3f;
    // Hands the stored key bindings and dead zone to the input devices (a bad entry keeps its
    // default and is logged) and the text size to the interface.
    void ApplySettings();
    // Stores new bindings (the defaults as an empty list) and applies them.
    void StoreInputBindings(const engine::InputBindings& bindings);

    [[nodiscard]] engine::Event<int>::Subscription SubscribeMoneyChanged(std::function<void(int)> handler) {
        return moneyChanged.SubscribeScoped(std::move(handler));
    }
    [[nodiscard]] engine::Event<float>::Subscription SubscribeProgressChanged(
        std::function<void(float)> handler) {
        return progressChanged.SubscribeScoped(std::move(handler));
    }
    [[nodiscard]] engine::Event<bool>::Subscription SubscribeMusicChanged(std::function<void(bool)> handler) {
        return musicChanged.SubscribeScoped(std::move(handler));
    }

    void OnEnable() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void Fields(engine::FieldVisitor& v) override;

  private:
    bool LoadData();
    void StartNewGame();
    // Lock arrays shorter than the catalogue (a record that lacked them) get the new-game
    // values for the missing entries, so every catalogue index can be read.
    void CoverCatalogue();

    engine::Event<int> moneyChanged;
    engine::Event<float> progressChanged;
    engine::Event<bool> musicChanged;
    bool loaded = false;
};

}  // namespace MyGame::Managers
