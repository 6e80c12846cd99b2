#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

// A component written without SR_COMPONENT: a copy cannot tell its size before making it, and
// it is far larger than the room guessed for it.
class Bulky : public Component {
  public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Bulky>(*this); }
    const char* TypeName() const override { return "Bulky"; }
    std::array<uint64_t, 600> payload{};
};

uintptr_t At(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Every object and component of the tree, in the order the copy made them.
void Parts(GameObject* o, std::vector<const void*>& out) {
    out.push_back(o);
    for (auto& c : o->components()) out.push_back(c.get());
    for (Transform* child : o->transform()->children()) Parts(child->gameObject(), out);
}

class ObjectStorageTest : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* tpl = Templates::Register("Storage_Tree", [](GameObject& root) {
        root.AddComponent<Probe>();
        for (const char* name : {"Left", "Right"}) {
            GameObject* child = GameObject::Create(name, root.transform());
            child->AddComponent<Probe>();
            GameObject::Create("Tip", child->transform())->AddComponent<Probe>();
        }
    });
};

TEST_F(ObjectStorageTest, ACopyLiesInOneBlockInTreeOrderEachPartOnALineOfItsOwn) {
    const size_t before = ObjectStorage::blocksAlive();
    GameObject* copy = Instantiate(tpl, {1, 2, 0}, 0);
    EXPECT_EQ(ObjectStorage::blocksAlive(), before + 1);

    std::vector<const void*> parts;
    Parts(copy, parts);
    ASSERT_EQ(parts.size(), 5u * 3u);  // five objects, each with its transform and a probe
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(At(parts[i]) % 64, 0u) << "part " << i;
        if (i > 0) {
            EXPECT_GT(At(parts[i]), At(parts[i - 1])) << "part " << i;
        }
    }
    // Objects made one by one come from the heap as before.
    GameObject* loose = GameObject::Create("Loose");
    EXPECT_EQ(ObjectStorage::blocksAlive(), before + 1);
    DestroyImmediate(loose);

    DestroyImmediate(copy);
    EXPECT_EQ(ObjectStorage::blocksAlive(), before);
}

TEST_F(ObjectStorageTest, ABlockStaysWhileAnyPartLivesAndRefsOutliveIt) {
    const size_t before = ObjectStorage::blocksAlive();
    GameObject* copy = Instantiate(tpl, {0, 0, 0}, 0);
    GameObject* left = copy->transform()->Find("Left")->gameObject();
    Ref<GameObject> rootRef = copy;
    Ref<Probe> leftProbe = left->GetComponent<Probe>();
    Probe* added = copy->AddComponent<Probe>();  // from the heap, on a copy in a block
    Ref<Probe> addedRef = added;

    DestroyImmediate(left->GetComponent<Probe>());
    EXPECT_FALSE(leftProbe);
    DestroyImmediate(left);
    EXPECT_EQ(ObjectStorage::blocksAlive(), before + 1);  // the root and the right side live on
    EXPECT_EQ(copy->GetComponent<Probe>(), copy->components()[1].get());
    EXPECT_EQ(copy->transform()->childCount(), 1);

    DestroyImmediate(copy);
    EXPECT_EQ(ObjectStorage::blocksAlive(), before);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(addedRef);
}

TEST_F(ObjectStorageTest, PartsLargerThanTheCopyGuessedGoIntoMoreBlocks) {
    GameObject* heavy = Templates::Register("Storage_Heavy", [](GameObject& root) {
        root.AddComponent<Bulky>()->payload[7] = 77;
        GameObject::Create("Child", root.transform())->AddComponent<Bulky>()->payload[599] = 99;
    });
    const size_t before = ObjectStorage::blocksAlive();
    GameObject* copy = Instantiate(heavy, {0, 0, 0}, 0);
    EXPECT_GT(ObjectStorage::blocksAlive(), before + 1);
    auto* mine = copy->GetComponent<Bulky>();
    auto* child = copy->transform()->GetChild(0)->gameObject()->GetComponent<Bulky>();
    ASSERT_TRUE(mine && child);
    EXPECT_EQ(mine->payload[7], 77u);
    EXPECT_EQ(child->payload[599], 99u);
    EXPECT_EQ(At(mine) % 64, 0u);
    EXPECT_EQ(At(child) % 64, 0u);

    DestroyImmediate(copy);
    EXPECT_EQ(ObjectStorage::blocksAlive(), before);
}

}  // namespace
