// A returning player's main screen with the game running and the pointer
// resting on it: the task badges bob, the clock ticks, and the pointer
// looks again for what it is over only when that may have changed.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/company/CompanyStore.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/startup/StartupTestSupport.h"
#include "game/support/UiTestDriver.h"

namespace {

using startuptest::StartupTest;

engine::RectTransform* RectOf(const std::string& path) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

bool Shown(const std::string& path) {
    engine::GameObject* go = testsupport::UiTestDriver::Find(path);
    return go && go->activeInHierarchy();
}

// Whether `go` is `holder` or lies below it.
bool Within(const engine::GameObject* go, const engine::GameObject* holder) {
    for (; go; go = go->parent())
        if (go == holder) return true;
    return false;
}

class RestingPointerTest : public StartupTest {
protected:
    // A second launch of a player past the guide, with a task's reward
    // waiting: the task badges on the home page and the tab bar bob.
    void SetUp() override {
        StartupTest::SetUp();
        NewProcess();
        LaunchToMainScreen();
        SaveLoadDatas* store = CompanyStore();
        ASSERT_TRUE(store && store->TaskData() && !store->TaskData()->empty());
        store->GuideTaskData()->isGuideCompleted = true;
        store->ProductData()->front().unLockState = true;
        store->TaskData()->front().getState = 2;  // reward waiting
        ASSERT_TRUE(store->SaveAllData());
        QuitAndRelaunch();
        LaunchToMainScreen();
        ASSERT_TRUE(StepUntil([] { return Shown("Main_Middle/MissonBtn/TaskTip"); }, 30));
        ASSERT_TRUE(Shown("BottomResource/BottomChoice3/TaskFinishTip"));
    }
    void Select(int tab) {
        ASSERT_TRUE(ui.Click("BottomResource/BottomChoice" + std::to_string(tab))) << ui.last();
        Frames(60);  // the page slides in
    }
    testsupport::UiTestDriver ui;
};

// On every page, the pointer rests on the home tab where the task badge
// bobs. A frame may look again only when the object tree changed in it or
// the frame before (the day's refresh shows and hides things).
TEST_F(RestingPointerTest, ARestingPointerLooksAgainOnlyAfterTheTreeChanged) {
    engine::RectTransform* homeTab = RectOf("BottomResource/BottomChoice3");
    ASSERT_TRUE(homeTab);
    for (int tab = 1; tab <= 5; ++tab) {
        SCOPED_TRACE(testing::Message() << "page " << tab);
        Select(tab);
        engine::Input::SetMousePosition(homeTab->WorldCenter());
        Frames(2);
        ASSERT_TRUE(Within(engine::EventSystem::current()->pointer().pointerCurrentRaycast.Get(), homeTab->gameObject()));
        uint64_t treeBefore = engine::GameObject::TreeVersion(), treeThen = treeBefore;
        int quietFrames = 0, needlessLooks = 0;
        for (int frame = 0; frame < 240; ++frame) {
            const uint64_t looks = engine::EventSystem::HitTestCount();
            Frames(1);
            const uint64_t treeNow = engine::GameObject::TreeVersion();
            if (treeNow == treeBefore) {
                ++quietFrames;
                if (engine::EventSystem::HitTestCount() != looks) ++needlessLooks;
            }
            treeBefore = treeThen;
            treeThen = treeNow;
        }
        EXPECT_EQ(needlessLooks, 0) << "frames that looked again with nothing under the pointer changed";
        EXPECT_GE(quietFrames, 200) << "the screen is at rest on most frames";
        EXPECT_TRUE(Shown("Main_Middle/MissonBtn/TaskTip")) << "the badge bobbed all along";
    }
}

// A button slid under the resting pointer is found at once, hovered and
// pressed; slid away, it is left.
TEST_F(RestingPointerTest, AButtonSlidUnderTheRestingPointerIsFound) {
    Select(1);
    Select(3);
    engine::RectTransform* mission = RectOf("Main_Middle/MissonBtn");
    engine::RectTransform* research = RectOf("Main_Middle/ResearchBtn");
    ASSERT_TRUE(mission && research);
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui.CanClick("Main_Middle/ResearchBtn")); }, 5)) << ui.last();
    engine::Input::SetMousePosition(research->WorldCenter());
    Frames(2);
    const engine::PointerEventData& pointer = engine::EventSystem::current()->pointer();
    ASSERT_TRUE(Within(pointer.pointerCurrentRaycast.Get(), research->gameObject()))
        << (pointer.pointerCurrentRaycast ? pointer.pointerCurrentRaycast->name() : "nothing");
    Frames(30);

    // The mission button slides onto the research button's place.
    const engine::Vec2 rest = mission->anchoredPosition();
    engine::Transform* page = mission->parent();
    const engine::Vec2 to = research->WorldCenter(), from = mission->WorldCenter();
    const engine::Vec3 a = page->InverseTransformPoint({from.x, from.y, 0});
    const engine::Vec3 b = page->InverseTransformPoint({to.x, to.y, 0});
    mission->SetAnchoredPosition(rest + engine::Vec2{b.x - a.x, b.y - a.y});
    Frames(1);
    EXPECT_TRUE(Within(pointer.pointerCurrentRaycast.Get(), mission->gameObject()));
    EXPECT_TRUE(Within(pointer.pointerEnter.Get(), mission->gameObject()));
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(Within(pointer.pointerPress.Get(), mission->gameObject()));

    // Slid back before the release: the research button is under the
    // pointer again and the mission button is not clicked.
    mission->SetAnchoredPosition(rest);
    Frames(1);
    EXPECT_TRUE(Within(pointer.pointerCurrentRaycast.Get(), research->gameObject()));
    engine::Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(Shown("TaskPanel")) << "no click on a button that slid away";
}

}  // namespace
