/*
 * Filters diagnostics by level and sends them to the installed sink, or to stderr if there is
 * none. The sink and the minimum level are function-local statics, so they are ready even when
 * another static's constructor logs.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // Relies on the enum's order from Info up to Error, and applies to sinks as well.
    if (level < MinimumLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

}  // namespace engine
