/*
 * Checks two kinds of pooling behind one manager: scene objects made from JSON templates, kept in
 * one pool per template path, and plain C++ objects, kept per type and name space. The fixture
 * writes its two templates into a temporary package folder, so the first request for a path can
 * build its object from there. Most tests then take and return objects and compare pointers, which
 * is how a reused object is told from a new one. A template's PoolObj sets how many objects may
 * exist before the ones in use are handed out again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/IPoolObject.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/PoolObj.h"
#include "game/support/GameTest.h"

namespace {

constexpr const char* kCapped = "Prefabs/Bullet/Bullet_1";  // cap 3
constexpr const char* kUncapped = "Prefabs/Plain";          // no PoolObj

class PoolMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Built-in templates of our own, in a package folder of our own.
        engine::Application::SetStreamingAssetsPath(assets_.path());
        // This makes the whole chain of folders, so Prefabs also exists for Plain.json below.
        std::filesystem::create_directories(assets_ / "Resources/Prefabs/Bullet");
        testsupport::WriteFile(assets_ / "Resources/Prefabs/Bullet/Bullet_1.json",
                               R"({ "name": "Bullet", "components": [ { "type": "PoolObj", "fields": { "maxNum": 3 } } ] })");
        testsupport::WriteFile(assets_ / "Resources/Prefabs/Plain.json", R"({ "name": "Plain" })");
    }
    PoolMgr* pool() { return PoolMgr::Instance(); }
    testsupport::TempDir assets_;
};

TEST_F(PoolMgrTest, ObjectsAreMadeFromTheTemplateAndNamedAfterItsPath) {
    engine::GameObject* a = pool()->GetObj(kCapped);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), kCapped);
    EXPECT_TRUE(a->activeInHierarchy());
    ASSERT_NE(a->GetComponent<PoolObj>(), nullptr);
    EXPECT_EQ(pool()->FindPool(kCapped)->MaxNum(), 3);
}

// A recycled object goes to the back of the in-use order. In the second row 0, 1 and 2 are taken
// and 1 is returned: the next request gives 1, which now counts as the newest in use, so the one
// after recycles 0. In the third row only two objects exist, both in use again after two requests,
// so the third request is still under the cap of 3 and makes a new one.
TEST_F(PoolMgrTest, HandOutOrder) {
    struct Case {
        const char* name;
        int requests;                 // objects taken first, named 0, 1, 2, ...
        std::vector<int> returns;     // then returned, in this order
        std::vector<int> wantNext;    // what the next requests give (-1: a new object)
    };
    const Case cases[] = {
        {"at the cap the oldest in use comes again, then the next oldest", 3, {}, {0, 1, 2, 0}},
        {"a free object goes before recycling", 3, {1}, {1, 0}},
        {"the last returned is the first handed out", 2, {0, 1}, {1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects left by the row before would count towards the cap and change the order.
        pool()->ClearPool();
        std::vector<engine::GameObject*> taken;
        for (int i = 0; i < c.requests; ++i) taken.push_back(pool()->GetObj(kCapped));
        for (int r : c.returns) {
            pool()->PushObj(taken[r]);
            EXPECT_FALSE(taken[r]->activeSelf());
        }
        for (int want : c.wantNext) {
            engine::GameObject* got = pool()->GetObj(kCapped);
            ASSERT_NE(got, nullptr);
            EXPECT_TRUE(got->activeSelf());
            if (want >= 0) {
                EXPECT_EQ(got, taken[want]);
            } else {
                // A new object can only be recognised by being none of those taken before.
                for (auto* t : taken) EXPECT_NE(got, t);
            }
        }
    }
}

TEST_F(PoolMgrTest, ReturningAnObjectTwiceIsIgnoredWithAWarning) {
    engine::GameObject* a = pool()->GetObj(kCapped);
    engine::GameObject* b = pool()->GetObj(kCapped);
    pool()->PushObj(a);
    {
        engine::LogCapture log;
        pool()->PushObj(a);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    // A second entry for the same object would hand it to two users at once.
    EXPECT_EQ(pool()->FindPool(kCapped)->Count(), 1);
    EXPECT_EQ(pool()->GetObj(kCapped), a);
    // Only a and b exist and both are in use, which leaves room for one more under the cap of 3.
    engine::GameObject* c = pool()->GetObj(kCapped);  // a new one, not `a` again
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(PoolMgrTest, ObjectsDestroyedByASceneLoadLeaveThePool) {
    engine::SceneManager::RegisterScene("Next", [] {});
    pool()->GetObj(kCapped);  // in use
    // The first object is still in use, so this request makes a second one, and returning it
    // leaves one object in each state.
    pool()->PushObj(pool()->GetObj(kCapped));  // free
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Frames(1);

    // The pool outlives its objects: it is still found after the load, with both counts down to 0,
    // and the next request fills the same PoolData.
    PoolData* data = pool()->FindPool(kCapped);
    EXPECT_EQ(data->Count(), 0);
    EXPECT_EQ(data->UsedCount(), 0);
    engine::GameObject* fresh = pool()->GetObj(kCapped);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(data->UsedCount(), 1);
}

// Without a PoolObj the pool behaves as if its cap were 1: the error is logged and each later
// request recycles the single object.
TEST_F(PoolMgrTest, TemplateWithoutCapComponentKeepsOneObject) {
    engine::LogCapture log;
    engine::GameObject* only = pool()->GetObj(kUncapped);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请为使用缓存池功能的预设体对象挂载PoolObj脚本 用于设置数量上限"));
    EXPECT_EQ(pool()->GetObj(kUncapped), only);
    EXPECT_EQ(pool()->GetObj(kUncapped), only);
}

TEST_F(PoolMgrTest, UnknownTemplatesAndStrangersAreRefused) {
    engine::LogCapture log;
    EXPECT_EQ(pool()->GetObj("Prefabs/Missing"), nullptr);
    // A failed request leaves no empty pool behind under that path.
    EXPECT_EQ(pool()->FindPool("Prefabs/Missing"), nullptr);

    engine::GameObject* stranger = engine::GameObject::Create("NotPooled");
    pool()->PushObj(stranger);
    // Still being active shows that the object was not taken in, since a return deactivates what
    // it accepts.
    EXPECT_TRUE(stranger->activeSelf());
    pool()->PushObj(nullptr);
}

TEST_F(PoolMgrTest, LayoutOptionKeepsFreeObjectsUnderThePoolRoot) {
    PoolMgr::isOpenLayout = true;
    engine::GameObject* a = pool()->GetObj(kCapped);
    pool()->PushObj(a);
    ASSERT_NE(a->parent(), nullptr);
    // The pool root holds one object per pool, named after the path, and the free object hangs
    // below that under the same name. The names contain slashes themselves, so the whole template
    // path appears twice.
    EXPECT_EQ(a->Path(), std::string("Pool/") + kCapped + "/" + kCapped);
    EXPECT_EQ(pool()->GetObj(kCapped), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(PoolMgrTest, CustomParentTakesTheObjectWheneverItBecomesActive) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* a = pool()->GetObj(kCapped);
    a->GetComponent<PoolObj>()->customParent = engine::Ref<engine::Transform>(holder->transform());
    pool()->PushObj(a);
    // The custom parent is not applied while the object is free; it is set when the next request
    // activates it.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(pool()->GetObj(kCapped), a);
    EXPECT_EQ(a->parent(), holder);
}

// ResetInfo only counts and leaves tag alone, so a tag still identifies an item after its trip
// through the pool.
class Item : public IPoolObject {
public:
    int resets = 0;
    int tag = 0;
    void ResetInfo() override { ++resets; }
};

TEST_F(PoolMgrTest, PlainObjectPoolsAreFirstInFirstOutPerNameSpace) {
    auto a = pool()->GetObj<Item>();
    auto b = pool()->GetObj<Item>();
    a->tag = 1;
    b->tag = 2;
    pool()->PushObj(std::move(a));
    pool()->PushObj(std::move(b));
    auto other = pool()->GetObj<Item>("Other");
    EXPECT_EQ(other->tag, 0);  // another name space: its own (empty) pool

    auto first = pool()->GetObj<Item>();
    auto second = pool()->GetObj<Item>();
    // Both returned items are out again, so this one is new and has tag 0.
    auto third = pool()->GetObj<Item>();
    EXPECT_EQ(first->tag, 1);
    EXPECT_EQ(second->tag, 2);
    EXPECT_EQ(third->tag, 0);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1);

    // Had the empty pointer been stored, the last request of this test would get it back and
    // dereference null.
    pool()->PushObj(std::unique_ptr<Item>());  // nothing to keep
    pool()->PushObj(std::move(other), "Other");
    EXPECT_EQ(pool()->GetObj<Item>("Other")->resets, 1);
    // The default pool is empty here because first, second and third are still held, so this is a
    // new item that was never reset.
    EXPECT_EQ(pool()->GetObj<Item>()->resets, 0);
}

}  // namespace
