/*
 * Checks how a two-letter upper-case language code is derived from a locale name, from a lookup of
 * environment variables and from the real process environment. The first two tests hand their
 * input in as arguments, so they touch no global state. The fixture tests change real variables
 * and the override, which the fixture restores or clears after each test.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(SystemLanguage, CodeFromLocaleNames) {
    // Only a two-letter language part counts: "fil_PH" has three letters and "r1_RU" a digit, so
    // both give an empty code, as do the language-neutral "C" and "POSIX".
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "RU"}, {"en_US", "EN"},    {"de", "DE"}, {"pt-BR", "PT"},
        {"uk_UA@euro", "UK"},  {"fr.UTF-8", "FR"}, {"C", ""},    {"C.UTF-8", ""},
        {"POSIX", ""},         {"fil_PH", ""},     {"", ""},     {"r1_RU", ""},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(SystemLanguage::CodeFromLocaleName(name), code) << name;
}

TEST(SystemLanguage, EnvironmentFollowsLocalePrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An empty LC_ALL is passed over and LC_MESSAGES decides, but LC_ALL set to "C" ends the
    // search: the result is empty although LANG names Russian.
    const Case cases[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "RU"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "DE"},
        {{{"LANG", "ru_RU.UTF-8"}}, "RU"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // A missing variable gives null and one set to "" gives an empty string, so both forms of
        // absence reach the code under test.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLanguage::FromEnvironment(env), c.expected);
    }
}

class SystemLanguageEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only variables that exist are saved, so TearDown can tell unset from empty.
        for (const char* name : names_)
            if (const char* v = std::getenv(name)) saved_[name] = v;
        // A value left from the host, such as LC_ALL, would outrank the LANG that the tests set.
        for (const char* name : names_) unsetenv(name);
    }
    void TearDown() override {
        // Clearing first removes variables that a test added and that have no saved value to
        // overwrite them.
        for (const char* name : names_) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        SystemLanguage::SetOverride(std::nullopt);
    }
    const char* names_[5] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "LC_CTYPE"};
    std::map<std::string, std::string> saved_;
};

TEST_F(SystemLanguageEnv, DetectReadsTheSystemWithoutSdlInit) {
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Detect(), "RU");
    // Get must follow this change, so the earlier Detect result may not stick.
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Get(), "EN");
}

TEST_F(SystemLanguageEnv, OverrideWinsUntilCleared) {
    setenv("LANG", "en_US.UTF-8", 1);
    SystemLanguage::SetOverride("RU");
    EXPECT_EQ(SystemLanguage::Get(), "RU");
    SystemLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(SystemLanguage::Get(), "EN");
}

}  // namespace
}  // namespace engine
