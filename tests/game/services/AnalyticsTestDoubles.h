/*
 * The doubles write each call as text into a list owned by the test, so the order of calls across
 * services can be checked. The app-event double answers Initialize only when the test calls
 * FinishInitialize, and attribution hands out clients that write to the same list. Public flags
 * let a test choose failures beforehand.
 */
#pragma once
// Recording doubles of the three analytics services, sharing one list of what they were sent.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IAnalyticsSink.h"
#include "game/services/AnalyticsServices.h"

namespace analytics_test {

// One call as text, "service:call" or "service:call name k=v ...", so a whole run compares at once.
using CallLog = std::vector<std::string>;

// Each pair brings its own leading space, so the result can follow the event name directly:
// mode=Campaign gives " mode=Campaign", and no parameters give an empty string. A value that is
// not a string makes std::get throw.
inline std::string Describe(const engine::AnalyticsParams& params) {
    std::string out;
    for (const auto& [key, value] : params) out += " " + key + "=" + std::get<std::string>(value);
    return out;
}

// Keeps both handlers public so that a test can play the service's part, for instance
// onInterface(false) to hide the game.
class RecordingAppEvents final : public MyGame::IAppEventsService {
  public:
    explicit RecordingAppEvents(CallLog* log) : log(log) {}
    bool initialized = false;
    bool initializeSucceeds = true;
    InitializedHandler onInitialized;
    InterfaceHandler onInterface;

    bool IsInitialized() const override { return initialized; }
    void Initialize(InitializedHandler initHandler, InterfaceHandler interfaceHandler) override {
        log->push_back("app:Initialize");
        onInitialized = std::move(initHandler);
        onInterface = std::move(interfaceHandler);
    }
    void ActivateApp() override { log->push_back("app:ActivateApp"); }
    void LogAppEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        log->push_back("app:" + std::string(name) + Describe(params));
    }
    // The service's answer to Initialize.
    void FinishInitialize() {
        // The handler is called whether or not initialising succeeded; IsInitialized carries the
        // result. Initialize must have stored the handler first.
        initialized = initializeSucceeds;
        onInitialized();
    }

  private:
    // Not owned: the list has to outlive the double.
    CallLog* log;
};

class RecordingAttributionClient final : public MyGame::IAttributionClient {
  public:
    explicit RecordingAttributionClient(CallLog* log) : log(log) {}
    void Connect() override { log->push_back("attribution:Connect"); }
    void SendEvent(std::string_view name, std::string_view value) override {
        log->push_back("attribution:" + std::string(name) + " " + std::string(value));
    }

  private:
    CallLog* log;
};

class RecordingAttribution final : public MyGame::IAttributionService {
  public:
    explicit RecordingAttribution(CallLog* log) : log(log) {}
    bool acceptsKey = true;
    std::shared_ptr<MyGame::IAttributionClient> GetClient(std::string_view apiKey) override {
        // Logged before the key is judged, so refused requests show up as well.
        log->push_back("attribution:GetClient " + std::string(apiKey));
        return acceptsKey ? std::make_shared<RecordingAttributionClient>(log) : nullptr;
    }

  private:
    CallLog* log;
};

class RecordingGameAnalytics final : public MyGame::IGameAnalyticsService {
  public:
    explicit RecordingGameAnalytics(CallLog* log) : log(log) {}
    void Initialize() override { log->push_back("game:Initialize"); }
    void AddDesignEvent(std::string_view eventId) override { log->push_back("game:" + std::string(eventId)); }

  private:
    CallLog* log;
};

}  // namespace analytics_test
