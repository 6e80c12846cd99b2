#pragma once
// The local attribution client: writes its connections and events to the analytics sink. The API
// key that obtained it is never written.
#include <memory>

#include "engine/platform/IAnalyticsSink.h"
#include "game/services/IAttributionClient.h"

namespace MyGame {

class AttributionClient final : public IAttributionClient {
  public:
    static constexpr const char* ServiceName = "attribution";

    explicit AttributionClient(std::shared_ptr<engine::IAnalyticsSink> sink);

    void Connect() override;
    void SendEvent(std::string_view name, std::string_view value) override;

  private:
    std::shared_ptr<engine::IAnalyticsSink> sink;
};

}  // namespace MyGame
