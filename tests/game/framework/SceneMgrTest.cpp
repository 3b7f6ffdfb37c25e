/*
 * Checks both ways of changing scene: a direct load that calls back before it returns, and an
 * asynchronous one that sends its progress through the event centre until the new scene is active.
 * The fixture registers a scene and listens for progress before each test, so the report made
 * inside the call is caught as well.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/framework/EventCenter.h"
#include "game/framework/SceneMgr.h"
#include "game/support/GameTest.h"

namespace {

struct Progress {
    std::vector<float> values;
    void On(const float& v) { values.push_back(v); }
};

class SceneMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SceneManager::RegisterScene("Other", [] { engine::GameObject::Create("OtherRoot"); });
        EventCenter::Instance()->AddEventListener(E_EventType::E_SceneLoadChange, &progress_, &Progress::On);
    }
    Progress progress_;
};

TEST_F(SceneMgrTest, AnAsynchronousLoadReportsItsProgressAndEndsWithOne) {
    engine::GameObject::Create("BootRoot");
    int called = 0;
    SceneMgr::Instance()->LoadSceneAsyn("Other", [&] {
        ++called;
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Other");
    });
    ASSERT_EQ(progress_.values.size(), 1u) << "the first report comes inside the call";
    EXPECT_LT(progress_.values[0], 1.0f);
    Frames(10);
    EXPECT_EQ(called, 1);
    ASSERT_GE(progress_.values.size(), 2u);
    EXPECT_EQ(progress_.values.back(), 1.0f);
    // The value 1 comes exactly once and last. The sort check lets a value repeat between frames
    // but never fall back.
    EXPECT_EQ(std::count(progress_.values.begin(), progress_.values.end(), 1.0f), 1);
    EXPECT_TRUE(std::is_sorted(progress_.values.begin(), progress_.values.end()));
    EXPECT_NE(engine::GameObject::Find("OtherRoot"), nullptr);
    // The new scene replaces the objects of the old one.
    EXPECT_EQ(engine::GameObject::Find("BootRoot"), nullptr);
}

TEST_F(SceneMgrTest, LoadingByNameCallsBackAfterTheLoad) {
    int called = 0;
    SceneMgr::Instance()->LoadScene("Other", [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Other");
    EXPECT_TRUE(progress_.values.empty());

    // An unknown scene is reported by the scene manager and reports no progress.
    SceneMgr::Instance()->LoadSceneAsyn("Nowhere", [&] { ++called; });
    Frames(3);
    // The count is still the 1 of the first load, so the callback of a failed load is not run.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(progress_.values.empty());
}

}  // namespace
