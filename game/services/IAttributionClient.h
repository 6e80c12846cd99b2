#pragma once
// Port for the client of an install-attribution service, obtained per API key.
#include <string_view>

namespace MyGame {

class IAttributionClient {
  public:
    virtual ~IAttributionClient() = default;
    virtual void Connect() = 0;
    virtual void SendEvent(std::string_view name, std::string_view value) = 0;
};

}  // namespace MyGame
