#pragma once
// The local attribution service: hands out clients that write to the analytics sink. Like a real
// service it gives none without an API key, so an unconfigured game sends no attribution events.
#include <memory>

#include "engine/platform/IAnalyticsSink.h"
#include "game/services/IAttributionService.h"

namespace MyGame {

class AttributionService final : public IAttributionService {
  public:
    explicit AttributionService(std::shared_ptr<engine::IAnalyticsSink> sink);

    std::shared_ptr<IAttributionClient> GetClient(std::string_view apiKey) override;

  private:
    std::shared_ptr<engine::IAnalyticsSink> sink;
    bool missingKeyLogged = false;
};

}  // namespace MyGame
