/*
 * Checks that the sink writes each event as one line of JSON, adds to an existing file, and goes
 * on quietly when the file can't be opened. The tests read the file back through Lines, in the
 * first case while the sink is still open. Some lines are parsed as JSON and one is compared as
 * exact text.
 */
#include "engine/platform/JsonLinesAnalyticsSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PlatformTestHelpers.h"

namespace engine {
namespace {

// A line break at the end of the file adds no empty entry, so the size equals the number of
// events. A file that can't be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalyticsSink, EachEventIsOneJsonLineAvailableAtOnce) {
    test::TempDir dir;
    auto file = dir.path() / JsonLinesAnalyticsSink::DefaultFileName;
    JsonLinesAnalyticsSink sink(file);
    ASSERT_TRUE(sink.IsOpen());
    // The level name holds a line break and quotes. Unless they are escaped, the event would
    // spread over two lines and break the count below.
    sink.LogEvent("LevelStarted",
                  {{"mode", std::string("Campaign")}, {"level", std::string("Level 1\n\"quoted\"")}});
    // Readable before the sink is closed: nothing waits in a buffer.
    ASSERT_EQ(Lines(file).size(), 1u);
    sink.LogEvent("LevelCompleted",
                  {{"stars", std::int64_t{3}}, {"time", 12.5}, {"result", std::string("Win")}});
    sink.LogEvent("NoParams", {});

    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    // The exact text also fixes the order: parameters stay as passed in, where sorting by name
    // would put "result" first.
    EXPECT_EQ(lines[1], R"({"event":"LevelCompleted","params":{"stars":3,"time":12.5,"result":"Win"}})");
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["params"]["level"], "Level 1\n\"quoted\"");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());
}

TEST(JsonLinesAnalyticsSink, AppendsAcrossRuns) {
    test::TempDir dir;
    auto file = dir.path() / "analytics.jsonl";
    // Each temporary sink is gone at the end of its statement, so the second one reopens the file.
    // Opening with truncation would leave only one line.
    JsonLinesAnalyticsSink(file).LogEvent("First", {});
    JsonLinesAnalyticsSink(file).LogEvent("Second", {});
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "Second");
}

TEST(JsonLinesAnalyticsSink, UnopenableFileIsLoggedOnceAndEventsAreDropped) {
    test::TempDir dir;
    // Must exist before the sink, whose constructor already tries to open the file. The single
    // line covers that failure and both dropped events.
    test::LogCapture log;
    JsonLinesAnalyticsSink sink(dir.path() / "missing-dir" / "analytics.jsonl");
    EXPECT_FALSE(sink.IsOpen());
    sink.LogEvent("A", {});
    sink.LogEvent("B", {});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("analytics.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace engine
