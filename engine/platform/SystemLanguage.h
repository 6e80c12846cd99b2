#pragma once
// The user's language as a two-letter upper-case code ("EN", "RU"). Asks SDL's preferred locales
// first, then the POSIX locale variables in their precedence order (LC_ALL, LC_MESSAGES, LANG).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
  public:
    using EnvLookup = std::function<const char*(const char*)>;

    // The override when one is set, otherwise Detect().
    static std::string Get();
    // Tests (and a future language option) pin the answer; an empty optional clears it.
    static void SetOverride(std::optional<std::string> code);

    // Empty text when neither SDL nor the environment names a language (for example LANG=C).
    static std::string Detect();
    static std::string FromSdl();
    static std::string FromEnvironment(const EnvLookup& env);

    // "ru_RU.UTF-8" -> "RU", "de" -> "DE", "pt-BR" -> "PT"; "C", "POSIX" or anything whose language
    // part is not two letters -> empty.
    static std::string CodeFromLocaleName(std::string_view name);
};

}  // namespace engine
