#include "game/services/GiftCodeManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/SingletonRegistry.h"
#include "game/support/GameTest.h"

namespace {

using Result = GiftCodeManager::GiftCodeResult;

// A package folder made from the shipped one, with the gift-code table
// replaced (or left out), and the real data store filling the manager.
class GiftCodeManagerTest : public testsupport::GameTest {
protected:
    void UsePackage(const std::optional<std::string>& giftCodeTable) {
        namespace fs = std::filesystem;
        const fs::path shipped = CC_STREAMING_DIR;
        fs::create_directories(package_.path() / "Json");
        for (const auto& entry : fs::directory_iterator(shipped / "Json"))
            if (entry.path().filename() != "tbgiftcode.json")
                fs::create_symlink(entry.path(), package_.path() / "Json" / entry.path().filename());
        fs::copy_file(shipped / "settings.json", package_.path() / "settings.json");
        if (giftCodeTable) testsupport::WriteFile(package_.path() / "Json" / "tbgiftcode.json", *giftCodeTable);
        engine::Application::SetStreamingAssetsPath(package_.path());
    }
    // Loads the store (or loads it again, as the next launch would).
    GiftCodeManager* Launch() {
        if (launched_) {
            engine::Engine::Shutdown();
            SingletonRegistry::ResetAll();
            engine::Application::SetPersistentDataPath(dataDir_.path());
            engine::Application::SetStreamingAssetsPath(package_.path());
        }
        launched_ = true;
        GiftCodeManager::InstallDataStoreStarter();
        SaveLoadDatas::Instance()->InitializeData();
        return GiftCodeManager::Instance();
    }
    // What the settings panel does with the typed text.
    std::string Redeem(GiftCodeManager* m, const std::string& typed, Result* result = nullptr) {
        const std::string text = GiftCodeManager::TrimCode(typed);
        if (text.empty()) return "<nothing>";
        Result r = m->UseGiftCode(text);
        if (result) *result = r;
        return m->GetResultMessage(r, m->GetGiftCodeByCode(text));
    }
    static int Diamonds() { return SaveLoadDatas::Instance()->BaseResource()->diamondNum; }
    static int Cards() { return SaveLoadDatas::Instance()->AdData()->adCardNum; }

    testsupport::TempDir package_;
    bool launched_ = false;
};

const char* kTable = R"([
  {"id": 1, "giftCodeStr": "KAIYE2025", "diamondNum": 200, "adCardNum": 5, "description": "开业", "isActive": true},
  {"id": 2, "giftCodeStr": "CARDS2", "diamondNum": 0, "adCardNum": 2, "description": "卡", "isActive": true},
  {"id": 3, "giftCodeStr": "NOTHING", "diamondNum": 0, "adCardNum": 0, "description": "空", "isActive": true},
  {"id": 4, "giftCodeStr": "OLD2024", "diamondNum": 88, "adCardNum": 2, "description": "旧", "isActive": false},
  {"id": 5, "giftCodeStr": "kaiye2025", "diamondNum": 999, "adCardNum": 0, "description": "重复", "isActive": true}
])";

TEST_F(GiftCodeManagerTest, TypedCodesAndWhatEachGives) {
    UsePackage(std::string(kTable));
    GiftCodeManager* m = Launch();
    struct Case {
        const char* typed;
        const char* message;
        int diamonds, cards;  // gained
    };
    const std::vector<Case> cases = {
        {"   ", "<nothing>", 0, 0},
        {"NOPE", "兑换码错误，请再试", 0, 0},
        {"OLD2024", "兑换码错误，请再试", 0, 0},
        {" kaiYE2025\t", "兑换成功。获得钻石200个；广告卡5个", 200, 5},
        {"KAIYE2025", "兑换码已经使用过了", 0, 0},
        {"kaiye2025", "兑换码已经使用过了", 0, 0},  // the second row of the same code never counts
        {"\xE3\x80\x80" "cards2" "\xE3\x80\x80", "兑换成功。获得广告卡2个", 0, 2},
        {"NOTHING", "兑换成功。获得", 0, 0},
        {"KAIYE202", "兑换码错误，请再试", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int diamonds = Diamonds(), cards = Cards();
        EXPECT_EQ(Redeem(m, c.typed), c.message);
        EXPECT_EQ(Diamonds() - diamonds, c.diamonds);
        EXPECT_EQ(Cards() - cards, c.cards);
    }
}

TEST_F(GiftCodeManagerTest, ARedeemedCodeStaysUsedAfterARestartAndAPressDuringTheGrantRedeemsNothing) {
    UsePackage(std::string(kTable));
    GiftCodeManager* m = Launch();
    std::vector<std::string> raised;
    // A second press that arrives while the first is still granting (here
    // from a listener of the reward's own event, as a panel refreshing on it
    // might) must find the code used: it is marked before the reward is paid.
    Result second = Result::Invalid;
    bool pressedAgain = false;
    EventCenter::Instance()->AddEventListener(E_EventType::E_AdData_Updated, engine::Callback<>::FromFunction([&] {
        raised.push_back("ad");
        if (pressedAgain) return;
        pressedAgain = true;
        Redeem(m, "CARDS2", &second);
    }));
    EventCenter::Instance()->AddEventListener(
        E_EventType::E_BaseResource_Updated, engine::Callback<>::FromFunction([&] { raised.push_back("base"); }));
    engine::LogCapture log;
    Result first;
    Redeem(m, "cards2", &first);
    EXPECT_EQ(first, Result::Success);
    ASSERT_TRUE(pressedAgain);
    EXPECT_EQ(second, Result::AlreadyUsed);
    EXPECT_EQ(Redeem(m, "CARDS2"), "兑换码已经使用过了");  // and a later press too
    EXPECT_EQ(raised, (std::vector<std::string>{"ad", "base"}));
    EXPECT_EQ(Cards(), 2);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("CARDS2"), std::string::npos) << line.text;
    EXPECT_TRUE(log.Contains("[GiftCodeManager] 兑换码使用成功: ******, 奖励: 广告卡2个"));

    m = Launch();
    EXPECT_EQ(Cards(), 2) << "the reward was saved";
    ASSERT_NE(m->GetGiftCodeByCode("CARDS2"), nullptr);
    EXPECT_TRUE(m->GetGiftCodeByCode("CARDS2")->isUsed);
    EXPECT_GT(m->GetGiftCodeByCode("CARDS2")->useTimestamp, 0);
    EXPECT_EQ(Redeem(m, "cards2"), "兑换码已经使用过了");
}

TEST_F(GiftCodeManagerTest, WithoutTheTableTheBuiltInCodesFromTheSettingsStandInOncePerSave) {
    UsePackage(std::nullopt);
    GiftCodeManager* m = Launch();
    ASSERT_EQ(m->Configs().size(), 2u);
    EXPECT_EQ(m->Configs()[0].giftCodeStr, "GREETING731");
    EXPECT_EQ(m->Configs()[1].giftCodeStr, "STYLISH417");
    const int diamonds = Diamonds();
    EXPECT_EQ(Redeem(m, "greeting731"), "兑换成功。获得钻石100个；广告卡5个");
    EXPECT_EQ(Diamonds() - diamonds, 100);

    // The store keeps the saved gift codes as they were when the table is
    // missing; the redemption must still reach the save.
    m = Launch();
    EXPECT_EQ(Redeem(m, "GREETING731"), "兑换码已经使用过了");
    EXPECT_EQ(Redeem(m, "stylish417"), "兑换成功。获得钻石50个；广告卡3个");
}

}  // namespace
