/*
 * Writes connections and named events to the shared sink, each with the service's tag; with a null
 * sink both calls do nothing.
 */
#include "game/services/AttributionClient.h"

#include <string>

namespace MyGame {

AttributionClient::AttributionClient(std::shared_ptr<engine::IAnalyticsSink> s) : sink(std::move(s)) {}

void AttributionClient::Connect() {
    if (sink) sink->LogEvent("Connect", {{"service", std::string(ServiceName)}});
}

void AttributionClient::SendEvent(std::string_view name, std::string_view value) {
    if (sink) sink->LogEvent(name, {{"service", std::string(ServiceName)}, {"value", std::string(value)}});
}

}  // namespace MyGame
