/*
 * Runs clip making as a sequence of steps counted by next_, with DoStep() doing one at a time. A
 * worker thread loops over the steps in Run(), while stepped mode does one per Poll(). The results
 * are for the caller only once done_ is set, or after Wait() returns.
 */
#include "engine/audio/ClipMaker.h"

#include <algorithm>

namespace engine {

ClipMaker::ClipMaker(std::vector<ClipRecipe> recipes, Options options)
    : recipes_(std::move(recipes)), options_(std::move(options)) {
#if SR_CLIPS_ON_THREAD
    // The thread starts in the body, when all the members it uses have been constructed.
    if (options_.mode == Mode::Thread) worker_ = std::thread([this] { Run(); });
#else
    options_.mode = Mode::Stepped;
#endif
}

ClipMaker::~ClipMaker() {
    cancel_ = true;
#if SR_CLIPS_ON_THREAD
    if (worker_.joinable()) worker_.join();
#endif
}

void ClipMaker::Run() {
    while (!cancel_ && DoStep()) {
    }
    // The release pairs with the acquire in Poll(), so a caller that sees true also sees the
    // finished clips and messages. It is set after a cancel too.
    done_.store(true, std::memory_order_release);
}

bool ClipMaker::DoStep() {
    const std::size_t n = recipes_.size();
    // With three recipes, step 0 reads the cache, 1 to 3 make clips, 4 writes the cache, and at 5
    // nothing is left. A cache hit jumps straight to 5, so the file is not written again.
    if (next_ == 0) {
        ++next_;
        if (options_.cacheFile.empty()) return true;
        std::string why;
        auto cached = ClipCache::Read(options_.cacheFile, options_.buildKey, why);
        // The cache must hold exactly the clips asked for, in their order.
        bool same = cached && cached->size() == n;
        for (std::size_t i = 0; same && i < n; ++i) same = (*cached)[i].name == recipes_[i].name;
        if (same) {
            clips_ = std::move(*cached);
            fromCache_ = true;
            next_ = n + 2;
            return false;
        }
        // A first start has no cache: nothing to say. Anything else is worth a line.
        if (cached)
            messages_.push_back(options_.cacheFile.string() + " holds other clips; they are made again");
        else if (std::filesystem::exists(options_.cacheFile))
            messages_.push_back(why + "; the clips are made again");
        return true;
    }
    if (next_ <= n) {
        ClipRecipe& r = recipes_[next_ - 1];
        ClipData c = r.make();
        // The recipe's name is what a later start compares with the cache, so it replaces whatever
        // make() set.
        c.name = r.name;
        clips_.push_back(std::move(c));
        ++next_;
        return true;
    }
    if (next_ == n + 1) {
        ++next_;
        std::string why;
        if (!options_.cacheFile.empty() &&
            !ClipCache::Write(options_.cacheFile, options_.buildKey, clips_, why))
            messages_.push_back(why + "; the clips will be made again next start");
    }
    return false;
}

bool ClipMaker::Poll() {
    if (done_.load(std::memory_order_acquire)) return true;
    if (options_.mode == Mode::Stepped && !DoStep()) done_.store(true, std::memory_order_release);
    return done_.load(std::memory_order_acquire);
}

void ClipMaker::Wait() {
#if SR_CLIPS_ON_THREAD
    if (options_.mode == Mode::Thread) {
        // Joining is enough, as Run() sets done_ before it ends; the joinable test lets Wait() be
        // called again.
        if (worker_.joinable()) worker_.join();
        return;
    }
#endif
    while (!Poll()) {
    }
}

}  // namespace engine
