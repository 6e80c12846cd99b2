#pragma once
// The word table of the interface: every language's words side by side in one XML file, loaded
// when the manager is created. The current language follows the device (Russian or English) and
// is written to the preferences under "SLanguageL" whenever it is set.
//
// Table format: a document element "Data"; below it, at any depth, elements named after a
// language code with the attributes "Key" and "Word". A malformed entry (or a repeated key)
// stops loading there; the words read before it stay available.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace MyGame::Managers {

class LocalizationManager : public engine::Component {
  public:
    // A word table larger than this is refused unread (ours is a few tens of kilobytes).
    static constexpr std::size_t MaxTableBytes = std::size_t{8} << 20;
    SR_COMPONENT(LocalizationManager)

    using Words = std::map<std::string, std::string, std::less<>>;
    using Languages = std::map<std::string, Words, std::less<>>;

    static constexpr const char* LanguageKey = "SLanguageL";
    // The language the player picked in the settings; wins over the device's from then on.
    static constexpr const char* ChosenLanguageKey = "SLanguageChosen";
    static constexpr const char* DefaultLanguageFile = "localisation/words.xml";

    // Codes to load, in order; the manager only ever selects "EN" and "RU".
    std::vector<std::string> tags{"EN", "RU"};
    // The word table file, relative to the content directory unless absolute.
    std::string languageFile = DefaultLanguageFile;

    // The most recently created manager (none once it has gone with its scene).
    static LocalizationManager* Instance() { return instance.get(); }

    // The word for `key` in the current language, or in `lan`; none when the table lacks it.
    std::optional<std::string> GetWord(std::string_view key) const { return GetWord(lang, key); }
    std::optional<std::string> GetWord(std::string_view lan, std::string_view key) const;

    const std::string& Lang() const { return lang; }
    // Stores the code under "SLanguageL" and makes it current.
    void Lang(std::string_view value);
    const std::string& GetLang() const { return lang; }
    // Stores the code under "SLanguageL", then makes the stored value current.
    void SetLang(std::string_view lan);

    // The player's pick (EN or RU; anything else is ignored): stored under ChosenLanguageKey,
    // made current, and every text on screen takes its word again.
    void ChooseLang(std::string_view lan);
    engine::Event<const std::string&> LanguageChanged;

    const Languages& languages() const { return languages_; }

    // Parses `xml` and adds the entries of each code in `tags` to `out`. Returns false (after
    // one log line naming `source` and the element) when the table is malformed; the pairs read
    // before the fault are kept.
    static bool LoadTable(std::string_view xml, const std::vector<std::string>& tags, Languages& out,
                          std::string_view source);

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::string ResolvedFilePath() const;

    static inline engine::Ref<LocalizationManager> instance;
    std::string lang;
    Languages languages_;
};

}  // namespace MyGame::Managers
