// When a panel asked for arrives: loads whose data is ready go on in the
// frame they are asked in, so a panel asked for in a frame is shown in that
// frame or the next one, and the callbacks keep the order of the requests.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "game/framework/ABMgr.h"
#include "game/framework/ArchiveTestSupport.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/UiTestPanel.h"
#include "game/panels/main/BkGroundImg.h"
#include "game/support/GameTest.h"

namespace {

// Runs its action in its next Update: a request made in the middle of a frame.
class InFrame : public engine::Behaviour {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

class PanelArrival : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        archivetest::MakeTestPackage(package_.path());
        engine::Application::SetStreamingAssetsPath(package_.path());
        UiTestPanel::ResetCounts();
        asker_ = engine::GameObject::Create("Asker")->AddComponent<InFrame>();
    }
    static int64_t Now() { return engine::Time::FrameCount(); }
    // Asks in the next frame's updates; returns that frame.
    int64_t AskInNextFrame(std::function<void()> ask) {
        asker_->action = std::move(ask);
        Frames(1);
        return Now();
    }

    InFrame* asker_ = nullptr;
    testsupport::TempDir package_;
};

TEST_F(PanelArrival, APanelAskedForInAFrameShowsInThatFrameOrTheNext) {
    ASSERT_TRUE(archivetest::BootArchives());
    int64_t shown = -1;
    // The template has not been read yet: reading it takes the next frame.
    const int64_t asked = AskInNextFrame([&] {
        UIMgr::Instance()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) { shown = Now(); });
    });
    EXPECT_EQ(shown, -1) << "the template is read on the next frame, never inside the call";
    Frames(1);
    EXPECT_EQ(shown, asked + 1);
    EXPECT_EQ(UiTestPanel::totalShows, 1);

    // Destroyed and asked for again: its template is in the loader's cache,
    // so it is made again inside the call.
    UIMgr::Instance()->HidePanel<UiTestPanel>(true);
    Frames(1);
    shown = -1;
    const int64_t again = AskInNextFrame([&] {
        UIMgr::Instance()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) { shown = Now(); });
    });
    EXPECT_EQ(shown, again);
    EXPECT_EQ(UiTestPanel::created, 2);
}

TEST_F(PanelArrival, CallbacksKeepTheOrderOfTheRequests) {
    ASSERT_TRUE(archivetest::BootArchives());
    std::vector<std::string> order;
    const int64_t asked = AskInNextFrame([&] {
        auto* ui = UIMgr::Instance();
        ui->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) {
            order.push_back("test panel, first request, shows " + std::to_string(UiTestPanel::totalShows));
        });
        ui->ShowPanel<BkGroundImg>(E_UILayer::Ground, [&](BkGroundImg*) { order.push_back("background"); });
        ui->ShowPanel<UiTestPanel>(E_UILayer::Middle, [&](UiTestPanel*) {
            order.push_back("test panel, second request, shows " + std::to_string(UiTestPanel::totalShows));
        });
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"test panel, first request, shows 1",
                                               "test panel, second request, shows 1", "background"}));
    EXPECT_EQ(Now(), asked + 1);
}

engine::Routine BootThenShow(int64_t* shown) {
    co_await ABMgr::Instance()->Initialize();
    UIMgr::Instance()->ShowPanel<UiTestPanel>(E_UILayer::Middle, [shown](UiTestPanel*) {
        *shown = engine::Time::FrameCount();
    });
}

TEST_F(PanelArrival, FromAFreshStartEachFileReadTakesOneFrameAndNothingElseWaits) {
    // The main archive, its manifest, the "ui" archive and the template are
    // read on one frame each; every step between them goes on at once.
    int64_t shown = -1;
    const int64_t asked = AskInNextFrame([&] { engine::StartRoutine(MonoMgr::Instance(), BootThenShow(&shown)); });
    Frames(6);
    ASSERT_NE(shown, -1);
    EXPECT_EQ(shown - asked, 4);
}

}  // namespace
