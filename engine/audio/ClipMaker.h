#pragma once
// Makes a list of clips away from the frames: first from the cache file when it holds this
// build's clips, otherwise by running each recipe in order (then writing the cache). On a
// worker thread, or, in builds without threads (SR_NO_THREADS, or a web build without
// pthreads), one piece of work per Poll on the caller's thread so frames keep coming.
//
// The recipes run in list order on one thread, so they may share state (a synthesiser's
// noise generator). They must not touch the engine (no logging): what goes wrong is kept in
// messages() for the main thread to log.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/ClipCache.h"

#if defined(SR_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define SR_CLIPS_ON_THREAD 0
#else
#define SR_CLIPS_ON_THREAD 1
#include <thread>
#endif

namespace engine {

struct ClipRecipe {
    std::string name;
    std::function<ClipData()> make;  // the clip's name is taken from the recipe
};

class ClipMaker {
  public:
    enum class Mode { Thread, Stepped };
    static constexpr Mode kDefaultMode = SR_CLIPS_ON_THREAD ? Mode::Thread : Mode::Stepped;
    struct Options {
        std::filesystem::path cacheFile;  // empty: no cache
        std::uint64_t buildKey = 0;
        Mode mode = kDefaultMode;
    };

    ClipMaker(std::vector<ClipRecipe> recipes, Options options);
    // Stops after the piece of work under way (a worker is joined).
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // True once every clip is made. Stepped: does the next piece of work first.
    bool Poll();
    // Blocks until every clip is made.
    void Wait();
    // After Poll() or Wait() said so: the clips in recipe order, and what went wrong on the way.
    std::vector<ClipData>& clips() { return clips_; }
    const std::vector<std::string>& messages() const { return messages_; }
    bool fromCache() const { return fromCache_; }

  private:
    bool DoStep();  // false when there is nothing left to do
    void Run();

    std::vector<ClipRecipe> recipes_;
    Options options_;
    std::vector<ClipData> clips_;
    std::vector<std::string> messages_;
    std::size_t next_ = 0;  // 0: read the cache; 1..n: recipe n-1; n+1: write the cache
    bool fromCache_ = false;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
#if SR_CLIPS_ON_THREAD
    std::thread worker_;
#endif
};

}  // namespace engine
