#pragma once
// One entry a loader of outside data: the libFuzzer programs (fuzz_<name>) run them on generated
// input, the ordinary tests run them on every input that once failed (fuzz/regressions/<name>/).
// An entry must never crash, hang or trip a sanitizer, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
    // Files of content/ that start the corpus (relative to the content folder).
    std::vector<const char*> seeds;
};

const std::vector<Target>& Targets();
const Target* Find(std::string_view name);

}  // namespace fuzz
