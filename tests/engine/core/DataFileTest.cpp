// Reading hostile data: bounded texts and nesting, files that are not files, numbers beyond the
// range of the field they are meant for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Wraps inner in depth lists: Nested(2) is [[1]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(DataFile, NestingBeyondTheLimitIsRefusedBeforeItIsParsed) {
    std::string error;
    EXPECT_FALSE(DataFile::ParseJson("{\"Money\": " + Nested(100000) + "}", error));
    // The message must name the limit, which shows that the depth check refused the text and not
    // the parser.
    EXPECT_NE(error.find("deeper than 128"), std::string::npos) << error;

    // The limit is inclusive: 128 levels pass and 129 do not.
    EXPECT_TRUE(DataFile::ParseJson(Nested(128), error)) << error;
    EXPECT_FALSE(DataFile::ParseJson(Nested(129), error));
    // Brackets inside texts are not nesting, escaped quotes do not end the text.
    EXPECT_TRUE(DataFile::ParseJson(
        "{\"a\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}", error))
        << error;

    DataFile::Limits small;
    // The list below is valid JSON of 15 bytes, so its size is the only reason to refuse it.
    small.maxBytes = 10;
    EXPECT_FALSE(DataFile::ParseJson("[1, 2, 3, 4, 5]", error, small));
    EXPECT_NE(error.find("larger than 10 bytes"), std::string::npos);
    // Small and shallow enough to pass both limits, so this one is left for the parser to refuse.
    EXPECT_FALSE(DataFile::ParseJson("{\"a\": tru", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

TEST(DataFile, FilesThatCannotBeReadSayWhyWithoutThrowing) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sr_datafile_" + std::to_string(::getpid()));
    // Also creates dir itself, which the two files below need.
    std::filesystem::create_directories(dir / "settings.json");  // a folder where a file belongs
    std::ofstream(dir / "big.json") << "[" << std::string(100, ' ') << "]";
    std::ofstream(dir / "good.json") << "{\"a\": 1} // note";
    struct Case {
        const char* file;
        const char* says;  // empty: reads
    } cases[] = {
        {"settings.json", "is a folder"}, {"missing.json", "does not exist"}, {"big.json", "larger than"}};
    DataFile::Limits limits;
    // big.json has 102 bytes and good.json 16, so one limit serves both the refusal and the good
    // read.
    limits.maxBytes = 50;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataFile::ReadJson((dir / c.file).string(), error, limits)) << c.file;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
    }
    std::string error;
    // good.json ends in a comment, which is not standard JSON and has to be allowed explicitly.
    limits.comments = true;
    auto good = DataFile::ReadJson((dir / "good.json").string(), error, limits);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ((*good)["a"], 1);
    std::filesystem::remove_all(dir);
}

TEST(DataFile, BriefShowsContainersBySizeAndCutsLongTexts) {
    nlohmann::json deep = nlohmann::json::array();  // built, not parsed
    nlohmann::json* at = &deep;
    for (int i = 0; i < 200000; ++i) {
        at->push_back(nlohmann::json::array());
        // Steps into the list just added, so each round nests one level deeper. The outer lists
        // get no further elements, which keeps the pointer valid.
        at = &(*at)[0];
    }
    // Only the outermost size is told; walking 200000 levels recursively could exhaust the stack.
    EXPECT_EQ(DataFile::Brief(deep), "a list of 1");
    EXPECT_EQ(DataFile::Brief(nlohmann::json{{"a", 1}, {"b", 2}}), "an object of 2 field(s)");
    EXPECT_EQ(DataFile::Brief(std::string(500, 'x')).size(), 63u);
    EXPECT_EQ(DataFile::Brief(2.5), "2.5");
}

TEST(JsonFieldReaderNumbers, ValuesBeyondTheFieldsRangeAreRefusedAndTheDefaultKept) {
    // Swallows what the reader logs about the refused values.
    Log::SetSink([](LogLevel, std::string_view) {});
    struct Case {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"f": 3.5, "i": -7, "v": [1, 2]})", true},
        {R"({"f": 1e39})", false},         // a double, no float
        {R"({"f": 1e308})", false},        // likewise
        {R"({"f": 1e8})", false},          // a float, but beyond any sane value in a level
        {R"({"i": 10000000000})", false},  // beyond 32 bits
        {R"({"i": 4294967296})", false},   // wraps to 0 if narrowed
        {R"({"i": 1e300})", false},        // a whole number as a double
        {R"({"v": [1, 1e39]})", false},    // one bad element leaves the whole vector
        {R"({"c": [1, 0, 1e39, 1]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(c.json);
        JsonFieldReader reader(j, "numbers.json");
        // The defaults differ from zero and from the values in the refused cases, so a field that
        // was reset or half written shows. For [1, 1e39] a partial write would leave 1 where 3
        // was.
        float f = 1;
        int i = 2;
        Vector2 v{3, 4};
        Color col = Color::white();
        // All four fields are read in each case, though no case holds them all: the first has no
        // "c" and still expects no errors, so a missing field is not one.
        reader.Field("f", f);
        reader.Field("i", i);
        reader.Field("v", v);
        reader.Field("c", col);
        EXPECT_EQ(reader.errors() == 0, c.ok);
        if (!c.ok) {
            EXPECT_EQ(f, 1);
            EXPECT_EQ(i, 2);
            EXPECT_EQ(v, Vector2(3, 4));
            EXPECT_EQ(col, Color::white());
        }
    }
    // The sink is shared by the whole process, so it must not outlast this test. The loop uses
    // EXPECT, not ASSERT, so a failed check does not return before this line.
    Log::SetSink(nullptr);
}

}  // namespace
