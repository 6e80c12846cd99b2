/*
 * Checks how services and persistent managers are found, created and replaced as scenes change.
 * Small scenes are built by callbacks in a build list and loaded, and lookups are then compared by
 * pointer and object name. An ordinary component goes away with its scene, so a lookup must not
 * return a remembered one that is gone. A singleton manager moves to the persistent scene and must
 * stay the same object across loads.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GenericSingletonClass.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/core/CoreTestFixture.h"

using namespace engine;

namespace {

// An ordinary component with no singleton behaviour, so it lives and dies with its scene.
struct Radio : Component {
    SR_COMPONENT(Radio)
};

// A persistent manager that passes its own type to the base. The value tells the first instance
// from a freshly built copy.
struct Keeper : GenericSingletonClass<Keeper> {
    SR_COMPONENT(Keeper)
    int value = 0;
};

class Services : public core_test::CoreTest {};

TEST_F(Services, LookupAfterASceneChangeFindsTheNewScenesInstance) {
    SceneManager::SetBuildList({
        {"A", [](Scene& s) { GameObject::CreateIn(s, "radioA")->AddComponent<Radio>(); }},
        {"B", [](Scene& s) { GameObject::CreateIn(s, "radioB")->AddComponent<Radio>(); }},
    });
    eng->LoadSceneNow(0);
    Radio* first = ServiceLocator::GetService<Radio>(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "radioA");
    EXPECT_EQ(ServiceLocator::GetService<Radio>(false), first) << "remembered";

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    // The lookup below waits for a frame after LoadScene, while LoadSceneNow above is followed by
    // one directly.
    Frame();
    Radio* second = ServiceLocator::GetService<Radio>(false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "radioB");
    EXPECT_TRUE(ServiceLocator::HasEntry<Radio>());
    EXPECT_EQ(ServiceLocator::GetService<Radio>(true), second) << "no new object while one exists";
}

TEST_F(Services, CreateIfAbsentMakesOneObjectNamedAfterTheType) {
    // A null builder makes an empty scene, so there is nothing to find and the service has to be
    // created.
    SceneManager::SetBuildList({{"Empty", nullptr}});
    eng->LoadSceneNow(0);
    Radio* made = ServiceLocator::GetService<Radio>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Radio");
    EXPECT_EQ(made->gameObject()->scene(), &SceneManager::GetActiveScene()) << "owned by the scene";
    EXPECT_EQ(ServiceLocator::GetService<Radio>(true), made);
    // Two lookups with creation allowed must still leave one object.
    EXPECT_EQ(FindObjectsOfType<Radio>().size(), 1u);

    // The real name a namespaced type gets: the simple name.
    auto* level = ServiceLocator::GetService<MyGame::Managers::LevelManager>(true);
    EXPECT_EQ(level->gameObject()->name(), "LevelManager");

    // Gone with its scene: the next lookup makes a new one.
    Ref<Radio> old = made;
    eng->LoadSceneNow(0);
    EXPECT_FALSE(old);
    Radio* again = ServiceLocator::GetService<Radio>(true);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isAwake());
}

// Asking without creation must leave no trace: no entry, which could later be taken for a found
// service, and no object.
TEST_F(Services, LookupWithoutCreateInASceneWithoutOneReturnsNoneAndRegistersNothing) {
    SceneManager::SetBuildList(
        {{"MainMenu", [](Scene& s) { GameObject::CreateIn(s, "menu")->AddComponent<Radio>(); }}});
    eng->LoadSceneNow(0);
    EXPECT_EQ(ServiceLocator::GetService<MyGame::Managers::LevelManager>(false), nullptr);
    EXPECT_FALSE(ServiceLocator::HasEntry<MyGame::Managers::LevelManager>());
    EXPECT_EQ(FindObjectsOfType<MyGame::Managers::LevelManager>().size(), 0u);
}

TEST_F(Services, ASecondPersistentManagerDestroysItselfAndTheFirstKeepsItsValues) {
    SceneManager::SetBuildList({
        {"Start",
         [](Scene& s) {
             GameObject::CreateIn(s, "keeper1")->AddComponent<Keeper>();
             // Built second, so this is the copy that has to give way.
             GameObject::CreateIn(s, "keeper2")->AddComponent<Keeper>();
         }},
        {"Other", nullptr},
    });
    eng->LoadSceneNow(0);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "keeper1");
    Ref<GameObject> second = GameObject::Find("keeper2");
    // Removal happens at the end of a frame, so the check must wait for one.
    Frame();
    EXPECT_FALSE(second) << "the later copy's object is removed at the end of the frame";
    EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());

    first->value = 42;
    eng->LoadSceneNow(1);
    EXPECT_EQ(Keeper::Instance(), first) << "survives another scene";
    // Builds both keepers again, so two new copies meet the surviving one. After a frame just one
    // may be left, still holding 42.
    eng->LoadSceneNow(0);  // back to the scene that holds the managers
    Frame();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::Instance()->value, 42);
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(ServiceLocator::GetService<Keeper>(false), first);
}

TEST_F(Services, InstanceCreatesAPersistentManagerWhenThereIsNone) {
    SceneManager::SetBuildList({{"A", nullptr}});
    eng->LoadSceneNow(0);
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Keeper");
    // Loading the scene again would remove an object the scene owned; the same pointer shows that
    // the manager is persistent.
    eng->LoadSceneNow(0);
    EXPECT_EQ(Keeper::Instance(), made);
}

TEST_F(Services, AManagerLookedUpBeforeItsOwnAwakeStaysTheInstance) {
    // A scene builder (or an earlier component's Awake) may ask for the instance while the
    // scene's copy is built but not yet awake; that copy must not then remove itself.
    Ref<Keeper> seen;
    // Asks for the instance from inside the builder, right after adding the component, so the
    // lookup comes before the scene is complete.
    SceneManager::SetBuildList({{"A", [&](Scene& s) {
                                     GameObject::CreateIn(s, "keeper")->AddComponent<Keeper>();
                                     seen = Keeper::Instance();
                                 }}});
    eng->LoadSceneNow(0);
    // Gives a pending removal the chance to happen, without which the check below would pass too
    // early.
    Frame();
    ASSERT_TRUE(seen) << "the scene's copy removed itself";
    EXPECT_EQ(seen->name(), "keeper");
    EXPECT_EQ(Keeper::Instance(), seen.get());
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

}  // namespace
