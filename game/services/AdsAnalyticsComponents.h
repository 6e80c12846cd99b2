#pragma once
// Registers the advert and analytics managers by name, so scene files can place them with their
// settings.
namespace MyGame {

class AdsAnalyticsComponents {
  public:
    static void Register();
};

}  // namespace MyGame
