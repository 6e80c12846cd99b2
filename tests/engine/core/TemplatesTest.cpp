/*
 * Checks how object templates are built from code or JSON, copied into a scene, and reported on
 * when their data is bad. A Linker component holds one field of each kind, so a template that
 * carries it sends references, lists, enums, colours and text through the same Fields visitor for
 * copying, loading and dumping. The fixture registers Linker and collects log lines in a vector,
 * which lets tests count the problems reported and look for the file and field named in them.
 * Tests that need files write them to a temporary folder and remove it after loading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// A plain struct, not a component. Its Fields method is what lets it be an element of a visited
// list, and its defaults stay in place for members the data leaves out.
struct Stats {
    float speed = 1;
    int lives = 3;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, speed);
        SR_FIELD(v, lives);
    }
};

// Data gives the number, so 1 reads as Blue. Text such as "none" is reported as a bad value.
enum class Team { Red = 0, Blue = 1 };

// A component with one field of every kind the visitors handle.
class Linker : public Component {
  public:
    SR_COMPONENT(Linker)
    Ref<GameObject> inside;
    // Meant to point outside the template, where a copy must keep the target as it is instead of
    // remapping it.
    Ref<GameObject> outside;
    Ref<Linker> peer;
    std::vector<Ref<Transform>> points;
    std::vector<Stats> stats;
    Team team = Team::Red;
    Color tint;
    std::string label;
    // Left out of Fields, so it is neither copied nor loaded: a true value can come only from this
    // object's own Awake.
    bool awakeSawInside = false;

    void Awake() override { awakeSawInside = static_cast<bool>(inside); }
    void Fields(FieldVisitor& v) override {
        SR_FIELD(v, inside);
        SR_FIELD(v, outside);
        SR_FIELD(v, peer);
        SR_FIELD(v, points);
        SR_FIELD(v, stats);
        SR_FIELD(v, team);
        SR_FIELD(v, tint);
        SR_FIELD(v, label);
    }
};

class TemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // JSON names component classes by text, so Linker has to be registered before a
        // description can use "type": "Linker".
        ComponentRegistry::Register<Linker>();
        // The sink captures the fixture, so TearDown has to remove it before the fixture's members
        // are destroyed.
        Log::SetSink([this](LogLevel, std::string_view m) { logs.emplace_back(m); });
    }
    void TearDown() override { Log::SetSink(nullptr); }
    // Members are destroyed in reverse order, so logs goes before the engine. With the sink
    // already removed, nothing the engine logs while shutting down can reach the dead vector.
    Engine engine;
    std::vector<std::string> logs;
};

TEST_F(TemplatesTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* external = GameObject::Create("External");
    GameObject* tpl = Templates::Register("Pair", [&](GameObject& root) {
        // The parts are created in the root's own scene, so the whole template stays together in
        // one scene.
        GameObject* a = GameObject::CreateIn(*root.scene(), "A");
        a->transform()->SetParent(root.transform(), false);
        GameObject* b = GameObject::CreateIn(*root.scene(), "B");
        b->transform()->SetParent(root.transform(), false);
        auto* la = a->AddComponent<Linker>();
        auto* lb = b->AddComponent<Linker>();
        la->inside = b;
        la->peer = lb;
        la->outside = external;
        // The list mixes a child with the root itself, because both have to be remapped when the
        // template is copied.
        la->points = {b->transform(), root.transform()};
    });
    GameObject* copy = Instantiate(tpl, {3, 4, 0}, 90);
    ASSERT_NE(copy, nullptr);
    // The copy lands in the active scene.
    EXPECT_EQ(copy->scene(), &engine.activeScene());
    auto* la = copy->transform()->Find("A")->gameObject()->GetComponent<Linker>();
    auto* lbCopy = copy->transform()->Find("B")->gameObject()->GetComponent<Linker>();
    // References to parts of the template now lead to the matching parts of the copy, while the
    // one to "External" keeps its target.
    EXPECT_EQ(la->inside.get(), lbCopy->gameObject());
    EXPECT_EQ(la->peer.get(), lbCopy);
    EXPECT_EQ(la->outside.get(), external);
    ASSERT_EQ(la->points.size(), 2u);
    EXPECT_EQ(la->points[1].get(), copy->transform());
    EXPECT_TRUE(la->awakeSawInside) << "Awake must run after the references are remapped";
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 3);
    EXPECT_FLOAT_EQ(copy->transform()->rotation(), 90);
    // The template itself is untouched and never woke up.
    auto* original = tpl->transform()->Find("A")->gameObject()->GetComponent<Linker>();
    EXPECT_FALSE(original->isAwake());
    // Remapping must write to the copy alone: the template's own reference still leads to its own
    // B.
    EXPECT_EQ(original->inside.get(), tpl->transform()->Find("B")->gameObject());
}

TEST_F(TemplatesTest, JsonTemplateLoadsFieldsAndResolvesPaths) {
    auto j = nlohmann::json::parse(R"({
      "name": "Duo", "tag": "Enemy", "position": [1, 2],
      "components": [ { "type": "Linker", "label": "root", "inside": "Child/Grand", "peer": "Child#Linker",
                        "team": 1, "tint": "#ff000080", "stats": [ {"speed": 2.5}, {"lives": 7} ],
                        "points": [".", "Child"] } ],
      "children": [ { "name": "Child", "components": [ {"type": "Linker"} ],
                      "children": [ { "name": "Grand", "active": false } ] } ]
    })");
    // Reference texts are paths from the object that holds them: "Child/Grand" names an object,
    // "Child#Linker" a component on an object, and "." the object itself.
    GameObject* t = Templates::LoadJson(j, "duo.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Templates::Find("Duo"), t);
    auto* l = t->GetComponent<Linker>();
    EXPECT_EQ(l->label, "root");
    EXPECT_EQ(l->team, Team::Blue);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.5.
    EXPECT_FLOAT_EQ(l->tint.a, 128 / 255.0f);
    ASSERT_EQ(l->stats.size(), 2u);
    EXPECT_FLOAT_EQ(l->stats[0].speed, 2.5f);
    // The first entry gives just a speed, so lives keeps its default of 3.
    EXPECT_EQ(l->stats[0].lives, 3);
    EXPECT_EQ(l->stats[1].lives, 7);
    EXPECT_EQ(l->inside.get(), t->transform()->Find("Child/Grand")->gameObject());
    EXPECT_EQ(l->peer.get(), t->transform()->Find("Child")->gameObject()->GetComponent<Linker>());
    EXPECT_EQ(l->points[0].get(), t->transform());
    EXPECT_TRUE(logs.empty());

    GameObject* copy = Instantiate(t, {0, 0, 0}, 0);
    // Grand was switched off in the description, and the copy must take over that state along with
    // the fields.
    EXPECT_FALSE(copy->transform()->Find("Child/Grand")->gameObject()->activeSelf());
    EXPECT_EQ(copy->tag(), "Enemy");
}

TEST_F(TemplatesTest, BadDataIsReportedWithFileAndFieldAndSkipped) {
    auto j = nlohmann::json::parse(R"({
      "name": "Broken",
      "components": [ { "type": "Linker", "label": 5, "inside": "No/Such", "stats": {"x": 1} },
                      { "type": "NoSuchComponent" }, { "notype": true } ]
    })");
    GameObject* t = Templates::LoadJson(j, "broken.json");
    ASSERT_NE(t, nullptr);
    auto* l = t->GetComponent<Linker>();
    EXPECT_EQ(l->label, "");  // default kept
    // The five are a number for the label, a path that leads nowhere, an object where the stats
    // list belongs, an unknown type, and an entry with no type.
    ASSERT_EQ(logs.size(), 5u);
    // The unknown type is reported first although the Linker with bad fields is listed before it,
    // so components are created before their fields are read.
    EXPECT_NE(logs[0].find("NoSuchComponent"), std::string::npos);
    for (auto& line : logs) EXPECT_NE(line.find("broken.json"), std::string::npos) << line;
    bool namedField = false;
    for (auto& line : logs) namedField |= line.find("\"label\"") != std::string::npos;
    EXPECT_TRUE(namedField);
    EXPECT_TRUE(Templates::Flawed("Broken")) << "whoever hands the template out can tell";
}

TEST_F(TemplatesTest, OnlyTemplatesWithAProblemAreMarkedFlawed) {
    struct Case {
        const char* name;
        const char* json;
        bool flawed;
    };
    const Case cases[] = {
        {"Clean", R"({"name": "Clean", "components": [ {"type": "Linker", "label": "ok"} ]})", false},
        {"BadValue", R"({"name": "BadValue", "components": [ {"type": "Linker", "team": "none"} ]})", true},
        {"BadType", R"({"name": "BadType", "components": [ {"type": "NoSuchComponent"} ]})", true},
        {"BadChild", R"({"name": "BadChild", "children": [ {"name": "C", "position": "up"} ]})", true},
        {"BadInstance", R"({"name": "BadInstance", "children": [ {"instance": "NoSuchTemplate"} ]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A flawed description still yields a template, so the mark, not a null result, is what
        // tells a caller about the problem.
        ASSERT_NE(Templates::LoadJson(nlohmann::json::parse(c.json), std::string(c.name) + ".json"), nullptr);
        EXPECT_EQ(Templates::Flawed(c.name), c.flawed);
    }
    // A good file of the same name replaces the flawed one, and the mark goes with it.
    Templates::LoadJson(nlohmann::json::parse(R"({"name": "BadType"})"), "fixed.json");
    EXPECT_FALSE(Templates::Flawed("BadType"));
    // Scene objects built from a bad description mark no template.
    Scene& scene = Engine::Current().activeScene();
    // The object shares its name with the sound template "Clean" and has text for a position, so
    // marking by name alone would wrongly flag that template.
    BuildObjectsFromJson(scene, nlohmann::json::parse(R"([{"name": "Clean", "position": "up"}])"),
                         "scene.json");
    EXPECT_FALSE(Templates::Flawed("Clean"));
}

TEST_F(TemplatesTest, SceneObjectsFromJsonWithInstancesAndOverrides) {
    Templates::LoadJson(
        nlohmann::json::parse(R"({"name": "Thing", "components": [{"type": "Linker", "label": "t"}]})"),
        "thing.json");
    auto objects = nlohmann::json::parse(R"([
      {"instance": "Thing", "name": "First", "position": [5, 0], "components": [{"type": "Linker", "label": "over"}]},
      {"name": "Plain"},
      {"instance": "Missing"}
    ])");
    // The missing template makes the call return false, but the entries around it are still built,
    // as the lookups below show.
    EXPECT_FALSE(BuildObjectsFromJson(engine.activeScene(), objects, "level.json"));
    GameObject* first = GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    // The entry's Linker data is applied to the component the template brought along. Had it been
    // added as a second Linker, the first one found would still say "t".
    EXPECT_EQ(first->GetComponent<Linker>()->label, "over");
    EXPECT_TRUE(first->GetComponent<Linker>()->isAwake());
    EXPECT_FLOAT_EQ(first->transform()->position().x, 5);
    EXPECT_NE(GameObject::Find("Plain"), nullptr);
    // The one line is for the missing template. The two good entries log nothing.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(TemplatesTest, TemplatesHoldInstancesOfOtherTemplatesInAnyFileOrder) {
    // "Arena" is loaded before "Unit" and "Squad", and "Squad" nests "Unit" itself.
    auto arena = nlohmann::json::parse(R"({"name": "Arena", "children": [
        {"instance": "Squad", "name": "Left", "position": [-4, 0]},
        {"instance": "Unit", "name": "Solo", "components": [{"type": "Linker", "label": "solo"}]}]})");
    auto squad = nlohmann::json::parse(R"({"name": "Squad", "children": [
        {"instance": "Unit", "position": [1, 0]}, {"instance": "Unit", "position": [2, 0]}]})");
    auto unit = nlohmann::json::parse(R"({"name": "Unit", "components": [{"type": "Linker", "label": "unit",
        "inside": "."}]})");
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("sr_templates_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the folder is loaded.
    std::ofstream(dir / "a_arena.json") << arena.dump();
    std::ofstream(dir / "b_squad.json") << squad.dump();
    std::ofstream(dir / "c_unit.json") << unit.dump();
    EXPECT_EQ(Templates::LoadDirectory(dir.string()), 3);
    fs::remove_all(dir);
    // The streamed message is evaluated only when the check fails, and then logs has at least one
    // line for front() to return.
    EXPECT_TRUE(logs.empty()) << logs.front();
    GameObject* a = Templates::Find("Arena");
    ASSERT_NE(a, nullptr);
    Transform* left = a->transform()->Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->childCount(), 2);
    // The position comes from Arena's entry for this instance of Squad, and "Left" replaces the
    // template's own name.
    EXPECT_FLOAT_EQ(left->localPosition().x, -4);
    // This Linker is two copies deep: Unit is copied into Squad, and Squad into Arena.
    auto* nested = left->GetChild(1)->gameObject()->GetComponent<Linker>();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->label, "unit");
    EXPECT_EQ(nested->inside.get(), nested->gameObject())
        << "references inside a copied template follow the copy";
    // The override in Arena's entry wins over the "unit" label that Unit brings along.
    EXPECT_EQ(a->transform()->Find("Solo")->gameObject()->GetComponent<Linker>()->label, "solo");

    GameObject* live = Instantiate(a, {0, 0, 0}, 0);
    EXPECT_TRUE(
        live->transform()->Find("Left")->GetChild(0)->gameObject()->GetComponent<Linker>()->isAwake());
}

// A game indexes the content folder and reads each file when its template is first wanted:
// what a read file refers to is read with it, a broken file is still named with its field (and
// an unreadable one left out) when it is read, and a check can read everything left at once.
TEST_F(TemplatesTest, IndexedFilesAreReadOnFirstUseWithTheSameChecks) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("sr_templates_index_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // None of these files gives a name, so the template is known by its file name without the
    // extension. The "@" in "@Unit#Linker" leads to another template instead of a path inside this
    // one.
    std::ofstream(dir / "Arena.json") << R"({"children": [{"instance": "Squad", "name": "Left"},
        {"name": "Sign", "components": [{"type": "Linker", "peer": "@Unit#Linker"}]}]})";
    std::ofstream(dir / "Squad.json") << R"({"children": [{"instance": "Unit"}, {"instance": "Unit"}]})";
    std::ofstream(dir / "Unit.json") << R"({"components": [{"type": "Linker", "label": "unit"}]})";
    std::ofstream(dir / "Broken.json") << R"({"components": [{"type": "Linker", "label": 5}]})";
    // Cut off on purpose, so it cannot be parsed at all, while Broken.json parses but holds a bad
    // value.
    std::ofstream(dir / "Garbled.json") << R"({"components": [)";
    // The count includes the file that cannot be parsed, since indexing does not open the
    // contents.
    EXPECT_EQ(Templates::IndexDirectory(dir.string()), 5);
    EXPECT_TRUE(logs.empty()) << "nothing is read yet: " << logs.front();
    EXPECT_TRUE(Templates::Exists("Broken"));
    EXPECT_FALSE(Templates::Exists("Nowhere"));
    const std::vector<std::string> names = Templates::Names();
    for (const char* n : {"Arena", "Squad", "Unit", "Broken", "Garbled"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;

    // This first use reads Arena, which pulls in Squad for the instance and Unit both for Squad
    // and for the "@" reference.
    GameObject* arena = Templates::Find("Arena");
    ASSERT_NE(arena, nullptr);
    Transform* left = arena->transform()->Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->childCount(), 2) << "the instances' files are read with it";
    EXPECT_EQ(left->GetChild(0)->gameObject()->GetComponent<Linker>()->label, "unit");
    // The peer must be the Linker of the Unit template itself, not one of the two copies under
    // "Left".
    EXPECT_EQ(arena->transform()->Find("Sign")->gameObject()->GetComponent<Linker>()->peer.get(),
              Templates::Find("Unit")->GetComponent<Linker>());
    EXPECT_TRUE(logs.empty()) << "the broken files are not read for it: " << logs.front();

    // Of the five files, three were read through Arena, so Broken and Garbled remain. A file that
    // fails to parse still counts as handled.
    EXPECT_EQ(Templates::LoadIndexed(), 2);
    fs::remove_all(dir);
    bool named = false, garbled = false;
    for (const std::string& line : logs) {
        // File and field must stand in the same line, or a reader of the log could not tell which
        // file holds the bad label.
        named |= line.find("Broken.json") != std::string::npos && line.find("\"label\"") != std::string::npos;
        garbled |= line.find("Garbled.json") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the broken file is named with its field";
    EXPECT_TRUE(garbled);
    EXPECT_TRUE(Templates::Flawed("Broken"));
    EXPECT_EQ(Templates::Find("Garbled"), nullptr) << "a file that does not read is left out";
    // A file that failed is not tried again, so a second pass finds nothing left to read.
    EXPECT_EQ(Templates::LoadIndexed(), 0);
}

TEST_F(TemplatesTest, DumpWritesFields) {
    GameObject* o = GameObject::Create("o");
    auto* l = o->AddComponent<Linker>();
    l->label = "x";
    l->stats = {Stats{}};
    auto j = DumpFields(*l);
    EXPECT_EQ(j["label"], "x");
    EXPECT_EQ(j["stats"][0]["lives"], 3);
    // An empty reference is written as null, so the key is present even when nothing is assigned.
    EXPECT_TRUE(j["inside"].is_null());
}

TEST_F(TemplatesTest, HostileDescriptionsLoadWhatIsSoundAndNameTheRest) {
    // 20,000 levels of children: built in code (a file that deep is refused unparsed).
    nlohmann::json deep = {{"name", "Deep"}};
    // Points at the innermost level built so far. Each children array gets its one element before
    // the pointer moves into it, so no later push can relocate that element.
    nlohmann::json* at = &deep;
    for (int i = 0; i < 20000; ++i) {
        (*at)["children"] = nlohmann::json::array();
        (*at)["children"].push_back({{"name", "Level"}});
        at = &(*at)["children"][0];
    }
    GameObject* t = Templates::LoadJson(deep, "deep.json");
    ASSERT_NE(t, nullptr) << "the sound top of the tree is kept";
    int levels = 0;
    // Every level has one child, so following the first child down counts the full depth that was
    // kept.
    for (Transform* x = t->transform(); x->childCount() > 0; x = x->GetChild(0)) ++levels;
    EXPECT_LE(levels, 64);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("deep.json"), std::string::npos);

    logs.clear();
    // Each value is a valid JSON number that the engine must refuse: 1e39 is beyond the largest
    // float, about 3.4e38, and 4294967297 is 2^32 + 1, which would turn into layer 1 if cut to 32
    // bits.
    auto far = nlohmann::json::parse(R"({"name": "Far", "position": [1e30, 0], "rotation": 1e39,
                                         "scale": [1e6, 1], "layer": 4294967297})");
    GameObject* f = Templates::LoadJson(far, "far.json");
    ASSERT_NE(f, nullptr);
    // A refused value leaves the field at its default instead of being clamped to some limit.
    EXPECT_EQ(f->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(f->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(f->layer(), 0);
    // One line each for position, rotation, scale and layer.
    EXPECT_EQ(logs.size(), 4u);
    for (const std::string& line : logs) EXPECT_NE(line.find("far.json"), std::string::npos) << line;
}

}  // namespace
