/*
 * Keeps one append-only descriptor open from constructor to destructor and turns each event into a
 * line of JSON written through it. A negative fd_ marks a sink that failed to open, and LogEvent
 * then returns at once.
 */
#include "engine/platform/JsonLinesAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : path_(std::move(file)) {
    // Mode 0600 applies only when the file is created here.
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        Log::Error("analytics: cannot open " + path_.string() + ": " + std::strerror(errno) +
                   "; events will not be recorded");
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    if (fd_ >= 0) close(fd_);
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view name, const AnalyticsParams& params) {
    if (fd_ < 0) return;
    // The ordered type keeps keys in the order given, where plain json would sort them. A repeated
    // key keeps its first position and takes the last value.
    nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        std::visit([&, &key = key](const auto& v) { params_json[key] = v; }, value);
    nlohmann::ordered_json line = {{"event", std::string(name)}, {"params", std::move(params_json)}};
    // Replace rather than throw on broken UTF-8: a mangled character beats a lost event.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    ssize_t n;
    do {
        n = write(fd_, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    // A short write counts as a failure and is not continued. Only the first failure is logged, so
    // a full disk does not flood the log.
    if (n != static_cast<ssize_t>(text.size()) && !writeErrorLogged_) {
        writeErrorLogged_ = true;
        Log::Error("analytics: cannot append to " + path_.string() + ": " +
                   (n < 0 ? std::strerror(errno) : "short write"));
    }
}

}  // namespace engine
