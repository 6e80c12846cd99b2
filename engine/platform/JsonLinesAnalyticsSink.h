#pragma once
// Appends each event as one JSON line, {"event": name, "params": {...}}, to a file (normally
// analytics.jsonl in the data directory). Every line is written with a single write() to a file
// opened for appending, so it reaches the file at once and lines never interleave.
#include <filesystem>

#include "engine/platform/IAnalyticsSink.h"

namespace engine {

class JsonLinesAnalyticsSink : public IAnalyticsSink {
  public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    // A file that cannot be opened is logged once; events are then dropped.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    void LogEvent(std::string_view name, const AnalyticsParams& params) override;

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& FilePath() const { return path_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool writeErrorLogged_ = false;
};

}  // namespace engine
