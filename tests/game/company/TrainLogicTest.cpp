// Training: the batch within its bounds, the price checked, paid and the
// course started in one step (a course that cannot start costs nothing), the
// wall-clock course across a relaunch, the ad speed-up and the confirmation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "game/company/WallClockCompanyTest.h"
#include "game/company/PeopleLogic.h"
#include "game/company/TrainLogic.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/support/TimeServer.h"

namespace companytest {
namespace {

// Follows a training course through its record: a batch is chosen, checked and paid, the course
// counts down from a start time and a total length, and it stays completed until confirmed. Play()
// lets time pass in the running game, while Relaunch() leaves the saved record as the link to the
// next one. Train() then builds the component anew, and its InitializeData() resumes the course,
// ends it or announces it again. Completion can be raised inside that very call, so tests that
// count it listen first.
class TrainLogicTest : public WallClockCompanyTest {
protected:
    // The staff page's component, initialised as the page does.
    TrainLogic* Train() {
        // Created on first use and then kept, so a test can pick the moment of initialisation:
        // after a relaunch, the first Train() call is the one that picks the course up.
        if (!train_) {
            train_ = engine::GameObject::Create("People_Middle")->AddComponent<TrainLogic>();
            train_->InitializeData();
        }
        return train_;
    }
    // Looks the record up through store_ on each call. A reference kept from before a relaunch
    // belongs to the ended game, so the tests go back to Record() afterwards.
    TrainData& Record() { return *store_->TrainData(); }
    PeopleData& People() { return *store_->PeopleData(); }
    // The component ends with its game. Without the reset, Train() would hand out the old pointer
    // and skip InitializeData().
    void OnRelaunch() override { train_ = nullptr; }
    TrainLogic* train_ = nullptr;
    EventLog events_;
};

TEST_F(TrainLogicTest, TheBatchStaysBetweenOneAndTheSmallerOfItsLimitAndTheUntrainedPlaces) {
    NewGame();
    Record().TrainOnceLimit = 5;
    People().Train_People = 3;
    Record().TrainPeopleNum = 0;
    int added = 0;
    while (Train()->AddTrainPeople()) ++added;
    // With a limit of 5 and 3 untrained places the smaller number wins, so the fourth call returns
    // false and ends the loop.
    EXPECT_EQ(added, 3);
    EXPECT_EQ(Record().TrainPeopleNum, 3);
    // Reducing returns false once the batch is at 1, which ends the loop, so a batch of 0 cannot
    // be reached this way.
    while (Train()->ReduceTrainPeople()) {
    }
    EXPECT_EQ(Record().TrainPeopleNum, 1);
    // Fewer untrained places than the batch chosen: the batch follows them.
    Record().TrainPeopleNum = 3;
    People().Train_People = 2;
    // The call returns false and still changes the record: the batch of 3 is cut to the 2 places
    // left.
    EXPECT_FALSE(Train()->AddTrainPeople());
    EXPECT_EQ(Record().TrainPeopleNum, 2);
}

TEST_F(TrainLogicTest, ACourseIsCheckedPaidAndStartedInOneStepAndOneThatCannotStartCostsNothing) {
    struct Case {
        const char* name;
        int32_t type;
        int32_t batch;
        int32_t untrained;
        bool running;
        bool waiting;
        double gold;
        int32_t diamonds;
        bool started;
    };
    // Type 1 is paid in gold, type 2 in diamonds. A refused row breaks one condition and meets the
    // others, so there is just one cause for its refusal. The batch of 11, for instance, comes
    // with 20 untrained places and 1e9 gold, which leaves the limit.
    const Case cases[] = {
        {"normal", 1, 2, 8, false, false, 1e6, 0, true},
        {"advanced", 2, 2, 8, false, false, 0, 1000, true},
        {"too little gold", 1, 2, 8, false, false, 10, 1000, false},
        {"too few diamonds", 2, 2, 8, false, false, 1e6, 1, false},
        {"a batch of 0", 1, 0, 8, false, false, 1e6, 1000, false},
        {"a batch above the untrained places", 1, 4, 3, false, false, 1e6, 1000, false},
        {"a batch above the limit", 1, 11, 20, false, false, 1e9, 1000, false},
        {"a course running", 1, 2, 8, true, false, 1e6, 1000, false},
        {"a course waiting for confirmation", 1, 2, 8, false, true, 1e6, 1000, false},
    };
    for (const Case& c : cases) {
        // The one step, and the dialog's three calls in a row: both charge
        // only a course that starts.
        for (bool oneStep : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (oneStep ? ", one step" : ", three calls"));
            Restart();
            std::filesystem::remove(SavePath());
            // Restart() is called directly here and not through Relaunch(), so the component
            // pointer is dropped by hand.
            train_ = nullptr;
            NewGame();
            TrainData& t = Record();
            t.TrainType = c.type;
            t.TrainPeopleNum = c.batch;
            People().Train_People = c.untrained;
            t.IsTraining = c.running;
            t.IsTrainingCompleted = c.waiting;
            // The 1 differs from the batch of 2 in these rows, so a refused start that overwrote
            // the people already in training would show in the check further down.
            t.TrainingPeopleNum = c.running || c.waiting ? 1 : 0;
            t.totalTrainSeconds = c.running ? 1000 : 0;
            t.RemainingTrainTime = c.running ? 1000 : 0;
            // With the start set to now, a running row still has its 1000 s ahead when Train()
            // initialises and is not taken for a course that has ended.
            t.TrainStartTimestamp = engine::DeviceClock::UtcSeconds();
            store_->BaseResource()->goldNum = c.gold;
            store_->BaseResource()->diamondNum = c.diamonds;
            // This is the round's first Train() call, so it initialises the component as well. The
            // price is read before the start, as the amount that has to leave the balance.
            const int64_t price = Train()->GetCurrentCost();
            EXPECT_EQ(price, c.type == 1 ? t.GetNormalTrainCost() : t.GetHighTrainCost());
            // Drops what earlier rounds logged, since the log outlives the restarted game.
            events_.Clear();
            events_.Listen({E_EventType::E_Training_Started});
            if (oneStep) {
                EXPECT_EQ(Train()->TryStartTraining(), c.started);
            } else {
                // CheckResource() has to refuse more than a low balance. Nothing else stands
                // before ConsumeResource() in this branch, so a batch of 0 or a running course let
                // through here would be charged.
                if (Train()->CheckResource()) {
                    Train()->ConsumeResource();
                    Train()->StartTraining();
                }
            }
            // For a refused row both amounts are 0, so the balances must be exactly as they were
            // set.
            const double paidGold = c.started && c.type == 1 ? static_cast<double>(price) : 0;
            const int32_t paidDiamonds = c.started && c.type != 1 ? static_cast<int32_t>(price) : 0;
            EXPECT_EQ(store_->BaseResource()->goldNum, c.gold - paidGold);
            EXPECT_EQ(store_->BaseResource()->diamondNum, c.diamonds - paidDiamonds);
            EXPECT_EQ(events_.Count(E_EventType::E_Training_Started), c.started ? 1u : 0u);
            EXPECT_EQ(t.TrainingPeopleNum, c.started ? c.batch : (c.running || c.waiting ? 1 : 0));
            if (c.started) {
                EXPECT_TRUE(t.IsTraining);
                const int32_t days = c.type == 1 ? t.GetNormalTrainTime() : t.GetHighTrainTime();
                // One game day of training takes 5 real seconds, so a course of 6 days would last
                // 30 s.
                EXPECT_EQ(t.totalTrainSeconds, days * 5.0);
                EXPECT_EQ(t.RemainingTrainTime, days * 5);
                EXPECT_EQ(SavedJson()["TrainSave"]["IsTraining"], true);
            }
        }
    }
}

TEST_F(TrainLogicTest, ACourseCountsDownOnTheWallClockAcrossARelaunchAndIsConfirmedIntoEmployees) {
    NewGame();
    // The staff component must exist before the course is confirmed. This one ends with the
    // relaunch below, and the variable then gets a new one.
    auto* staff = engine::GameObject::Create("Staff")->AddComponent<PeopleLogic>();
    TrainData& t = Record();
    t.TrainType = 1;
    t.TrainPeopleNum = 1;  // 1.02 × 6 days: 6 game days, 30 seconds
    store_->BaseResource()->goldNum = 1e6;
    // Plain copies, because they are compared after the relaunch, when the record they came from
    // is gone.
    const int32_t untrained = People().Train_People;
    const int32_t idle = People().Free_People;
    EXPECT_NEAR(Train()->GetCurrentTrainTimeInMinutes(), 30.0f / 60.0f, 1e-6);
    ASSERT_TRUE(Train()->TryStartTraining());
    events_.Listen({E_EventType::E_Training_Progress, E_EventType::E_Training_Completed});
    Play(10);
    EXPECT_GE(events_.Count(E_EventType::E_Training_Progress), 9u);
    EXPECT_NEAR(Record().RemainingTrainTime, 20, 1);
    // 10 of 30 s have passed. A second more or less moves the progress by 0.033, which the
    // tolerance of 0.04 allows.
    EXPECT_NEAR(Train()->GetTrainingProgress(), 1.0f / 3.0f, 0.04f);
    // Less than a minute is left, so the seconds part equals the whole remaining time.
    EXPECT_EQ(std::get<2>(Train()->GetRemainingTime()), Record().RemainingTrainTime);

    // Closed for 12 seconds: the course runs on.
    Relaunch();
    // 30 - 10 - 12 leaves about 8 s, so the course is still running when it is picked up again.
    device_.AdvanceSeconds(12);
    events_.Clear();
    events_.Listen({E_EventType::E_Training_Progress, E_EventType::E_Training_Completed});
    // The staff page and then the training dialog initialise it.
    Train();
    // The second initialisation must find the timer already there. A second timer would show as a
    // count of 2 and as six progress events in three seconds.
    Train()->InitializeData();
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);
    EXPECT_TRUE(Record().IsTraining);
    Play(3);
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Progress), 3u);  // one tick a second, not two
    EXPECT_NEAR(Record().RemainingTrainTime, 5, 1);
    // About 5 s are left, so 10 s run well past the end. Completion must be raised once and not
    // again by the ticks after it.
    Play(10);
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
    EXPECT_FALSE(Record().IsTraining);
    EXPECT_TRUE(Record().IsTrainingCompleted);
    EXPECT_EQ(Train()->GetTrainingProgress(), 1.0f);
    EXPECT_EQ(SavedJson()["TrainSave"]["IsTrainingCompleted"], true);

    // Confirmed on the staff page: the batch joins the idle employees.
    staff = engine::GameObject::Create("Staff")->AddComponent<PeopleLogic>();
    Train()->TrainingCompleteButton();
    staff->UpdatePeopleData();
    // The batch of 1 moves from the untrained to the idle staff, so the sum of the two stays the
    // same.
    EXPECT_EQ(People().Train_People, untrained - 1);
    EXPECT_EQ(People().Free_People, idle + 1);
    EXPECT_FALSE(Record().IsTrainingCompleted);
    EXPECT_EQ(SavedJson()["PeopleSave"]["Train_People"], untrained - 1);
}

TEST_F(TrainLogicTest, ACourseThatEndedWhileClosedEndsAtStartUpAndAnUnconfirmedOneIsAnnouncedAgain) {
    NewGame();
    Record().TrainPeopleNum = 1;
    store_->BaseResource()->goldNum = 1e6;
    ASSERT_TRUE(Train()->TryStartTraining());
    Relaunch();
    // An hour is far longer than a course for one person, so its end falls into the time the game
    // was closed.
    device_.AdvanceSeconds(3600);
    events_.Listen({E_EventType::E_Training_Completed});
    Train();
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
    EXPECT_TRUE(Record().IsTrainingCompleted);
    // A course found to be over must not leave a timer behind.
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0);

    Relaunch();
    events_.Clear();
    events_.Listen({E_EventType::E_Training_Completed});
    // The course has ended but nobody has confirmed it, so another start must announce it once
    // more and keep the flag set.
    Train();
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
    EXPECT_TRUE(Record().IsTrainingCompleted);
}

TEST_F(TrainLogicTest, AnAdShortensACourseAndEndsOneWithLessTimeLeft) {
    NewGame();
    TrainData& t = Record();
    t.AdReduceTrainTime = 5;  // minutes
    store_->BaseResource()->goldNum = 1e9;
    People().Train_People = 10;
    t.TrainPeopleNum = 10;  // 1.02^10 × 60 days: 73 game days, 365 seconds
    ASSERT_TRUE(Train()->TryStartTraining());
    ASSERT_EQ(t.totalTrainSeconds, 365.0);
    events_.Listen({E_EventType::E_Training_Completed});
    Play(5);
    // 5 minutes are 300 s, and 365 - 5 - 300 leaves 60, so the course goes on.
    Train()->ReduceTrainingTime();
    EXPECT_TRUE(t.IsTraining);
    EXPECT_NEAR(t.RemainingTrainTime, 60, 1);
    // The saved start and total give the new remaining time after a relaunch.
    Relaunch();
    events_.Clear();
    events_.Listen({E_EventType::E_Training_Completed});
    Train();
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);
    // 62 s go 2 s past the shortened end. Had the cut been lost in the relaunch, about 360 s would
    // be left and no completion would come.
    Play(62);
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
    EXPECT_TRUE(Record().IsTrainingCompleted);

    // Another course with 30 seconds: one ad ends it at once.
    Train()->TrainingCompleteButton();
    EXPECT_EQ(People().Train_People, 0);
    // The confirmed batch of 10 used up the untrained places, and a course can't start with more
    // people than there are places.
    People().Train_People = 5;  // a company area bought
    Record().TrainPeopleNum = 1;
    ASSERT_TRUE(Train()->TryStartTraining());
    events_.Clear();
    // Taking 300 s from a course of 30 s would go below 0, so it ends within this call, which
    // raises the completion and removes the timer.
    Train()->ReduceTrainingTime();
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
    EXPECT_TRUE(Record().IsTrainingCompleted);
    EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 0);
    // An ad on an ended course changes nothing and announces nothing again.
    Train()->ReduceTrainingTime();
    EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
}

#ifdef CC_HAVE_HTTPLIB

// The network clock an hour away from the device clock: the course counts
// on the device clock from start to end, across a relaunch and an ad.
TEST_F(TrainLogicTest, WithTheNetworkClockAnHourAwayACourseEndsWhenItsLengthHasPassedOnTheDeviceClock) {
    // A fixed device time makes the start and end stamps exact, so they can be compared without a
    // tolerance.
    constexpr int64_t kDevice = 1'750'000'000;
    struct Case {
        const char* name;
        int64_t networkAhead;  // network clock minus device clock
        bool adShortened;
    };
    const Case cases[] = {
        {"network an hour ahead", 3600, false},
        {"network an hour behind", -3600, false},
        {"network an hour ahead, shortened by an ad", 3600, true},
        {"network an hour behind, shortened by an ad", -3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TimeServer server(kDevice + c.networkAhead);
        ASSERT_TRUE(server.Ready());
        // The settings point the game to the test's own time server and are written before
        // Restart(), so that the next start reads them.
        WriteUserSettings(server.SitesSetting());
        Restart();
        std::filesystem::remove(SavePath());
        train_ = nullptr;
        device_.SetSeconds(kDevice);
        NewGame();
        ASSERT_TRUE(testsupport::AwaitNetworkTime());
        // Confirms the premise: the timer manager's clock does follow the network and is an hour
        // off. Otherwise a pass would not show which clock the course uses.
        ASSERT_NEAR(static_cast<double>(OfflineTimerMgr::Instance()->GetCurrentTimestamp()),
                    static_cast<double>(kDevice + c.networkAhead), 5.0);

        TrainData& t = Record();
        t.TrainType = 1;
        t.AdReduceTrainTime = 5;  // minutes
        store_->BaseResource()->goldNum = 1e9;
        People().Train_People = 10;
        t.TrainPeopleNum = c.adShortened ? 10 : 1;  // 365 or 30 seconds
        ASSERT_TRUE(Train()->TryStartTraining());
        const int64_t length = static_cast<int64_t>(Record().totalTrainSeconds);
        ASSERT_EQ(length, c.adShortened ? 365 : 30);
        // The stamp must be the device time exactly, as one taken from the network clock would be
        // 3600 s away.
        EXPECT_EQ(Record().TrainStartTimestamp, kDevice);
        // With the ad 5 s in, 60 s are left: the course ends as if it had
        // started 305 s before.
        int64_t end = kDevice + length;
        if (c.adShortened) {
            Play(5);
            Train()->ReduceTrainingTime();
            ASSERT_EQ(Record().RemainingTrainTime, 60);
            // The length stays at 365 and the start moves back instead: 5 + 60 - 365 = -300, so
            // the new stamp lies 300 s before kDevice.
            end = kDevice + 5 + 60;
            EXPECT_EQ(Record().TrainStartTimestamp, end - length);
            EXPECT_EQ(SavedJson()["TrainSave"]["TrainStartTimestamp"], end - length);
        } else {
            EXPECT_EQ(SavedJson()["TrainSave"]["TrainStartTimestamp"], kDevice);
        }

        // Closed until 20 s before the end, started again with the network clock.
        Relaunch(end - 20 - device_.Millis() / 1000);
        ASSERT_TRUE(testsupport::AwaitNetworkTime());
        events_.Listen({E_EventType::E_Training_Completed});
        Train();
        ASSERT_TRUE(Record().IsTraining);
        EXPECT_EQ(OfflineTimerMgr::Instance()->GetActiveTimerCount(), 1);
        // A check each device-clock second until the end.
        for (int64_t at = end - 19; at < end; ++at) {
            device_.SetSeconds(at);
            Frames(1, 1.0f);
        }
        EXPECT_EQ(Record().RemainingTrainTime, 1);
        EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 0u);
        EXPECT_TRUE(Record().IsTraining);
        // The course must end on the very second at which its length has passed, not one check
        // later.
        device_.SetSeconds(end);
        Frames(1, 1.0f);
        EXPECT_EQ(events_.Count(E_EventType::E_Training_Completed), 1u);
        EXPECT_TRUE(Record().IsTrainingCompleted);
        // The server, the save and the component are renewed for each case, but the log is not, so
        // its count is reset here.
        events_.Clear();
    }
}

#endif  // CC_HAVE_HTTPLIB

}  // namespace
}  // namespace companytest
