/*
 * Finds the user's language code, with a process-wide override taking precedence over detection.
 * Detection tries SDL's locales and falls back to the environment when they yield no code. Both
 * sources reduce locale names through CodeFromLocaleName(), so they share one output format.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

std::optional<std::string>& OverrideSlot() {
    static std::optional<std::string> code;
    return code;
}

}  // namespace

std::string SystemLanguage::Get() {
    // An override holding an empty string still counts as set and is returned without detection.
    if (const auto& code = OverrideSlot()) return *code;
    return Detect();
}

void SystemLanguage::SetOverride(std::optional<std::string> code) {
    OverrideSlot() = std::move(code);
}

std::string SystemLanguage::Detect() {
    std::string code = FromSdl();
    if (!code.empty()) return code;
    return FromEnvironment([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

std::string SystemLanguage::FromSdl() {
    // Needs no SDL_Init; returns nullptr when the platform offers nothing.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {};
    std::string code;
    // The first locale that reduces to a code wins; a three-letter language such as "fil" is
    // passed over.
    for (const SDL_Locale* l = locales; l->language != nullptr && code.empty(); ++l)
        code = CodeFromLocaleName(l->language);
    // The loop reads strings inside this block, so it is freed only afterwards; code holds its own
    // copy.
    SDL_free(locales);
    return code;
}

std::string SystemLanguage::FromEnvironment(const EnvLookup& env) {
    // The first variable that is set and non-empty decides, as in setlocale(); a "C" there means
    // no language rather than "look further".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value != nullptr && value[0] != '\0') return CodeFromLocaleName(value);
    }
    return {};
}

std::string SystemLanguage::CodeFromLocaleName(std::string_view name) {
    std::size_t end = name.find_first_of("_-.@");
    // Without a separator end is npos, and substr takes the whole name.
    std::string_view language = name.substr(0, end);
    if (language.size() != 2) return {};
    std::string code;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return code;
}

}  // namespace engine
