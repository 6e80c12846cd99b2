// libFuzzer entry of one target, chosen by SR_FUZZ_TARGET at build time.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

#define SR_FUZZ_STRING_(x) #x
#define SR_FUZZ_STRING(x) SR_FUZZ_STRING_(x)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = [] {
        const fuzz::Target* t = fuzz::Find(SR_FUZZ_STRING(SR_FUZZ_TARGET));
        if (!t) {
            std::fprintf(stderr, "no fuzz target named %s\n", SR_FUZZ_STRING(SR_FUZZ_TARGET));
            std::abort();
        }
        return t;
    }();
    target->run(data, size);
    return 0;
}

// SR_FUZZ_LIST_SEEDS=1: print the content files that start this target's corpus, and stop.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("SR_FUZZ_LIST_SEEDS")) {
        if (const fuzz::Target* t = fuzz::Find(SR_FUZZ_STRING(SR_FUZZ_TARGET)))
            for (const char* seed : t->seeds) std::printf("%s\n", seed);
        std::exit(0);
    }
    return 0;
}
