/*
 * Ties both resources to a scope: tests declare them as locals, and leaving the block removes the
 * directory or detaches the log sink, even when an ASSERT returns early.
 */
#pragma once
// Small helpers for the platform tests: a private temporary directory and a log capture.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-platform-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern holds the real name only
        // after this call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code, remove_all reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename());
        // Directory iteration has no defined order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

class LogCapture {
  public:
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Clears the sink without restoring an earlier one, so captures must not be nested.
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

}  // namespace engine::test
