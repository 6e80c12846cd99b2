/*
 * Checks that clips are made in recipe order, kept in a cache file and read back by a later maker
 * with the same key, and that an unusable cache leads to a message and a fresh run. The cache
 * tests go through Make, which runs one ClipMaker to its end and hands back its clips, messages
 * and cache flag. The counter in Recipes outlives the makers, so it tells a cache hit from a
 * second making. The last two tests drive an AudioSystem and look at clips and sources while their
 * sound is pending or silent.
 */
#include "engine/audio/ClipMaker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Owns a fresh directory for one test or case and removes it with all it holds, so no cache
// carries over into the next.
struct Dir {
    Dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-clips-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so it needs a writable string, and path can only
        // be taken after the call.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Dir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Three recipes sharing a counter, as the game's share a synthesiser: each clip's samples
// depend on how many ran before it, so running them out of order or twice shows.
struct Recipes {
    int runs = 0;
    std::vector<ClipRecipe> Make() {
        std::vector<ClipRecipe> list;
        for (const char* name : {"a", "b", "loop"})
            list.push_back({name, [this] {
                                // Captures this, so the Recipes object must outlive every maker
                                // built from its list.
                                ++runs;
                                // The first run gives 4800 samples of 0.1, the second 0.2, the
                                // third 0.3. The first field stays empty here, yet the finished
                                // clip is expected to carry its recipe's name.
                                return ClipData{{}, std::vector<float>(4800, 0.1f * float(runs)), 1, 48000};
                            }});
        return list;
    }
};

// Each call builds a new maker, so two calls on one file act like two starts of the program. The
// out pointers may be null.
std::vector<ClipData> Make(Recipes& r, const std::filesystem::path& file, std::uint64_t key,
                           ClipMaker::Mode mode, std::vector<std::string>* messages = nullptr,
                           bool* cached = nullptr) {
    ClipMaker maker(r.Make(), {file, key, mode});
    maker.Wait();
    if (messages) *messages = maker.messages();
    if (cached) *cached = maker.fromCache();
    // The maker dies on return, so its vector is moved from rather than copied.
    return std::move(maker.clips());
}

class ClipMakerTest : public ::testing::TestWithParam<ClipMaker::Mode> {};

TEST_P(ClipMakerTest, MakesInOrderThenReadsTheCacheOfTheSameBuild) {
    Dir dir;
    // "sub" does not exist yet: the cache only appears if its parent directory is created too.
    const auto file = dir.path / "sub" / "clips.bin";
    Recipes r;
    // Starts as true so that the false expected below must have come from the maker.
    bool cached = true;
    std::vector<std::string> messages;
    auto first = Make(r, file, 7, GetParam(), &messages, &cached);
    EXPECT_FALSE(cached);
    // The streamed front() is evaluated only when the check fails, that is when there is a
    // message, so it is not called on an empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front();  // no cache yet is no news
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2].name, "loop");
    // Run 3 times 0.1: "loop" ran last, and no recipe ran twice before it.
    EXPECT_FLOAT_EQ(first[2].samples[0], 0.3f);
    ASSERT_TRUE(std::filesystem::exists(file));

    auto second = Make(r, file, 7, GetParam(), &messages, &cached);
    EXPECT_TRUE(cached);
    EXPECT_EQ(r.runs, 3) << "the cache was read, no recipe ran";
    ASSERT_EQ(second.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(second[i].name, first[i].name);
        EXPECT_EQ(second[i].samples, first[i].samples);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ClipMakerTest,
                         ::testing::Values(ClipMaker::Mode::Thread, ClipMaker::Mode::Stepped));

// A cache of another build, cut short, damaged or not a cache at all is refused with the reason,
// the clips are made again and the cache is written anew.
TEST(ClipMaker, AStaleOrDamagedCacheIsMadeAgainAndRewritten) {
    // The file is first written with key 7; key is what the second maker asks with, so 8 makes an
    // untouched file stale. spoil is a plain function pointer, so its lambdas cannot capture.
    struct Case {
        const char* what;
        std::uint64_t key;
        void (*spoil)(const std::filesystem::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"another build", 8, [](const std::filesystem::path&) {}, "another build"},
        {"flipped byte", 7,
         [](const std::filesystem::path& f) {
             // Opening for both in and out keeps the content, where out alone would truncate it.
             // One byte changes and the size stays.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(200);
             io.put('\x55');
         },
         "damaged"},
        {"cut short", 7, [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 1000); },
         "damaged"},
        {"garbage", 7, [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "hello"; },
         "not a clip cache"},
    };
    for (const Case& c : cases) {
        Dir dir;
        const auto file = dir.path / "clips.bin";
        Recipes r;
        Make(r, file, 7, ClipMaker::Mode::Stepped);
        c.spoil(file);
        std::vector<std::string> messages;
        bool cached = true;
        auto clips = Make(r, file, c.key, ClipMaker::Mode::Stepped, &messages, &cached);
        EXPECT_FALSE(cached) << c.what;
        // Three runs for the first cache and three after the refusal; taking over part of the bad
        // cache would give fewer.
        EXPECT_EQ(r.runs, 6) << c.what;
        ASSERT_EQ(clips.size(), 3u) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_NE(messages[0].find(c.reason), std::string::npos) << c.what << ": " << messages[0];
        // Asks with the key of the rewrite, 8 in the first case, so a hit shows that the file now
        // belongs to that key.
        Make(r, file, c.key, ClipMaker::Mode::Stepped, nullptr, &cached);
        EXPECT_TRUE(cached) << c.what << ": the cache was written again";
    }
}

TEST(ClipMaker, AnUnwritableCacheIsAWarningAndTheClipsStillCome) {
    Dir dir;
    // A regular file stands where the cache's directory should be, so the path cannot be created
    // whatever rights the user has.
    std::ofstream(dir.path / "file") << "x";
    Recipes r;
    std::vector<std::string> messages;
    auto clips = Make(r, dir.path / "file" / "clips.bin", 7, ClipMaker::kDefaultMode, &messages);
    EXPECT_EQ(clips.size(), 3u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot"), std::string::npos) << messages[0];
}

// Without threads the work is spread over frames: reading the cache, each recipe, writing it.
TEST(ClipMaker, SteppedDoesOnePieceOfWorkPerPoll) {
    Dir dir;
    Recipes r;
    ClipMaker maker(r.Make(), {dir.path / "clips.bin", 1, ClipMaker::Mode::Stepped});
    // Counts the poll under way. Poll 1 reads the cache, polls 2 to 4 run one recipe each and poll
    // 5 writes and returns true, so after poll 3 two recipes have run.
    int polls = 1;
    while (!maker.Poll()) {
        EXPECT_EQ(r.runs, std::max(0, polls - 1));
        ++polls;
    }
    EXPECT_EQ(polls, 5);
}

// The audio system hands out each clip at once, silent until made; a looping source asked to
// play one starts once it has its sound.
TEST(ClipMaker, TheAudioSystemFillsPendingClipsAndStartsWaitingLoops) {
    Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(true));
    Recipes r;
    // Stepped mode leaves the work to later frames, so the checks on pending clips do not race
    // with a thread.
    audio->MakeClips(r.Make(), {{}, 0, ClipMaker::Mode::Stepped});
    AudioClipPtr a = audio->FindClip("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->pending());
    EXPECT_FALSE(audio->mixer().Play(a).valid());
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->setClip(audio->FindClip("loop"));
    source->setLoop(true);
    source->Play();
    auto* once = GameObject::Create("once")->AddComponent<AudioSource>();
    once->setClip(a);
    once->Play();
    EXPECT_FALSE(source->isPlaying());
    // The cap of ten frames turns clips that never finish into a failed check instead of a hang.
    for (int i = 0; i < 10 && audio->clipsPending(); ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(audio->clipsPending());
    EXPECT_FALSE(a->pending());
    // This is the pointer fetched before the sound existed: the samples arrive in the same object,
    // so holders need not look it up again.
    EXPECT_EQ(a->frameCount(), 4800u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(once->isPlaying()) << "a one-shot asked for before its sound is not played late";
}

TEST(ClipMaker, SilentClipsAreFoundAndPlayNothing) {
    Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(true));
    // Unlike pending clips these are complete at once, just empty, so no work is outstanding.
    audio->AddSilentClips({"shot", "music_menu"});
    AudioClipPtr shot = audio->FindClip("shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->empty());
    EXPECT_FALSE(audio->mixer().Play(shot).valid());
    EXPECT_FALSE(audio->clipsPending());
}

}  // namespace
