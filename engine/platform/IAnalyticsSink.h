#pragma once
// Port for analytics: where game events go. The local implementation writes JSON lines; an outside
// service would be one more implementation.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
// Flat and ordered: the order given is the order written.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsSink {
  public:
    virtual ~IAnalyticsSink() = default;
    virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

}  // namespace engine
