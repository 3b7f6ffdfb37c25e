// The task list through the real panel and the shipped task table: time and
// rival tasks becoming claimable, claimed one by one and all at once, each
// reward paid once; and the target parsers as a table.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/EventCenter.h"
#include "game/panels/menus/MenuPanelTest.h"
#include "support/TestSupport.h"
#include "game/support/ScreenPicture.h"
#include "game/panels/common/TipsPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/ImageLibrary.h"
#include "game/panels/menus/TaskItem.h"
#include "game/panels/menus/TaskPanel.h"

namespace menutest {
namespace {

using Driver = testsupport::UiTestDriver;

class TaskPanelTest : public MenuPanelTest {
protected:
    // Gives an empty rectangle when the element is missing or has no RectTransform, so a wrong
    // path shows up as a failed comparison and not as a crash.
    static engine::Rect Box(const std::string& path) {
        auto* go = Driver::Find(path);
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        return rt ? rt->WorldBounds() : engine::Rect{};
    }
    // The y axis points up: a rectangle's y is its lower edge and yMax its upper one.
    static float Bottom(const std::string& path) { return Box(path).y; }
    static float Top(const std::string& path) { return Box(path).yMax(); }
    std::vector<TaskData>& Tasks() { return *Store()->TaskData(); }
    // An unknown id is recorded as a failure, and the first task stands in so the caller can go
    // on. The reference points into the task vector, so it must not be kept across a push_back.
    TaskData& Task(int id) {
        for (auto& t : Tasks())
            if (t.id == id) return t;
        ADD_FAILURE() << "no task " << id;
        return Tasks().front();
    }
    // Goes through the panel's own parser, so chapter 1 and index 1 become "1-1" and then the id
    // of that chapter's first rival. Returns null if the target does not parse or no rival has the
    // id.
    EnemyData* Enemy(int chapter, int index) {
        int enemyId = 0;
        if (!TaskPanel::ParseEnemyTaskNumStatic(std::to_string(chapter) + "-" + std::to_string(index), enemyId))
            return nullptr;
        for (auto& e : *Store()->EnemyData())
            if (e.id == enemyId) return &e;
        return nullptr;
    }
    TaskPanel* OpenTasks() { return Open<TaskPanel>(E_UILayer::UpperTop); }
    static std::string Row(int id) { return "TaskPanel/Frame/Content/TaskScroll/Viewport/Content/Task" + std::to_string(id); }
    // Reads the ids in the order the panel keeps its rows, passing over rows that are gone.
    std::vector<int> RowOrder(TaskPanel* panel) {
        std::vector<int> ids;
        for (auto& row : panel->TaskItemObjects())
            if (row) ids.push_back(row->GetComponent<TaskItem>()->GetTaskData()->id);
        return ids;
    }
};

TEST_F(TaskPanelTest, TargetParsers) {
    struct TimeCase {
        const char* taskNum;
        bool ok;
        double seconds;
        const char* rowText;
    };
    // A year is 1825 game seconds, five to a day: 0.5 * 1825 = 912.5 and 0.05 * 1825 = 91.25. The
    // row text drops the part of a day, so 0.5 * 365 = 182.5 reads as 182 days. A target with
    // anything after the number is refused whole, and the row then shows the text as it stands.
    const TimeCase times[] = {
        {"0.5", true, 912.5, "0年182天"}, {"2", true, 3650, "2年"},  {"0.05", true, 91.25, "0年18天"},
        {"", false, 0, ""},               {"abc", false, 0, "abc"}, {"1.5x", false, 0, "1.5x"},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.taskNum);
        // Starts at -1 so that the 0 expected for a bad target proves the parser writes its result
        // on failure too.
        double seconds = -1;
        EXPECT_EQ(TaskPanel::ParseTimeTaskNumStatic(c.taskNum, seconds), c.ok);
        EXPECT_DOUBLE_EQ(seconds, c.seconds);
        EXPECT_EQ(TaskItem::TimeTargetText(c.taskNum), c.rowText);
    }

    // The third rival of chapter 2 by ascending id.
    std::vector<int> chapter2;
    for (const auto& e : *Store()->EnemyData())
        if (e.ChapterId == 2) chapter2.push_back(e.id);
    // A target counts rivals by ascending id, so the order in the store must not matter.
    std::sort(chapter2.begin(), chapter2.end());
    // Has to stop the test here, because the table below reads the first and third entries.
    ASSERT_GE(chapter2.size(), 3u);
    struct EnemyCase {
        const char* taskNum;
        bool ok;
        int enemyId;
    };
    // The index counts from 1, so "2-0" fails like "2-99", which is past the chapter's last rival.
    // A missing index, letters and a third part are refused as well.
    const EnemyCase enemies[] = {
        {"2-3", true, chapter2[2]}, {"2-1", true, chapter2[0]}, {"2-0", false, 0}, {"2-99", false, 0},
        {"2", false, 0},            {"a-b", false, 0},          {"2-3-1", false, 0}, {"", false, 0},
    };
    for (const auto& c : enemies) {
        SCOPED_TRACE(c.taskNum);
        // Again a start value that differs from the 0 expected on failure.
        int id = -1;
        EXPECT_EQ(TaskPanel::ParseEnemyTaskNumStatic(c.taskNum, id), c.ok);
        EXPECT_EQ(id, c.enemyId);
    }
}

TEST_F(TaskPanelTest, TasksBecomeClaimableAndAreClaimedOneByOneAndAllAtOnce) {
    auto* res = Store()->BaseResource();
    // 913 seconds are 182.6 days, hence the 182 days on the clock. Of the time tasks, 1 to 3 are
    // reached and 4 is not.
    res->timeNum = 913;  // past 0.05, 0.2 and 0.5 years (912.5 game seconds)
    res->diamondNum = 0;
    TaskPanel* panel = OpenTasks();
    ASSERT_NE(panel, nullptr);
    // In these checks state 1 is not yet earned, 2 is ready to claim and 3 is claimed.
    EXPECT_EQ(Task(1).getState, 2);
    EXPECT_EQ(Task(2).getState, 2);
    EXPECT_EQ(Task(3).getState, 2);
    EXPECT_EQ(Task(4).getState, 1);
    EXPECT_EQ(Driver::Text("TaskPanel/Frame/Content/Clock/TimeTmp"), "0年182天");
    EXPECT_EQ(Driver::Text(Row(3) + "/TimeTmp"), "0年182天");
    EXPECT_EQ(Driver::Text(Row(3) + "/RewardTmp"), "奖励：" + std::to_string(Task(3).rewardNum));
    EXPECT_TRUE(Driver::IsShown(Row(3) + "/GetRewadButton"));
    EXPECT_TRUE(Driver::IsShown(Row(4) + "/UnGetRewadButton"));
    // A rival row shows its target unchanged and hides the time text.
    EXPECT_EQ(Driver::Text(Row(11) + "/EnemyTmp"), "1-1");
    EXPECT_FALSE(Driver::IsShown(Row(11) + "/TimeTmp"));
    EXPECT_TRUE(Driver::IsShown("TaskPanel/Frame/Content/AllRewardGetBtn"));
    // With y pointing up, the list's lower edge has to lie higher than the button's upper edge.
    EXPECT_GT(Bottom("TaskPanel/Frame/Content/TaskScroll"), Top("TaskPanel/Frame/Content/AllRewardGetBtn"))
        << "the list ends above the claim-all button";
    CheckScreenshot("task-panel");

    // One row: paid, the notice, the row moves to the end with its mark.
    const int reward1 = Task(1).ActualRewardNum();
    ASSERT_TRUE(ui.Click(Row(1) + "/GetRewadButton")) << ui.last();
    EXPECT_EQ(res->diamondNum, reward1);
    EXPECT_EQ(Task(1).getState, 3);
    EXPECT_EQ(NoticeTitle(), "任务奖励");
    EXPECT_EQ(NoticeText(), "恭喜完成任务！\n获得 " + std::to_string(reward1) + " 钻石");
    EXPECT_EQ(RowOrder(panel).back(), 1);
    EXPECT_TRUE(Driver::IsShown(Row(1) + "/AlreadyGetImg"));
    EXPECT_FALSE(Driver::IsShown(Row(1) + "/GetRewadButton"));

    // A rival beaten while the list is open makes its task claimable.
    ASSERT_NE(Enemy(1, 1), nullptr);
    // The flag alone tells the panel nothing. The event makes it check the tasks again and redraw
    // the row while it is open.
    Enemy(1, 1)->IsDefeated = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_EnemyData_Updated);
    EXPECT_EQ(Task(11).getState, 2);
    EXPECT_TRUE(Driver::IsShown(Row(11) + "/GetRewadButton"));

    // All at once: tasks 2, 3 and 11.
    const int total = Task(2).ActualRewardNum() + Task(3).ActualRewardNum() + Task(11).ActualRewardNum();
    ASSERT_TRUE(ui.Click("TaskPanel/Frame/Content/AllRewardGetBtn")) << ui.last();
    // Task 1 was paid before, so its reward must not be in this payment a second time.
    EXPECT_EQ(res->diamondNum, reward1 + total);
    EXPECT_EQ(NoticeTitle(), "一键领取所有奖励");
    EXPECT_EQ(NoticeText(), "领取所有奖励，获得 " + std::to_string(total) + " 钻石");
    for (int id : {2, 3, 11}) EXPECT_EQ(Task(id).getState, 3) << id;
    // With nothing left to claim the button goes, and the list takes over its space.
    EXPECT_FALSE(Driver::IsShown("TaskPanel/Frame/Content/AllRewardGetBtn"));
    EXPECT_NE(SaveText().find("\"diamondNum\":" + std::to_string(reward1 + total)), std::string::npos);
    // The list runs down to where the button was: no empty band under it.
    EXPECT_NEAR(Bottom("TaskPanel/Frame/Content/TaskScroll"), Bottom("TaskPanel/Frame/Content/AllRewardGetBtn"), 1.0f);
    CheckScreenshot("task-panel-all-claimed");

    // Claimed tasks last, each group by id.
    const auto order = RowOrder(panel);
    ASSERT_EQ(order.size(), Tasks().size());
    // The last four rows are the claimed ones in id order, although they were claimed in two
    // steps. Task 4 has the lowest unclaimed id and so comes first.
    EXPECT_EQ(std::vector<int>(order.end() - 4, order.end()), (std::vector<int>{1, 2, 3, 11}));
    EXPECT_EQ(order.front(), 4);

    ASSERT_TRUE(ui.Click("TaskPanel/Frame/ReturnBtn")) << ui.last();
    // The panel is hidden but still there, while its rows are dropped.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->TaskItemObjects().empty());
}

TEST_F(TaskPanelTest, TheMouseWheelScrollsTheListToRowsBelowTheFold) {
    TaskPanel* panel = OpenTasks();
    ASSERT_NE(panel, nullptr);
    // Enough rows to make the list longer than its view. Otherwise there would be nothing to
    // scroll.
    ASSERT_GE(panel->TaskItemObjects().size(), 8u);
    const std::string view = "TaskPanel/Frame/Content/TaskScroll/Viewport";
    auto* scroll = Driver::Find("TaskPanel/Frame/Content/TaskScroll")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The last row starts below the fold: a press there cannot reach it.
    const int lastId = RowOrder(panel).back();
    // On a fresh game the last task is not earned, so its row shows this button.
    const std::string lastRow = Row(lastId) + "/UnGetRewadButton";
    EXPECT_FALSE(ui.CanClick(lastRow));
    // The position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // A negative turn goes down the list: one notch lifts the content by one wheel step.
    ASSERT_TRUE(ui.Wheel(view, {0, -1})) << ui.last();
    const float oneNotch = scroll->content()->anchoredPosition().y;
    EXPECT_NEAR(oneNotch, engine::ScrollRect::kWheelStep, 0.5f);
    // Turned on to the end, the list stops there and the last row is in view.
    ASSERT_TRUE(ui.Wheel(view, {0, -100})) << ui.last();
    // A hundred notches ask for far more than the list has, so the position has to be held at the
    // end.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_TRUE(ui.CanClick(lastRow)) << ui.last();
    // Half a second or so of frames shows that the list rests at the end and does not drift or
    // spring back.
    ui.Frames(30);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // And back up to the top.
    ASSERT_TRUE(ui.Wheel(view, {0, 100})) << ui.last();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(ui.CanClick(lastRow));
}

TEST_F(TaskPanelTest, TheRewardNoticeIsOneOpaqueCardWithTheDiamondBesideItsAmount) {
    Store()->BaseResource()->timeNum = 913;
    TaskPanel* panel = OpenTasks();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui.Click(Row(1) + "/GetRewadButton")) << ui.last();
    ASSERT_EQ(NoticeTitle(), "任务奖励");
    ui.Wait(1.2f);  // settled: faded in and slid home
    CheckScreenshot("task-reward-notice");
    TipsPanel* tips = TipsPanel::CurrentInstance();
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->ShownAmountIcon(), nullptr);
    EXPECT_EQ(tips->ShownAmountIcon()->name(), "Diamond");
    // Opaque: the card's plain parts are the card colour itself, whatever
    // lies behind (the task list's heading here).
    const auto file = dataDir_.path() / "task-reward-notice.png";
    // The screenshot is registered under its own path so that the image library can find it and
    // the pixels can be read.
    engine::ImageLibrary::Register(file.string(), testsupport::ReadFile(file));
    testsupport::ScreenPicture picture{engine::ImageLibrary::Find(file.string())};
    ASSERT_TRUE(picture.image);
    engine::GameObject* bk = tips->gameObject()->FindChild("Frame/Bk");
    const engine::Rect card = dynamic_cast<engine::RectTransform*>(bk->transform())->WorldBounds();
    const engine::Color c = bk->GetComponent<engine::Image>()->color();
    // Compared exactly, since even a slightly lower alpha would let the task list mix into the
    // card.
    ASSERT_EQ(c.a, 1.0f);
    // Adding 0.5 rounds to the nearest step: 0.5 * 255 + 0.5 = 128, where plain cutting would give
    // 127.
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
    // Packs the colour as red, green and blue from the high byte to the low one.
    const uint32_t cardColour = byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    int plain = 0, white = 0;
    // Samples every ninth pixel and keeps 40 away from both sides. World y counts up from the
    // bottom and picture rows count down from the top of 1920, so a card top at 1500 gives row
    // 1920 - 1500 + 12 = 432, twelve pixels inside the card.
    for (int x = static_cast<int>(card.x) + 40; x < static_cast<int>(card.xMax()) - 40; x += 9) {
        // The strip just inside the card's top edge, above the title.
        const int y = 1920 - static_cast<int>(card.yMax()) + 12;
        ++plain;
        // Near gives true or false, which adds 1 or 0. The two counts agree only if every sampled
        // point has the card's colour within the tolerance of 2.
        white += picture.Near(x, y, cardColour, 2);
    }
    EXPECT_EQ(white, plain) << "nothing behind shows through the card";
}

// Whatever runs on the payment's events (here the claim-all button) cannot
// pay a task a second time.
class ClaimAllDuringAClaim {
public:
    explicit ClaimAllDuringAClaim(TaskPanel* p) : panel(p) {}
    // The flag is set before the call, because a payment made by claim-all could raise the same
    // event and come back here without end.
    void OnResource() {
        if (!fired) {
            fired = true;
            panel->OnAllRewardGetBtnClick();
        }
    }
    TaskPanel* panel;
    bool fired = false;
};

TEST_F(TaskPanelTest, ARewardIsPaidOnceAlsoWhenClaimAllRunsDuringARowClaim) {
    auto* res = Store()->BaseResource();
    // Task 2 needs 0.2 years, which is 365 seconds, so it stays out of reach and one reward is the
    // whole expected balance.
    res->timeNum = 100;  // task 1 only (91.25 game seconds)
    res->diamondNum = 0;
    TaskPanel* panel = OpenTasks();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Task(1).getState, 2);
    ClaimAllDuringAClaim hook(panel);
    EventCenter::Instance()->AddEventListener(E_EventType::E_BaseResource_Updated, &hook, &ClaimAllDuringAClaim::OnResource);
    ASSERT_TRUE(ui.Click(Row(1) + "/GetRewadButton")) << ui.last();
    // Removed with the same object and method it was added with. The hook is a local of this test
    // and must not stay registered after it is gone.
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_BaseResource_Updated, &hook,
                                                 &ClaimAllDuringAClaim::OnResource);
    EXPECT_TRUE(hook.fired);
    EXPECT_EQ(res->diamondNum, Task(1).ActualRewardNum());
    // Calls the claim directly, since the claimed row no longer offers a button to press.
    panel->OnTaskRewardClaimed(&Task(1));
    EXPECT_EQ(res->diamondNum, Task(1).ActualRewardNum()) << "a second claim of a claimed task pays nothing";
}

TEST_F(TaskPanelTest, TheRulesRunWithThePanelClosedAndUnparsableTargetsNeverComplete) {
    auto* res = Store()->BaseResource();
    EXPECT_FALSE(TaskPanel::HasClaimableRewards()) << "a fresh game has nothing to claim";
    res->timeNum = 3650;  // two years
    // The question does the work itself: it runs the completion pass, which is why task 5 is
    // already in state 2 on the next line without another call.
    EXPECT_TRUE(TaskPanel::HasClaimableRewards());
    EXPECT_EQ(Task(5).getState, 2) << "the two-year task";
    EXPECT_EQ(Task(6).getState, 1);
    ui.Frames(1);
    EXPECT_NE(SaveText().find("\"getState\":2"), std::string::npos) << "the pass saved the tasks";

    // Every rival is beaten and the time is far past any target, so a task that stays in state 1
    // can only be held back by its own target or kind.
    for (auto& e : *Store()->EnemyData()) e.IsDefeated = true;
    res->timeNum = 1'000'000'000;
    // The second value is the kind: 1 for time, 2 for a rival, and 3 has no rule. Task 903
    // therefore stays open although its target "1" reads as a number.
    Tasks().push_back(TaskData{900, 2, "a-b", 10, 1});
    Tasks().push_back(TaskData{901, 1, "soon", 10, 1});
    Tasks().push_back(TaskData{902, 2, "2-99", 10, 1});
    Tasks().push_back(TaskData{903, 3, "1", 10, 1});
    TaskPanel::CheckAllTaskCompletion();
    for (int id : {900, 901, 902, 903}) EXPECT_EQ(Task(id).getState, 1) << id;
    // Shows that the pass did reach the rival tasks and the four bad ones were not simply skipped
    // with the rest.
    EXPECT_EQ(Task(19).getState, 2) << "a rival task with a valid target";
    TaskPanel* panel = OpenTasks();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Driver::Find(Row(903)), nullptr) << "a task kind without a template gets no row";
    EXPECT_EQ(Driver::Text(Row(901) + "/TimeTmp"), "soon");
}

}  // namespace
}  // namespace menutest
