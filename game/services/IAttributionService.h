#pragma once
// Port for an install-attribution service.
#include <memory>
#include <string_view>

#include "game/services/IAttributionClient.h"

namespace MyGame {

class IAttributionService {
  public:
    virtual ~IAttributionService() = default;
    // The client for `apiKey`, or none when the service does not accept the key.
    virtual std::shared_ptr<IAttributionClient> GetClient(std::string_view apiKey) = 0;
};

}  // namespace MyGame
