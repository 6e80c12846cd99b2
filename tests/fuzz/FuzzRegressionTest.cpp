// Every input that once failed a loader, and the content files that seed its fuzzing, run
// through the same entries the fuzzer uses: each must come back (no crash, no broken invariant).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened comes back as an
// empty string rather than an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returning is the whole test: no result is looked at here, so a crash or a check inside the
// target is what fails.
void Feed(const fuzz::Target& t, const std::string& input) {
    t.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(FuzzRegressions, EveryKeptInputAndSeedLoadsWithoutCrashing) {
    const fs::path content = std::getenv("SR_CONTENT_DIR");
    const fs::path kept = content.parent_path() / "fuzz" / "regressions";
    // The loop below looks folders up by target name, so a folder left behind by a renamed target
    // would be skipped without a word. This catches it.
    for (const auto& folder : fs::directory_iterator(kept))
        EXPECT_NE(fuzz::Find(folder.path().filename().string()), nullptr)
            << folder.path() << " keeps inputs of no target";
    int inputs = 0;
    for (const fuzz::Target& t : fuzz::Targets()) {
        SCOPED_TRACE(t.name);
        for (const char* seed : t.seeds) {
            // Without this a missing seed would read as empty and still count as an input.
            ASSERT_TRUE(fs::exists(content / seed)) << seed;
            Feed(t, Read(content / seed));
            ++inputs;
        }
        if (fs::is_directory(kept / t.name))
            for (const auto& file : fs::directory_iterator(kept / t.name)) {
                SCOPED_TRACE(file.path().filename().string());
                Feed(t, Read(file.path()));
                ++inputs;
            }
        // Empty input goes to each target, but is left out of the count.
        Feed(t, "");
    }
    // Shows that files were really found and fed: at least nine across all targets.
    EXPECT_GT(inputs, 8);
}

TEST(FuzzRegressions, DeepInputsAreGeneratedNotStored) {
    // 100000 nested arrays: a parser that recursed once per level without a limit could exhaust
    // the stack.
    const std::string deepJson = "{\"Money\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const char* name :
         {"json", "record", "template", "project_settings", "consent_reply", "preferences"})
        Feed(*fuzz::Find(name), deepJson);
    std::string deepXml = "<Data>";
    // Opening and closing tags go in separate loops so that the elements nest 300000 deep instead
    // of standing side by side.
    for (int i = 0; i < 300000; ++i) deepXml += "<G>";
    for (int i = 0; i < 300000; ++i) deepXml += "</G>";
    Feed(*fuzz::Find("words"), deepXml + "</Data>");
}

}  // namespace
