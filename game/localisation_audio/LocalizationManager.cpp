/*
 * Looks up interface words by language and key, and decides which language is current. Awake
 * settles the language first, from the player's stored pick or else from the device, and then
 * reads the XML file into languages_ through LoadTable. From then on GetWord answers from that map
 * without touching the file. ChooseLang is the route for a change during play: it stores the pick,
 * switches the language, and then tells the texts and the listeners. Without a preferences store
 * the language still works, but lives in the member alone.
 */
#include "game/localisation_audio/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/ContentDirectory.h"

#include "engine/core/Objects.h"
#include "game/localisation_audio/LocaleString.h"

SR_REGISTER_COMPONENT(MyGame::Managers::LocalizationManager);

namespace MyGame::Managers {

namespace {

// 1-based line of a byte offset, for log lines a translator can follow to the entry.
int LineOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), end, '\n'));
}

// Calls visit on every element below `parent` in document order; stops when visit returns false.
// A walk without recursion: a table nested a million elements deep costs time, not the stack.
bool ForEachElementBelow(const pugi::xml_node& parent,
                         const std::function<bool(const pugi::xml_node&)>& visit) {
    pugi::xml_node node = parent.first_child();
    while (node) {
        const bool element = node.type() == pugi::node_element;
        if (element && !visit(node)) return false;
        // Goes down before going sideways, which gives document order. Text and other nodes that
        // aren't elements are stepped over without a visit.
        if (element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until some ancestor has a next sibling. Reaching `parent` means everything below
        // it has been seen; without that test the walk would run on into the siblings of `parent`.
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == parent) return true;
        }
        node = node.next_sibling();
    }
    return true;
}

}  // namespace

bool LocalizationManager::LoadTable(std::string_view xml, const std::vector<std::string>& tags,
                                    Languages& out, std::string_view source) {
    const std::string where(source);
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8, so the parser doesn't guess it from the first bytes.
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        engine::Log::Error(where + ":" + std::to_string(LineOf(xml, parsed.offset)) +
                           ": not a readable XML word table (" + parsed.description() + "); no words loaded");
        return false;
    }
    pugi::xml_node data = doc.child("Data");
    if (!data) {
        engine::Log::Error(where + ": the word table has no \"Data\" document element; no words loaded");
        return false;
    }
    // Walks the whole table once for each code. With the codes EN and RU, a faulty EN entry ends
    // loading before any RU word is read, while a faulty RU entry leaves the EN words complete.
    for (const std::string& code : tags) {
        // Creates the language even when the table has no entry for it. Words already in `out`
        // count as taken, so loading the same table twice into one map reports a repeated key.
        Words& words = out[code];
        bool ok = ForEachElementBelow(data, [&](const pugi::xml_node& entry) {
            // Elements with another name are passed over, but the walk still goes into them, so
            // entries may sit inside grouping elements.
            if (code != entry.name()) return true;
            pugi::xml_attribute key = entry.attribute("Key");
            pugi::xml_attribute word = entry.attribute("Word");
            const std::string at =
                where + ":" + std::to_string(LineOf(xml, entry.offset_debug())) + ": <" + code + ">";
            if (!key || !word) {
                engine::Log::Error(at + " has no \"" + (key ? "Word" : "Key") +
                                   "\" attribute; the word table is read only up to here");
                return false;
            }
            // emplace leaves an existing word alone, so the first of two entries with the same key
            // is the one kept.
            if (!words.emplace(key.value(), word.value()).second) {
                engine::Log::Error(at + " repeats the key \"" + key.value() +
                                   "\"; the word table is read only up to here");
                return false;
            }
            return true;
        });
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> LocalizationManager::GetWord(std::string_view lan, std::string_view key) const {
    auto language = languages_.find(lan);
    if (language == languages_.end()) return std::nullopt;
    auto word = language->second.find(key);
    if (word == language->second.end()) return std::nullopt;
    return word->second;
}

void LocalizationManager::Lang(std::string_view value) {
    if (engine::PreferencesStore::HasCurrent())
        engine::PreferencesStore::Current().SetString(LanguageKey, value);
    lang = std::string(value);
}

void LocalizationManager::SetLang(std::string_view lan) {
    if (!engine::PreferencesStore::HasCurrent()) {
        lang = std::string(lan);
        return;
    }
    // The value is read back after it is written, so `lang` holds what the store returns for the
    // key.
    engine::PreferencesStore& prefs = engine::PreferencesStore::Current();
    prefs.SetString(LanguageKey, lan);
    lang = prefs.GetString(LanguageKey);
}

void LocalizationManager::ChooseLang(std::string_view lan) {
    if (lan != "EN" && lan != "RU") return;
    if (engine::PreferencesStore::HasCurrent()) {
        engine::PreferencesStore& prefs = engine::PreferencesStore::Current();
        prefs.SetString(ChosenLanguageKey, lan);
        prefs.Save();
    }
    // The switch comes before the refresh and the event, so texts and listeners that ask for the
    // current language get the new one.
    SetLang(lan);
    std::vector<UI::LocaleString*> strings;
    engine::FindObjectsOfType(strings);  // hidden ones take their word when they are shown
    for (UI::LocaleString* s : strings) s->RefreshString();
    LanguageChanged(lang);
}

std::string LocalizationManager::ResolvedFilePath() const {
    std::filesystem::path path(languageFile);
    if (path.is_absolute()) return path.string();
    return (std::filesystem::path(ContentDirectory::Get()) / path).string();
}

void LocalizationManager::Awake() {
    instance = this;
    // The device's language at every start, unless the player picked one in the settings:
    // "SLanguageL" is rewritten each start, so the player's pick is kept under its own key.
    std::string chosen = engine::PreferencesStore::HasCurrent()
                             ? engine::PreferencesStore::Current().GetString(ChosenLanguageKey)
                             : std::string();
    // Any other stored value counts as no pick. The device's language then decides, and a device
    // set to anything but Russian gets English.
    if (chosen == "EN" || chosen == "RU")
        SetLang(chosen);
    else
        SetLang(engine::SystemLanguage::Get() == "RU" ? "RU" : "EN");

    const std::string path = ResolvedFilePath();
    std::string error;
    auto text = engine::DataFile::ReadText(path, error, MaxTableBytes);
    if (!text) {
        engine::Log::Error(path + ": cannot open the word table (" + error +
                           "); interface texts stay as authored");
        return;
    }
    // The result can be dropped: LoadTable has logged a fault itself, and the words read before it
    // stay in languages_.
    LoadTable(*text, tags, languages_, path);
}

void LocalizationManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, tags);
    SR_FIELD(v, languageFile);
}

}  // namespace MyGame::Managers
