/*
 * Checks which addresses are handed to the desktop's opener and how a failed start is reported.
 * Most tests inject a launcher that records argument lists instead of starting a program, so no
 * browser opens. The last test calls SpawnDetached directly and does start a process.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "PlatformTestHelpers.h"

namespace engine {
namespace {

// Stands in for the process launcher: it stores each argument list and returns the preset result.
// The returned function captures this, so the recorder must stay in place and outlive the opener;
// the tests therefore declare it first.
struct RecordingLauncher {
    std::vector<std::vector<std::string>> calls;
    bool result = true;
    UrlOpener::Launcher AsLauncher() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        };
    }
};

TEST(UrlOpener, PassesWebAddressesToXdgOpenAsOneArgument) {
    RecordingLauncher launcher;
    UrlOpener opener(launcher.AsLauncher());
    // The shell characters must arrive unchanged inside the second argument, since nothing may
    // split or expand them.
    const std::string url = "https://example.org/privacy?a=1&b=$(reboot);x";
    EXPECT_TRUE(opener.Open(url));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(opener.Open("HTTP://example.org"));
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(UrlOpener, RefusesAnythingButPlainWebAddresses) {
    RecordingLauncher launcher;
    UrlOpener opener(launcher.AsLauncher());
    test::LogCapture log;
    // Covers other schemes, a missing scheme, an empty host, characters before the scheme, and a
    // space or newline inside the address. Each refusal must write one log line and never reach
    // the launcher.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org",
        "example.org",
        "",
        "http://",
        "https:///path",
        "-https://example.org",
        " https://example.org",
        "https://example.org/a b",
        "https://example.org/\n--help",
    };
    for (const char* url : refused) EXPECT_FALSE(opener.Open(url)) << url;
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_EQ(log.lines.size(), std::size(refused));
}

TEST(UrlOpener, ReportsAFailedLaunch) {
    RecordingLauncher launcher;
    // The address itself is acceptable here, so the false result and the single log line come from
    // the launch alone.
    launcher.result = false;
    UrlOpener opener(launcher.AsLauncher());
    test::LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(UrlOpener, SpawnDetachedRunsProgramsDirectlyAndReportsExecFailure) {
    test::LogCapture log;
    EXPECT_TRUE(UrlOpener::SpawnDetached({"true"}));
    // The failure to execute must travel back to the caller even though the program is started
    // detached.
    EXPECT_FALSE(UrlOpener::SpawnDetached({"/nonexistent/sr-no-such-program", "https://example.org"}));
    EXPECT_FALSE(UrlOpener::SpawnDetached({}));
    // No shell: a command line with shell syntax is one program name that does not exist.
    EXPECT_FALSE(UrlOpener::SpawnDetached({"true; false"}));
}

}  // namespace
}  // namespace engine
