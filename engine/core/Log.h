#pragma once
// One-line diagnostics. Data and I/O errors are logged once with the file and field;
// tests can capture the lines through SetSink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the output (stderr by default); an empty sink restores stderr.
    static void SetSink(Sink sink);
    // Lines below this level are dropped (Info by default; quiet runs raise it).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace engine
