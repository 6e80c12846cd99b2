/*
 * Checks the path of a word from XML text to a label on screen. The WordTable tests call the
 * static LoadTable through Load and compare the resulting maps, with no engine involved. The
 * LocalizationTest fixture writes a table to the temporary directory, creates a manager that reads
 * it and puts labels in the scene, then changes the device language or the manager's language. A
 * last test holds the word table in the content directory to the same loader and compares its two
 * languages key by key.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/core/ContentDirectory.h"
#include "game/localisation_audio/LocaleString.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "tests/game/localisation_audio/L10nAudioFixture.h"

using MyGame::Managers::LocalizationManager;
using MyGame::UI::LocaleString;
using Languages = LocalizationManager::Languages;

namespace {

// The order matters to the malformed table cases: English is read in full before Russian.
const std::vector<std::string> Both{"EN", "RU"};

// Returns whatever LoadTable managed to fill in, even when it fails. A caller that cares about the
// verdict passes ok. The name "words.xml" is only a label that turns up in log lines, since the
// text itself is passed in.
Languages Load(const std::string& xml, const std::vector<std::string>& tags = Both, bool* ok = nullptr) {
    Languages out;
    bool result = LocalizationManager::LoadTable(xml, tags, out, "words.xml");
    if (ok) *ok = result;
    return out;
}

class LocalizationTest : public l10n_audio_test::L10nAudioTest {
  protected:
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // the manager can open it.
    std::string WriteTable(const std::string& xml) {
        auto path = dir / "words.xml";
        std::ofstream(path) << xml;
        return path.string();
    }
    // The batch holds back activation until it goes out of scope at the return, after languageFile
    // and tags are set. Without it the component would wake with its default fields and read the
    // wrong table. Each call overwrites the same words.xml.
    LocalizationManager* MakeManager(const std::string& xml, std::vector<std::string> tags = Both) {
        auto* obj = engine::GameObject::Create("Localization");
        // Fields are set before Awake, as a scene file would set them.
        engine::Engine::ActivationBatch batch;
        auto* manager = obj->AddComponent<LocalizationManager>();
        manager->languageFile = WriteTable(xml);
        manager->tags = std::move(tags);
        return manager;
    }
    // The LocaleString sits on the parent and the UIText on a child, so these tests also cover
    // finding the text below the component. The authored text shows whether a refresh replaced
    // anything.
    engine::UIText* MakeLabel(const std::string& key, const std::string& authored) {
        auto* root = engine::GameObject::Create("Label");
        root->AddComponent<LocaleString>(key);
        auto* text = engine::GameObject::Create("Text", root->transform())->AddComponent<engine::UIText>();
        text->text = authored;
        return text;
    }
};

const char* FlatTable = R"(<Data>
  <EN Key="play" Word="Play"/><RU Key="play" Word="Играть"/>
  <EN Key="back" Word="Back"/><RU Key="back" Word="Назад"/>
</Data>)";

// Groups carry no meaning for the table: an entry counts at whatever depth it stands, and the
// order of the languages within a group does not matter either.
TEST(WordTable, EntriesNestedBelowGroupsLoadTheSameWordsAsFlatOnes) {
    const char* nested = R"(<Data>
  <Menu><EN Key="play" Word="Play"/><Deeper><RU Key="play" Word="Играть"/></Deeper></Menu>
  <Panels><RU Key="back" Word="Назад"/><EN Key="back" Word="Back"/></Panels>
</Data>)";
    Languages flat = Load(FlatTable);
    // Compares the whole maps, so a missing word, an extra word or an extra language fails here.
    // The checks below rule out two results that are equal but both empty.
    EXPECT_EQ(Load(nested), flat);
    EXPECT_EQ(flat.at("RU").at("back"), "Назад");
    EXPECT_EQ(flat.at("EN").size(), 2u);
}

// A walk that called itself once per level would need 300000 stack frames here. The entry at the
// bottom shows that the depth is reached, and the one after the closing tags that the walk finds
// its way back to the top level.
TEST(WordTable, GroupsNestedThreeHundredThousandDeepLoadWithoutExhaustingTheStack) {
    std::string deep = "<Data><EN Key=\"play\" Word=\"Play\"/>";
    for (int i = 0; i < 300000; ++i) deep += "<G>";
    deep += "<RU Key=\"play\" Word=\"Играть\"/>";
    for (int i = 0; i < 300000; ++i) deep += "</G>";
    deep += "<EN Key=\"back\" Word=\"Back\"/></Data>";
    Languages words = Load(deep);
    EXPECT_EQ(words.at("RU").at("play"), "Играть");
    EXPECT_EQ(words.at("EN").at("back"), "Back") << "the walk goes on after climbing back out";
}

// Only EN is asked for, so DE and RU are dropped in the same way. The lower case "en" entry is no
// EN entry either, which is why key "b" is absent from the result.
TEST(WordTable, CodesNotInTagsAreIgnoredAndNamesAreCaseSensitive) {
    Languages words = Load(R"(<Data><EN Key="a" Word="A"/><DE Key="a" Word="Ä"/><en Key="b" Word="B"/>
                                  <RU Key="a" Word="А"/></Data>)",
                           {"EN"});
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words.at("EN"), (LocalizationManager::Words{{"a", "A"}}));
}

// References are decoded in keys as well as in words: the key k&amp;1 is looked up as k&1. Both
// number forms appear, so &#1055; gives П, &#x0440; gives р and &#8230; gives the ellipsis.
TEST(WordTable, CharacterAndEntityReferencesAreDecoded) {
    Languages words = Load(
        R"(<Data><EN Key="k&amp;1" Word="Tom &amp; Jerry &lt;3 &quot;&#1055;&#x0440;&quot;&#8230;"/></Data>)");
    EXPECT_EQ(words.at("EN").at("k&1"), "Tom & Jerry <3 \"Пр\"…");
}

// Each case must fail, log exactly one line and keep the entries read before the fault. With the
// repeated key, "a" keeps its first word "A", "A2" is refused and "c" is never reached. Broken XML
// differs: nothing is kept, not even the entry that stands before the break.
TEST(WordTable, MalformedTablesStopAtTheFaultAndKeepWhatCameBefore) {
    struct Case {
        const char* name;
        const char* xml;
        LocalizationManager::Words en, ru;
        const char* logged;
    };
    const Case cases[] = {
        {"no Data element", R"(<Words><EN Key="a" Word="A"/></Words>)", {}, {}, "no \"Data\""},
        {"not XML", R"(<Data><EN Key="a" Word="A"></Data>)", {}, {}, "not a readable XML"},
        {"entry without Key",
         R"(<Data><EN Key="a" Word="A"/><EN Word="B"/><EN Key="c" Word="C"/></Data>)",
         {{"a", "A"}},
         {},
         "no \"Key\""},
        {"entry without Word",
         R"(<Data><EN Key="a" Word="A"/><EN Key="b"/><EN Key="c" Word="C"/></Data>)",
         {{"a", "A"}},
         {},
         "no \"Word\""},
        {"repeated key",
         R"(<Data><EN Key="a" Word="A"/><EN Key="a" Word="A2"/><EN Key="c" Word="C"/></Data>)",
         {{"a", "A"}},
         {},
         "repeats the key \"a\""},
        // English loads in full before Russian is read, so only the Russian words are cut short.
        {"fault in the second language",
         R"(<Data><EN Key="a" Word="A"/><RU Key="a" Word="А"/><RU Key="b"/><RU Key="c" Word="В"/><EN Key="c" Word="C"/></Data>)",
         {{"a", "A"}, {"c", "C"}},
         {{"a", "А"}},
         "words.xml:1: <RU> has no \"Word\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        // Info lines are collected too, unlike in the fixture, so the count of one below means
        // that nothing else was logged at any level.
        engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
        bool ok = true;
        Languages words = Load(c.xml, Both, &ok);
        // The sink refers to the local lines vector, so it is withdrawn before the vector goes out
        // of scope.
        engine::Log::SetSink({});
        EXPECT_FALSE(ok);
        // A language missing from the result and one with no words count as the same here, so a
        // case can write {} for either.
        auto words_of = [&](const char* code) {
            auto it = words.find(code);
            return it == words.end() ? LocalizationManager::Words{} : it->second;
        };
        EXPECT_EQ(words_of("EN"), c.en);
        EXPECT_EQ(words_of("RU"), c.ru);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("words.xml"), std::string::npos) << lines[0];
    }
}

// Ukrainian, German and an empty device code all fall back to English; only RU selects Russian.
// Each round first stores the opposite of the expected language, so a manager that trusted the
// stored value would fail, as would one that did not write its choice back.
TEST_F(LocalizationTest, LanguageIsRussianOnlyOnARussianDeviceAndIsStored) {
    const std::pair<const char*, const char*> cases[] = {
        {"RU", "RU"}, {"UK", "EN"}, {"EN", "EN"}, {"DE", "EN"}, {"", "EN"}};
    for (auto [device, expected] : cases) {
        SCOPED_TRACE(device);
        // A language stored by an earlier run never wins over the device.
        store->SetString(LocalizationManager::LanguageKey, std::string(expected) == "RU" ? "EN" : "RU");
        // Must come before MakeManager, because the manager picks its language when it wakes.
        engine::SystemLanguage::SetOverride(device);
        LocalizationManager* manager = MakeManager(FlatTable);
        EXPECT_EQ(manager->GetLang(), expected);
        EXPECT_EQ(store->GetString(LocalizationManager::LanguageKey), expected);
        EXPECT_EQ(LocalizationManager::Instance(), manager) << "the newest manager is the instance";
    }
}

// Changing the language stores it at once but does not touch the labels; each label changes when
// its own RefreshString is called. A key without a word leaves the text alone, both at the start
// and after a later refresh.
TEST_F(LocalizationTest, LabelsShowTheCurrentLanguageAndFollowSetLangOnRefresh) {
    MakeManager(FlatTable);
    engine::UIText* play = MakeLabel("play", "authored");
    engine::UIText* missing = MakeLabel("no_such_key", "authored");
    Frame();  // Start refreshes every label once
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(missing->text, "authored");

    LocalizationManager::Instance()->SetLang("RU");
    EXPECT_EQ(store->GetString(LocalizationManager::LanguageKey), "RU");
    EXPECT_EQ(play->text, "Play") << "shown texts keep their word until refreshed";
    play->gameObject()->GetComponentInParent<LocaleString>()->RefreshString();
    EXPECT_EQ(play->text, "Играть");

    // Lang stores the code without checking it against the table, so the stored language can be
    // one that has no words at all.
    LocalizationManager::Instance()->Lang("FR");  // a language the table lacks
    EXPECT_EQ(store->GetString(LocalizationManager::LanguageKey), "FR");
    play->gameObject()->GetComponentInParent<LocaleString>()->RefreshString();
    EXPECT_EQ(play->text, "Играть") << "no word: the text is left as it was";
}

// The language follows the device, not the loaded tags, so GetLang is RU while the table holds
// only EN. The label does not fall back to English, though the English word can still be fetched
// by naming its language.
TEST_F(LocalizationTest, RussianDeviceWithOnlyEnglishLoadedKeepsAuthoredTexts) {
    engine::SystemLanguage::SetOverride("RU");
    LocalizationManager* manager = MakeManager(FlatTable, {"EN"});
    engine::UIText* play = MakeLabel("play", "authored");
    Frame();
    EXPECT_EQ(manager->GetLang(), "RU");
    EXPECT_EQ(play->text, "authored");
    EXPECT_EQ(manager->GetWord("EN", "play"), "Play");
}

TEST_F(LocalizationTest, MissingTableFileIsLoggedAndLeavesTextsAsAuthored) {
    {
        // The inner block ends the batch, so the manager wakes and tries the absent file before
        // the label is created.
        engine::Engine::ActivationBatch batch;
        engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>()->languageFile =
            (dir / "absent.xml").string();
    }
    engine::UIText* play = MakeLabel("play", "authored");
    Frame();
    EXPECT_TRUE(Logged("absent.xml: cannot open the word table"));
    EXPECT_EQ(play->text, "authored");
}

// Keeps the two languages of the shipped table in step. Adding a key to one language only fails
// one of the loops below, and the English word must not be empty.
TEST(ShippedWordTable, LoadsCleanlyAndEveryKeyHasBothLanguages) {
    std::ifstream in(MyGame::ContentDirectory::Get() + "/" + LocalizationManager::DefaultLanguageFile);
    ASSERT_TRUE(in) << "the word table ships in content/";
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts as false, so the assertion below passes only if LoadTable reports success.
    bool ok = false;
    Languages words = Load(xml, Both, &ok);
    ASSERT_TRUE(ok);
    const auto& en = words.at("EN");
    const auto& ru = words.at("RU");
    EXPECT_GT(en.size(), 30u);
    for (const auto& [key, word] : en) {
        EXPECT_TRUE(ru.count(key)) << key << " has no Russian word";
        EXPECT_FALSE(word.empty()) << key;
    }
    for (const auto& [key, word] : ru) EXPECT_TRUE(en.count(key)) << key << " has no English word";
    // Sample keys that must exist. The loops above would not notice a key removed from both
    // languages.
    for (const char* key : {"consent_question_1", "consent_yes", "consent_no", "consent_learn_more",
                            "menu_campaign", "settings_music", "match_restart"})
        EXPECT_TRUE(en.count(key)) << key;
}

}  // namespace
