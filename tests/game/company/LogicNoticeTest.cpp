// The logic tells the player through the notice seam alone: with a notice of
// the test's own in place of the tip panel, every notice arrives there with
// its texts, and no panel is made.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/company/CompanyTest.h"
#include "game/company/ShopLogic.h"
#include "game/company/SystemUnlockManager.h"
#include "game/framework/PlayerNotice.h"
#include "game/panels/common/TipsPanel.h"

namespace companytest {
namespace {

// Stores each title and description it is handed in a list, so a test can compare the whole
// sequence of notices after driving the game logic. The fixture installs its recorder before the
// new game starts, and the tests then call the unlock manager or the shop directly. Two of them
// also advance a few frames and check that the tip panel still has no current instance.
class RecordedNotices final : public IPlayerNotice {
public:
    void ShowNotice(const std::string& title, const std::string& description) override {
        shown.emplace_back(title, description);
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

class LogicNoticeTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // Set ahead of NewGame, so a notice raised while the game starts would be recorded too and
        // would upset the exact comparisons.
        PlayerNotice::Set(&notices_);
        NewGame();
    }
    RecordedNotices notices_;
};

using Shown = std::vector<std::pair<std::string, std::string>>;

TEST_F(LogicNoticeTest, UnlockTipsArriveAtTheNotice) {
    SystemUnlockManager::Instance()->ShowSystemUnlockTips("Sell_Middle");
    SystemUnlockManager::Instance()->ShowSystemUnlockTips("Nowhere");
    EXPECT_EQ(notices_.shown, (Shown{{"销售系统未解锁", "T恤产线达到10级后解锁销售系统"},
                                     {"系统未找到", "未找到该系统的解锁信息"}}));
    Frames(2);
    EXPECT_EQ(TipsPanel::CurrentInstance(), nullptr);
}

TEST_F(LogicNoticeTest, TheShopsDailyAdLimitArrivesAtTheNotice) {
    ::AdData* ad = store_->AdData();
    ad->adDailyLimit = 4;
    // With 4 ads watched against a limit of 4 the limit counts as reached: the request ends in a
    // notice carrying the limit, and the reward callback does not run.
    ad->adTodayGetNum = 4;
    auto* shop = engine::GameObject::Create("AdShopPanel")->AddComponent<ShopLogic>();
    bool rewarded = false;
    shop->ForceWatchAdForReward([&] { rewarded = true; });
    EXPECT_EQ(notices_.shown, (Shown{{"当日广告上限", "当日广告观看数量已达上限：4"}}));
    EXPECT_FALSE(rewarded);
}

TEST_F(LogicNoticeTest, WithNoNoticeSetNothingShows) {
    PlayerNotice::Set(nullptr);
    SystemUnlockManager::Instance()->ShowSystemUnlockTips("Sell_Middle");
    Frames(2);
    EXPECT_TRUE(notices_.shown.empty());
    EXPECT_EQ(TipsPanel::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace companytest
