// What data can name must exist in the running game: every component class of the sources is
// known to the registry, and every template and clip that the catalogue, the templates and the
// components' defaults name resolves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIObjectView.h"
#include "game/core/CatalogueLoader.h"
#include "game/localisation_audio/SoundBank.h"
#include "game/menus/LevelPicture.h"

namespace {

namespace fs = std::filesystem;

// Every class of engine/ and game/ that declares itself a component (SR_COMPONENT).
std::set<std::string> ComponentClassesInSources() {
    // Needs SR_CONTENT_DIR to name the content folder inside the source tree, because engine/ and
    // game/ are looked for beside it.
    const fs::path root = fs::path(std::getenv("SR_CONTENT_DIR")).parent_path();
    // Anchored to the start of the line, so a #define of the macro or a commented-out use does not
    // count as a class.
    const std::regex declared(R"(^\s*SR_COMPONENT\((\w+)\))");
    // Takes the quoted name, not the class: SR_COMPONENT_NAMED(Foo, "Bar") gives Bar. The re
    // delimiter is needed because the pattern itself contains a bracket followed by a quote, which
    // would end a plain raw string.
    const std::regex named(R"re(^\s*SR_COMPONENT_NAMED\(\w+,\s*"(\w+)"\))re");
    std::set<std::string> names;
    for (const char* top : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // Read line by line, so a declaration is found only when the macro and its name stand
            // on one line.
            for (std::string line; std::getline(in, line);) {
                // Holds the result of whichever search succeeded; both patterns keep the name in
                // group 1, so one insert serves both.
                std::smatch m;
                if (std::regex_search(line, m, declared) || std::regex_search(line, m, named))
                    names.insert(m[1]);
            }
        }
    }
    // Every object has its own Transform; a data file sets position, rotation and scale instead.
    names.erase("Transform");
    return names;
}

// Collects the clip names that components hold: string fields whose name ends in "Sound".
class SoundFields : public engine::RefOnlyVisitor {
  public:
    // Grows across calls and is never cleared here, so callers compare its size before and after a
    // visit to see what one component added.
    std::vector<std::pair<std::string, std::string>> found;  // field, clip name
    void Field(std::string_view name, std::string& v) override {
        // The length is tested first because size() - 5 would wrap round for a shorter name and
        // substr would throw. "HitSound" and plain "Sound" both match; an empty value names no
        // clip and is skipped.
        if (name.size() >= 5 && name.substr(name.size() - 5) == "Sound" && !v.empty())
            found.emplace_back(std::string(name), v);
    }
    // References hold no clip name. The using line below keeps the base's other overloads visible,
    // which the two declared here would otherwise hide.
    void Field(std::string_view, engine::RefBase&) override {}
    using engine::RefOnlyVisitor::Field;
};

// Walks an object and its children depth first, adding one owner for each sound found, so that
// owners[i] always describes out.found[i]. The path grows on the way down: a component of a child
// is reported as "template T/Root/Child Type".
void CollectSounds(engine::GameObject& object, const std::string& where, SoundFields& out,
                   std::vector<std::string>& owners) {
    for (const auto& c : object.components()) {
        // If found grows from 4 to 6 entries during the visit, the loop below adds this component
        // twice to owners, keeping the two lists the same length.
        size_t before = out.found.size();
        c->Fields(out);
        for (size_t i = before; i < out.found.size(); ++i)
            owners.push_back(where + "/" + object.name() + " " + c->TypeName());
    }
    for (int i = 0; i < object.transform()->childCount(); ++i)
        CollectSounds(*object.transform()->GetChild(i)->gameObject(), where + "/" + object.name(), out,
                      owners);
}

class GameContentTest : public match_test::MatchTest {};

TEST_F(GameContentTest, EveryComponentClassCanBeNamedByData) {
    const auto classes = ComponentClassesInSources();
    // Without this an empty scan, say from a wrong root, would let the loop below pass without
    // checking anything.
    ASSERT_GT(classes.size(), 50u) << "the scan of the sources found the component classes";
    for (const std::string& name : classes) {
        auto made = engine::ComponentRegistry::Create(name);
        ASSERT_NE(made, nullptr) << name << " is a component class that no data file can name";
        // The name has to survive the round trip: what the registry creates under it must report
        // the same name.
        EXPECT_EQ(made->TypeName(), name);
    }
}

TEST_F(GameContentTest, EveryCataloguePrefabResolvesToATemplate) {
    auto expectTemplate = [](const std::string& name, const std::string& what) {
        EXPECT_NE(engine::Templates::Find(name), nullptr)
            << what << " names the missing template \"" << name << '"';
    };
    // A weapon may have no prefab and is then passed over; skins and levels must name one.
    for (const auto& w : gd->WeaponsData.Weapons)
        if (!w.Prefab.empty()) expectTemplate(w.Prefab, "weapon " + w.Name);
    for (const auto& s : gd->SkinsData.Skins) expectTemplate(s.Prefab, "skin " + s.Name);
    for (const auto* list : {&gd->LevelsData, &gd->CampaignLevelsData})
        for (const auto& l : list->Levels) expectTemplate(l.scenePrefab, "level " + l.scenePrefab);
    expectTemplate(gd->SurvivalScenePrefab, "the survival arena");
    // Guards against loops above that passed only because the catalogue had hardly anything in it.
    EXPECT_GT(gd->WeaponsData.Count(), 1);
    EXPECT_GT(gd->SkinsData.Count(), 1);
}

// A picture shows its subject drawn from the subject's own template, so it cannot drift from it.
TEST_F(GameContentTest, EveryCataloguePictureResolvesAndIsDrawnFromItsSubject) {
    // A failed ASSERT leaves only this lambda, so the remaining pictures are still checked. An
    // empty subject marks the random entry, whose picture must not draw any object.
    auto expectPicture = [](const std::string& picture, const std::string& subject, const std::string& what) {
        engine::GameObject* tpl = engine::Templates::Find(picture);
        ASSERT_NE(tpl, nullptr) << what << " names the missing picture \"" << picture << '"';
        auto* view = tpl->GetComponentInChildren<engine::UIObjectView>(true);
        if (subject.empty()) {
            EXPECT_EQ(view, nullptr) << what << ": the random entry has a picture of its own";
            return;
        }
        ASSERT_NE(view, nullptr) << what << ": " << picture << " does not draw its subject";
        EXPECT_EQ(view->source, subject) << what;
        engine::Bounds b;
        // Only the returned answer counts here; the bounds themselves are not looked at.
        EXPECT_TRUE(view->ShapeBounds(b)) << what << ": nothing to draw";
    };
    for (const auto& s : gd->SkinsData.Skins) expectPicture(s.Picture, s.Prefab, "skin " + s.Name);
    for (const auto& w : gd->WeaponsData.Weapons) expectPicture(w.Picture, w.Prefab, "weapon " + w.Name);
    // A level's picture draws the level with its sky and ground (LevelPicture).
    for (const auto* list : {&gd->LevelsData, &gd->CampaignLevelsData})
        for (const auto& l : list->Levels) {
            engine::GameObject* tpl = engine::Templates::Find(l.picture);
            // Unlike in the lambda above, a failure here ends the whole test, so later levels go
            // unchecked.
            ASSERT_NE(tpl, nullptr) << "level " << l.name << " names the missing picture \"" << l.picture
                                    << '"';
            auto* view = tpl->GetComponentInChildren<MyGame::UI::LevelPicture>(true);
            ASSERT_NE(view, nullptr) << "level " << l.name << ": " << l.picture
                                     << " does not draw its subject";
            EXPECT_EQ(view->source, l.scenePrefab) << l.name;
            EXPECT_GT(view->terrainCount(), 0) << l.name << ": nothing to draw";
        }
    // The game's own check must agree with the separate checks above and find nothing missing.
    EXPECT_TRUE(MyGame::CatalogueLoader::CheckTemplates(*gd, "catalogue"));
}

TEST_F(GameContentTest, ACatalogueEntryWhosePictureOrPrefabIsMissingIsNamed) {
    // Breaks one entry in each of three lists, at different indices, so that each message must
    // carry the right kind, index and name.
    gd->SkinsData.Skins.at(1).Picture = "SkinPicture_Missing";
    gd->WeaponsData.Weapons.at(2).Prefab = "Weapon_Missing";
    gd->LevelsData.Levels.at(0).picture = "";
    // Drops what was logged while the game started; otherwise the count of 3 at the end would not
    // be that of CheckTemplates alone.
    logs.clear();
    // One false result for all three faults: the check has to go on after the first one, as the
    // messages below show.
    EXPECT_FALSE(MyGame::CatalogueLoader::CheckTemplates(*gd, "catalogue"));
    EXPECT_TRUE(Logged("skin 1 \"" + gd->SkinsData.Skins[1].Name + "\": Picture \"SkinPicture_Missing\""));
    EXPECT_TRUE(Logged("weapon 2 \"" + gd->WeaponsData.Weapons[2].Name + "\": Prefab \"Weapon_Missing\""));
    // For a level an empty picture name counts as missing and is reported with empty quotes.
    EXPECT_TRUE(Logged("level 0 \"" + gd->LevelsData.Levels[0].name + "\": picture \"\""));
    EXPECT_EQ(logs.size(), 3u);
}

TEST_F(GameContentTest, EverySoundThatTemplatesAndComponentsNameIsAClip) {
    auto* audio = app->engine().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    SoundFields sounds;
    std::vector<std::string> owners;
    for (const std::string& name : engine::Templates::Names())
        CollectSounds(*engine::Templates::Find(name), "template " + name, sounds, owners);
    // The defaults of every component type, for what code creates without a template.
    for (const std::string& type : engine::ComponentRegistry::Names()) {
        // A fresh component has had no data applied, so its fields show the defaults set in code.
        auto c = engine::ComponentRegistry::Create(type);
        size_t before = sounds.found.size();
        c->Fields(sounds);
        for (size_t i = before; i < sounds.found.size(); ++i) owners.push_back("default " + type);
    }
    ASSERT_FALSE(sounds.found.empty()) << "weapons and fighters name their sounds";
    // One index serves both lists, so a failure can name the template or type, the field and the
    // clip.
    for (size_t i = 0; i < sounds.found.size(); ++i)
        EXPECT_NE(audio->FindClip(sounds.found[i].second), nullptr)
            << owners[i] << "." << sounds.found[i].first << " names the unknown clip \""
            << sounds.found[i].second << '"';
}

// Nobody hears a headless game: it makes no sound, yet every clip name is known.
TEST_F(GameContentTest, AHeadlessGameKnowsEveryClipAndMakesNone) {
    auto* audio = app->engine().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // Nothing may still be loading, or the lookups below would depend on timing.
    EXPECT_FALSE(audio->clipsPending());
    for (const std::string& name : MyGame::SoundBank::Names()) {
        engine::AudioClipPtr clip = audio->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Known and silent are separate demands: the name must give a clip object, and that object
        // must be empty.
        EXPECT_TRUE(clip->empty()) << name;
    }
}

}  // namespace
