// The production page on the real simulation, clicked by control name: the
// tutorial from a new save, materials and the purchase gear, upgrades and
// unlocks, button states, the guide box, and the ad boost.
#include <cmath>
#include <limits>

#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/GuideManager.h"
#include "game/company/ProductLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/production/EconomyPagesFixture.h"
#include "game/panels/production/MaterialGearChoosePanel.h"
#include "game/panels/common/GreyedLook.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/production/Product_Middle.h"
#include "game/panels/common/TipsPanel.h"

namespace economytest {
namespace {

// Controls are found by their full path from the page's root, so these prefixes and the functions
// below must match the control names letter by letter. They stand in order of use: constants of
// one file are initialised from top to bottom, and kStrip is built from kContent.
const std::string kContent = "Product_Middle/ProductScroll/Viewport/Content/";
const std::string kBox = "Product_Middle/GuideObject/GuideTaskBox/";
const std::string kStrip = kContent + "MaterialItems/";

std::string Line(int l) { return kContent + "ProductLine" + std::to_string(l); }
// Lines run from 1 to 6 and slots from 1 to 2. Make(3, 2) ends in
// ProductLine3/Production_3_2_Make, the view of an unlocked product; UnlockView names the one
// shown while the product is locked.
std::string Make(int l, int s) {
    return Line(l) + "/Production_" + std::to_string(l) + "_" + std::to_string(s) + "_Make";
}
std::string UnlockView(int l, int s) {
    return Line(l) + "/Production_" + std::to_string(l) + "_" + std::to_string(s) + "_Unlock";
}
// A slot's controls lie under its producing view and repeat the line and slot in their own names;
// the suffix brings its leading underscore along.
std::string SlotControl(int l, int s, const std::string& suffix) {
    return Make(l, s) + "/Production_" + std::to_string(l) + "_" + std::to_string(s) + suffix;
}
std::string Upgrade(int l, int s) { return SlotControl(l, s, "_UpgrdeBtn"); }
// Materials count from 1 in control names but from 0 in MaterialsList(), so Material(1, ...)
// belongs to MaterialsList()[0].
std::string Material(int n, const std::string& suffix) {
    return kStrip + "Rows/Material_" + std::to_string(n) + "/Material_" + std::to_string(n) + suffix;
}
// Calls Make, which reads kContent, so it has to stay below that constant.
const std::string kManual = Make(1, 1) + "/Production1ManualBtn";

// Expected amounts go through the game's own formatter, so the tests compare which value is shown
// and do not fix how it is shortened.
std::string Num(double v) { return FormatNumData::Instance()->FormatNumber(v); }

// The accessors ask Store() at each call and return references into the live save, so a write
// counts at once but tells the page nothing. Tests that change a value after Open() therefore
// trigger the matching event, or leave it out on purpose to keep the page on its old state.
class ProductionPageTest : public EconomyPagesTest {
protected:
    std::vector<ProductData>& Products() { return *Store()->ProductData(); }
    std::vector<Materials>& MaterialsList() { return *Store()->Materials(); }
    double& Gold() { return Store()->BaseResource()->goldNum; }
    GuideTaskSaveData& Guide() { return *Store()->GuideTaskData(); }
    // A company past the tutorial with the first `count` products unlocked at `level`.
    void Given(int count, int level, int guideTask = 4) {
        // Written straight into the save, without gold, unlock events or guide rewards. The tests
        // call this before Open(), so that the page is built on the finished state.
        Guide().currentTaskId = guideTask;
        Guide().specialTask101Shown = true;
        for (int i = 0; i < count; ++i) {
            Products()[static_cast<size_t>(i)].unLockState = true;
            Products()[static_cast<size_t>(i)].upgradeLevel = level;
        }
    }
    // A missing control and one without a Button both give false as well.
    bool Interactable(const std::string& path) {
        auto* go = testsupport::UiTestDriver::Find(path);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    // Presses and waits until the guide box of the next step is in (or gone).
    void CompleteGuideStep() {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on to its next
        // line.
        ASSERT_TRUE(Tap(kBox + "GuideBtn"));
        Play(0.6);
    }
};

// ---- rules -------------------------------------------------------------------

TEST(ProductLayoutRule, IndexLineAndSlotOfEveryProduct) {
    struct Case {
        int line, slot, index;
    } cases[] = {{1, 1, 0}, {1, 2, 1}, {2, 1, 2}, {3, 2, 5}, {4, 1, 6}, {6, 1, 10}, {6, 2, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(Product_Middle::ProductIndex(c.line, c.slot), c.index);
        EXPECT_EQ(Product_Middle::LineOf(c.index), c.line);
        EXPECT_EQ(Product_Middle::SlotOf(c.index), c.slot);
    }
}

TEST(PurchaseGear, TableAndGearOfABatch) {
    const double table[16] = {20, 500, 1e4, 1e6, 1e8, 1e10, 1e12, 1e14, 1e16, 1e18, 1e20, 1e22, 1e24, 1e26, 1e28, 1e30};
    // The page shows the batch and the logic buys it, each with its own function, so both are held
    // against one table.
    for (int g = 1; g <= 16; ++g) {
        EXPECT_EQ(Product_Middle::GetGearValueByIndex(g), table[g - 1]) << g;
        EXPECT_EQ(Product_Middle::GetGearIndexByValue(table[g - 1]), g) << g;
        EXPECT_EQ(ProductLogic::GetGearValueByIndex(g), table[g - 1]) << "the logic buys the same batches";
    }
    struct Case {
        double value;
        int gear;
    } cases[] = {{20.0005, 1}, {500.0009, 2}, {499.998, 1}, {123, 1}, {0, 1}, {-20, 1}, {1e8, 5}};
    // A value a hair off its table entry still finds its gear: 500.0009 gives 2. 499.998 is too
    // far off and falls back to gear 1, as do amounts that are in no row.
    for (const Case& c : cases) EXPECT_EQ(Product_Middle::GetGearIndexByValue(c.value), c.gear) << c.value;
    // A gear outside 1 to 16 counts as the first one, with its batch of 20.
    for (int outside : {0, -1, 17, 100}) EXPECT_EQ(Product_Middle::GetGearValueByIndex(outside), 20) << outside;
}

// ---- the tutorial --------------------------------------------------------------

TEST_F(ProductionPageTest, ANewCompanyIsMadeByHandThroughTheFirstGuideStepsAndThenRunsOnItsOwn) {
    // No Given here: the test needs the untouched new save, with the guide at its first step.
    Open();
    Play(0.6);
    const auto& configs = Store()->GetAllGuideTaskConfigs();
    // The texts below index the configs up to 2, so a shorter list must stop the test here.
    ASSERT_GE(configs.size(), 3u);
    EXPECT_EQ(ui.Text(kBox + "GuideDescribeTmp"), configs[0].description);
    EXPECT_FALSE(ui.IsShown(kBox + "GuideTaskSlider")) << "an introduction shows no progress";
    EXPECT_TRUE(ui.IsShown(kManual));
    EXPECT_FALSE(ui.IsShown(Upgrade(1, 1)));
    Play(6);
    EXPECT_EQ(Products()[0].stockNum, 0) << "the first product is not made by itself during the tutorial";

    CompleteGuideStep();
    EXPECT_EQ(Guide().currentTaskId, 2);
    EXPECT_EQ(ui.Text(kBox + "GuideTaskTmp"), "手动生产T恤");
    EXPECT_EQ(ui.Text(kBox + "GuideProgressTmp"), "0/5");
    EXPECT_FALSE(ui.IsShown(kBox + "GuideBtn"));
    EXPECT_EQ(ui.Text(SlotControl(1, 1, "_SpeedText")), "手动生产");

    // Two presses in one frame and a third within the 2 s make one shirt.
    const double cotton = MaterialsList()[0].ActualNum();
    ASSERT_TRUE(DoubleTap(kManual));
    // The next tap falls 1 s into the 2 s cycle, and the 1.2 s after it carry the first shirt past
    // its end at 2.2 s.
    Play(1);
    ASSERT_TRUE(Tap(kManual));
    Play(1.2);
    EXPECT_EQ(Products()[0].stockNum, 1);
    // The stock, the cotton and the guide's counter must each move by one; a second production
    // from the extra taps would show in all three.
    EXPECT_EQ(MaterialsList()[0].ActualNum(), cotton - 1);
    EXPECT_EQ(Guide().manualProductionCount, 1);
    EXPECT_EQ(ui.Text(SlotControl(1, 1, "_NumText")), "库存:1/400");
    // With the shirt above these make the five the step asks for. Each wait is longer than the 2 s
    // cycle, so the next tap starts a new shirt and is not turned away.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Tap(kManual));
        Play(2.2);
    }
    EXPECT_EQ(ui.Text(kBox + "GuideProgressTmp"), "5/5");
    ASSERT_TRUE(ui.IsShown(kBox + "GuideBtn"));

    CompleteGuideStep();
    EXPECT_EQ(Guide().currentTaskId, 3);
    // Finishing step 2 is what lifts the first product from level 0 to 1, and with that the
    // upgrade button takes the manual button's place.
    EXPECT_EQ(Products()[0].upgradeLevel, 1);
    EXPECT_FALSE(ui.IsShown(kManual));
    EXPECT_TRUE(ui.IsShown(Upgrade(1, 1)));
    EXPECT_EQ(ui.Text(kBox + "GuideTaskTmp"), configs[2].taskText);
    EXPECT_EQ(ui.Text(Upgrade(1, 1)), "等级1\n" + Num(Products()[0].upgradeCost()));

    // Line 1 now produces on its own.
    const double made = Products()[0].stockNum;
    Play(11);
    // Growth is enough here, because the number of cycles in 11 s depends on the product table.
    EXPECT_GT(Products()[0].stockNum, made);
    EXPECT_EQ(ui.Text(SlotControl(1, 1, "_NumText")), "库存:" + Num(Products()[0].stockNum) + "/400");
    // rfind with position 0 tests for a prefix; the capacity after it is left open.
    EXPECT_EQ(ui.Text(SlotControl(1, 1, "_SpeedText")).rfind("产能:", 0), 0u);
}

TEST_F(ProductionPageTest, ATapOnManualProductionDuringACycleSaysWhyItMakesNothing) {
    // Step 2 is the step of manual production, so the test starts there and skips the
    // introduction.
    Guide().currentTaskId = 2;
    Open();
    Play(0.6);
    ASSERT_TRUE(Tap(kManual));
    EXPECT_EQ(TipsPanel::CurrentInstance(), nullptr) << "a tap that starts a shirt needs no word";
    Play(0.5);
    ASSERT_TRUE(Tap(kManual));
    ui.Frames(2);
    TipsPanel* tips = TipsPanel::CurrentInstance();
    ASSERT_NE(tips, nullptr) << "the tap during the cycle is answered";
    EXPECT_EQ(tips->DescriptionLabel()->text(), "正在生产中，完成后可再次生产");
    // Ends 3 s after the first tap, when its 2 s cycle is over and the shirt has been counted.
    Play(2.5);
    EXPECT_EQ(Products()[0].stockNum, 1) << "still one shirt per cycle";
}

TEST_F(ProductionPageTest, AManualProductionStillRunningWhenStepTwoEndsIsDropped) {
    Guide().currentTaskId = 2;
    // All five shirts are already counted, so the step can be finished while the sixth, started
    // below, is still under way.
    Guide().manualProductionCount = 5;
    Open();
    Play(0.6);
    ASSERT_TRUE(Tap(kManual));
    const double cotton = MaterialsList()[0].ActualNum();
    CompleteGuideStep();
    // Longer than a manual cycle: if the sixth shirt had lived on, it would have been finished and
    // counted by now.
    Play(2.5);
    EXPECT_EQ(Products()[0].upgradeLevel, 1);
    // The line runs by itself from level 1 on and may use cotton meanwhile, so the amount may
    // fall; it must not rise.
    EXPECT_EQ(MaterialsList()[0].ActualNum() <= cotton, true);
    EXPECT_FALSE(Production()->IsManualProducing());
    EXPECT_EQ(Guide().manualProductionCount, 5) << "the dropped production counts nothing";
}

TEST_F(ProductionPageTest, TheGuideButtonCompletesOneStepPerFinishedStep) {
    // Steps 3 and 4 are both reached already: one tap must still finish only step 3.
    Given(2, 10, 3);
    Open();
    Play(0.6);
    ASSERT_TRUE(ui.IsShown(kBox + "GuideBtn"));
    // Refreshes re-fill the box; its button keeps one listener.
    for (int i = 0; i < 3; ++i) EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    // The first press makes step 4 current, and that step is reached too. If the second press
    // worked on whatever step is current, it would finish step 4 in the same frame.
    ASSERT_TRUE(DoubleTap(kBox + "GuideBtn"));
    EXPECT_EQ(Guide().currentTaskId, 4);
    ui.Frames(3);  // sliding out: a tap on the leaving box finishes nothing
    engine::GameObject* leaving = testsupport::UiTestDriver::Find(kBox + "GuideBtn");
    ASSERT_NE(leaving, nullptr);
    // Invoke calls the listeners directly, past the driver's check whether the button can be
    // clicked, so the handler itself has to refuse the press.
    leaving->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Guide().currentTaskId, 4);
    Play(0.6);
    EXPECT_EQ(ui.Text(kBox + "GuideTaskTmp"), Store()->GetAllGuideTaskConfigs()[3].taskText);
    ASSERT_TRUE(ui.IsShown(kBox + "GuideBtn")) << "step 4 is reached: its own box offers it";
    CompleteGuideStep();
    EXPECT_EQ(Guide().currentTaskId, 5);
    // The second product stands at level 10 from Given, short of the 15.
    EXPECT_FALSE(ui.IsShown(kBox + "GuideBtn")) << "step 5 (level 15 of the second product) is not reached";
}

TEST_F(ProductionPageTest, TheGuideButtonFinishesNothingOnceItsStepIsNoLongerReached) {
    Given(1, 10, 3);  // step 3: the T-shirt at level 10
    Open();
    Play(0.6);
    ASSERT_TRUE(ui.IsShown(kBox + "GuideBtn"));
    // No event follows, so the box keeps its button. The press has to test the step against the
    // save once more, not trust what is on screen.
    Products()[0].upgradeLevel = 9;  // the box still offers the step it saw reached
    ASSERT_TRUE(Tap(kBox + "GuideBtn"));
    EXPECT_EQ(Guide().currentTaskId, 3);
}

TEST_F(ProductionPageTest, AStepPastItsTargetCountsUpToTheTargetOnly) {
    Guide().currentTaskId = 2;  // five shirts by hand
    // More than the five asked for; without a cap the box would read 32/5.
    Guide().manualProductionCount = 32;
    Open();
    Play(0.6);
    EXPECT_EQ(ui.Text(kBox + "GuideProgressTmp"), "5/5");
    EXPECT_TRUE(ui.IsShown(kBox + "GuideBtn")) << "and the step is done";
}

TEST_F(ProductionPageTest, TheGoldStepCountsItsProgressInWholeGoldAlsoPastTheIntRange) {
    Given(2, 10, 8);  // step 8: gold of 200000
    Open();
    Play(0.6);
    ASSERT_EQ(ui.Text(kBox + "GuideTaskTmp"), "资金达到20万");
    // The count is cut down to whole gold, not rounded: 199999.9 shows 199999. Rounding it up
    // would show a full count next to a step that is not reached.
    struct Case {
        double best;  // the most gold held so far
        const char* progress;
        bool reached;
    } cases[] = {
        {1234.9, "1234/200000", false},
        {199999.9, "199999/200000", false},
        {200000, "200000/200000", true},
        // Past the target the count stops there; one past the int range
        // still counts as reached, not as a negative amount.
        {2147483648.0, "200000/200000", true},
        {3e9, "200000/200000", true},
        {std::numeric_limits<double>::quiet_NaN(), "0/200000", false},  // a broken save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Guide().maxMoneyAchieved = c.best;
        EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
        // Read without a frame in between, so the box has to be filled within the event itself.
        EXPECT_EQ(ui.Text(kBox + "GuideProgressTmp"), c.progress);
        EXPECT_EQ(ui.IsShown(kBox + "GuideBtn"), c.reached);
    }
}

// ---- materials and the gear ----------------------------------------------------

TEST_F(ProductionPageTest, MaterialsAreBoughtInEveryGearChosenInTheGearDialog) {
    Given(1, 1);
    Open();
    // A reference into the save, so it shows the changed gear and stock after each round.
    Materials& cotton = MaterialsList()[0];
    for (int gear = 1; gear <= 16; ++gear) {
        SCOPED_TRACE(gear);
        // Confirming closes the dialog, so it is opened anew for each gear.
        ASSERT_TRUE(OpenDialog(kStrip + "ChangeMaterialGearBtn", "MaterialGearChoosePanel"));
        ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/Content/GearBtn" + std::to_string(gear)));
        ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/Content/ConfirmBtn"));
        EXPECT_FALSE(ui.IsShown("MaterialGearChoosePanel"));
        for (const Materials& m : MaterialsList()) EXPECT_EQ(m.numLaber, gear) << "one gear for every material";
        const double batch = Product_Middle::GetGearValueByIndex(gear);
        const double cost = batch * static_cast<double>(cotton.price());
        EXPECT_EQ(ui.Text(kStrip + "CurrentMaterialGearTmp"), Num(batch));
        EXPECT_EQ(ui.Text(Material(1, "_BuyBtn")), Num(cost));
        // Gold for exactly one batch: the purchase must be allowed at equality and leave exactly
        // 0, which then greys the button.
        Gold() = cost;
        EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
        const double before = cotton.ActualNum();
        ASSERT_TRUE(Tap(Material(1, "_BuyBtn")));
        // The stock grows up to the order of 1e30, where a double no longer holds the small
        // batches bought first. The expected value is therefore the same sum from the stock just
        // before, not a tally of the purchases.
        EXPECT_EQ(cotton.ActualNum(), before + batch);
        EXPECT_EQ(Gold(), 0);
        EXPECT_FALSE(Interactable(Material(1, "_BuyBtn"))) << "no gold left: greyed";
    }
    // Looks into the written file, because the checks above see the store in memory.
    EXPECT_NE(SavedText().find("\"numLaber\":16"), std::string::npos) << "the gear is saved";
}

TEST_F(ProductionPageTest, AGearMarkedAndClosedChangesNothing) {
    Given(1, 1);
    Open();
    ASSERT_TRUE(OpenDialog(kStrip + "ChangeMaterialGearBtn", "MaterialGearChoosePanel"));
    // A tap on a gear only marks it inside the dialog; it takes ConfirmBtn to write it to the
    // materials.
    ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/Content/GearBtn7"));
    EXPECT_TRUE(ui.IsShown("MaterialGearChoosePanel/Frame/Content/GearBtn7/Choose"));
    ASSERT_TRUE(Tap("MaterialGearChoosePanel/Frame/CloseBtn"));
    EXPECT_EQ(MaterialsList()[0].numLaber, 1);
    // Opened again, the dialog must mark the gear in force, not the mark left from last time.
    ASSERT_TRUE(OpenDialog(kStrip + "ChangeMaterialGearBtn", "MaterialGearChoosePanel"));
    EXPECT_TRUE(ui.IsShown("MaterialGearChoosePanel/Frame/Content/GearBtn1/Choose"));
    EXPECT_FALSE(ui.IsShown("MaterialGearChoosePanel/Frame/Content/GearBtn7/Choose"));
}

TEST_F(ProductionPageTest, TheStripShowsTheMaterialsOfUnlockedLinesAndRedWhenTheyHoldProductionBack) {
    Given(7, 1);  // lines 1 to 4 have a product each
    MaterialsList()[3].SetActualNum(0);
    Open();
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(ui.IsShown(kStrip + "Rows/Material_" + std::to_string(n)), n <= 4) << n;
    // CheckMaterialShortage counts materials from 0, while the rows above count from 1. Holding
    // none is a shortage only where an unlocked product uses the material.
    EXPECT_EQ(Production()->CheckMaterialShortage(3), true) << "leather: none held, the jacket needs it";
    EXPECT_EQ(Production()->CheckMaterialShortage(5), false) << "gauze: no unlocked product needs it";
    auto* strip = dynamic_cast<engine::RectTransform*>(testsupport::UiTestDriver::Find(kContent + "MaterialItems")->transform());
    // The strip grows with its rows; the four shown here add 90 to its base height.
    EXPECT_EQ(strip->sizeDelta().y, Production()->MaterialItemsBaseHeight() + 90);
}

// ---- upgrades, unlocks and button states ---------------------------------------

TEST_F(ProductionPageTest, UpgradesUnlockTheSecondProductAndThenLineTwo) {
    Given(1, 1);
    Open();
    // The product after the last unlocked one is announced by its locked view, with the level its
    // predecessor has to reach.
    EXPECT_TRUE(ui.IsShown(UnlockView(1, 2)));
    EXPECT_EQ(ui.Text(UnlockView(1, 2) + "/Production_1_2_UnlockTitle"), "新产线：" + Products()[1].clothName);
    EXPECT_EQ(ui.Text(UnlockView(1, 2) + "/Production_1_2_UnlockText"),
              Products()[0].clothName + "产线等级达到" + std::to_string(Products()[1].unlockCondition));
    for (int l = 2; l <= 6; ++l) EXPECT_FALSE(ui.IsShown(Line(l))) << l;
    Gold() = 1e12;
    // The target level is read from the save, so the test follows the product table. Each product
    // is unlocked by the level of the one before it, without a tap of its own.
    while (Products()[0].upgradeLevel < Products()[1].unlockCondition) {
        ASSERT_TRUE(Tap(Upgrade(1, 1)));
        ui.Frames(6);  // past the bounce's cool-down
    }
    EXPECT_TRUE(Products()[1].unLockState);
    EXPECT_TRUE(ui.IsShown(Make(1, 2)));
    EXPECT_FALSE(ui.IsShown(UnlockView(1, 2)));
    ASSERT_TRUE(ui.IsShown(Line(2)));
    EXPECT_TRUE(ui.IsShown(UnlockView(2, 1)));
    // The driver clicks what is in view, so the page is scrolled before the button is tapped.
    Reveal(Upgrade(1, 2));
    while (Products()[1].upgradeLevel < Products()[2].unlockCondition) {
        ASSERT_TRUE(Tap(Upgrade(1, 2)));
        ui.Frames(6);
    }
    EXPECT_TRUE(ui.IsShown(Make(2, 1)));
    EXPECT_EQ(ui.Text(Line(2) + "/Production_2_NameText"), Products()[2].type + "生产线");
    EXPECT_TRUE(ui.IsShown(UnlockView(2, 2)));
    EXPECT_FALSE(ui.IsShown(Line(3)));
}

TEST_F(ProductionPageTest, AClickOnAnUpgradeButtonUpgradesTheProductOfItsLineAndSlot) {
    Given(12, 5);
    Open();
    Gold() = 1e15;
    struct Case {
        int line, slot, index;
    } cases[] = {{1, 1, 0}, {2, 2, 3}, {3, 2, 5}, {6, 1, 10}};
    for (const Case& c : cases) {
        Reveal(Upgrade(c.line, c.slot));
        ASSERT_TRUE(Tap(Upgrade(c.line, c.slot)));
        // Goes over the whole list, so an upgrade that lands on a wrong product is caught as well
        // as one that is missing.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(Products()[static_cast<size_t>(i)].upgradeLevel, i == c.index ? 6 : 5) << i;
        // Puts the level back, so that the next case again starts with twelve equal products.
        Products()[static_cast<size_t>(c.index)].upgradeLevel = 5;
    }
    EXPECT_EQ(ui.Text(SlotControl(2, 1, "_PeopleNumText")), ui.Text(SlotControl(2, 2, "_PeopleNumText")));
}

TEST_F(ProductionPageTest, EachLineShowsItsOwnGarmentAndItsMaterialsByPictureAndName) {
    Given(12, 40);
    Open();
    // Collects the picture names; a set drops duplicates, so twelve entries at the end prove that
    // no two garments share one.
    std::set<std::string> pictures;
    for (int i = 0; i < 12; ++i) {
        const int l = i / 2 + 1, s = i % 2 + 1;
        SCOPED_TRACE(Make(l, s));
        const ProductData& p = Products()[static_cast<size_t>(i)];
        auto* picture = testsupport::UiTestDriver::Find(SlotControl(l, s, "_Factory"))->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite().name(), "ClothImage" + std::to_string(p.cloth)) << "the garment's own picture";
        pictures.insert(picture->sprite().name());
        // Every material it uses: its picture with its name and the amount.
        for (size_t k = 0; k < 2; ++k) {
            const std::string part = SlotControl(l, s, "_CostText") + "/Material" + std::to_string(k + 1);
            // A view has room for two materials; for a product that uses one, the second place
            // must be hidden.
            if (k >= p.costMaterialId.size()) {
                EXPECT_FALSE(ui.IsShown(part + "Name"));
                continue;
            }
            // Material ids start at 1 and the list at 0.
            const Materials& m = MaterialsList()[static_cast<size_t>(p.costMaterialId[k] - 1)];
            EXPECT_TRUE(ui.IsShown(part + "Img"));
            EXPECT_EQ(ui.Text(part + "Name"), m.name);
            EXPECT_EQ(ui.Text(part + "Num"), std::to_string(p.costMaterialNum[k]));
            auto* img = testsupport::UiTestDriver::Find(part + "Img")->GetComponent<engine::Image>();
            EXPECT_EQ(img->sprite().name(), "Material" + std::to_string(p.costMaterialId[k]));
        }
    }
    EXPECT_EQ(pictures.size(), 12u) << "twelve garments, twelve pictures";
}

// Every game day refreshes the page (the wages change the gold): where what it
// shows stays the same it switches no part on or off (each switch lays the
// page out again), and a line whose materials do change still shows them.
TEST_F(ProductionPageTest, AGameDaySwitchesNoPartWhereNothingShownChanged) {
    Given(12, 40);
    // Far more than any price in play, so a day's wages do not push a button over the line between
    // usable and greyed.
    Gold() = 1e15;
    Open();
    Play(0.5);
    // This first day lets the page catch up with whatever has changed since it opened; the day
    // after it is the one measured.
    TimeManager::OnDailyUpdate.Invoke();
    const uint64_t before = engine::GameObject::TreeVersion();
    TimeManager::OnDailyUpdate.Invoke();
    EXPECT_EQ(engine::GameObject::TreeVersion(), before) << "a day that changes nothing shown switches nothing";

    // A product that now needs one material instead of two shows one.
    size_t i = 0;
    while (i < 12 && Products()[i].costMaterialId.size() != 2) ++i;
    ASSERT_LT(i, 12u) << "a product of two materials";
    ProductData& p = Products()[i];
    // The ids and the amounts belong together by position, so both lists are cut to the same
    // length.
    p.costMaterialId.resize(1);
    p.costMaterialNum.resize(1);
    TimeManager::OnDailyUpdate.Invoke();
    const int l = static_cast<int>(i) / 2 + 1, s = static_cast<int>(i) % 2 + 1;
    const std::string part = SlotControl(l, s, "_CostText") + "/Material";
    EXPECT_TRUE(ui.IsShown(part + "1Img"));
    EXPECT_TRUE(ui.IsShown(part + "1Name"));
    EXPECT_TRUE(ui.IsShown(part + "1Num"));
    EXPECT_FALSE(ui.IsShown(part + "2Img"));
    EXPECT_FALSE(ui.IsShown(part + "2Name"));
    EXPECT_FALSE(ui.IsShown(part + "2Num"));
    // Finds another product of two materials, to show that the refresh hid the second material for
    // the changed product and left this one alone.
    size_t other = 0;
    while (other < 12 && (other == i || Products()[other].costMaterialId.size() != 2)) ++other;
    ASSERT_LT(other, 12u);
    EXPECT_TRUE(ui.IsShown(SlotControl(static_cast<int>(other) / 2 + 1, static_cast<int>(other) % 2 + 1, "_CostText") +
                           "/Material2Img"))
        << "the other products as they were";
}

TEST_F(ProductionPageTest, ButtonsAreGreyedExactlyWhenTheGoldFallsShort) {
    Given(1, 1);
    Open();
    // Both prices come from the game data and not from the buttons' labels, so the greying is
    // checked against the real cost.
    const double upgrade = Products()[0].upgradeCost();
    const double batch = 20 * static_cast<double>(MaterialsList()[0].price());
    struct Case {
        std::string button;
        double cost;
    } cases[] = {{Upgrade(1, 1), upgrade}, {Material(1, "_BuyBtn"), batch}};
    // The amounts stand around the limit: nothing, half a coin short, the exact price and ten
    // times as much. The exact price has to be enough.
    for (const Case& c : cases)
        for (double gold : {0.0, c.cost - 0.5, c.cost, c.cost * 10}) {
            Gold() = gold;
            EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
            EXPECT_EQ(Interactable(c.button), gold >= c.cost) << c.button << " with " << gold;
            EXPECT_EQ(static_cast<bool>(ui.CanClick(c.button)), gold >= c.cost) << "a greyed button takes no press";
            // And it looks it from the next frame: grey while it cannot be
            // used, its own colours back once it can.
            ui.Frames(1);
            const auto* look = testsupport::UiTestDriver::Find(c.button)->GetComponent<GreyedLook>();
            ASSERT_NE(look, nullptr) << c.button;
            EXPECT_EQ(look->greyed(), gold < c.cost) << c.button << " with " << gold;
        }
}

TEST_F(ProductionPageTest, AnUpgradeOrPurchasePressedTwiceInOneFrameIsPaidOnce) {
    Given(1, 1);
    Open();
    // Gold for a single level: a second paid press would lift the level to 3 or take the gold
    // below 0.
    Gold() = Products()[0].upgradeCost();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    ASSERT_TRUE(DoubleTap(Upgrade(1, 1)));
    EXPECT_EQ(Products()[0].upgradeLevel, 2);
    EXPECT_EQ(Gold(), 0);
    // A new game buys in gear 1, so one batch is 20 pieces.
    Gold() = 20 * static_cast<double>(MaterialsList()[0].price());
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    const double cotton = MaterialsList()[0].ActualNum();
    ASSERT_TRUE(DoubleTap(Material(1, "_BuyBtn")));
    EXPECT_EQ(MaterialsList()[0].ActualNum(), cotton + 20);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(ProductionPageTest, NoAmountShowsNaNInfinityOrANegativeStock) {
    Given(2, 3);
    Open();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf, -5.0}) {
        Products()[0].stockNum = bad;
        MaterialsList()[0].SetActualNum(bad);
        // One event has to renew both labels read below, the product's stock and the material's
        // amount.
        EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Updated);
        const std::string stock = ui.Text(SlotControl(1, 1, "_NumText"));
        const std::string material = ui.Text(Material(1, "_Num"));
        for (const std::string& shown : {stock, material}) {
            EXPECT_EQ(shown.find("NaN"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("Infinity"), std::string::npos) << shown;
            // The minus sign covers both -5 and negative infinity.
            EXPECT_EQ(shown.find("-"), std::string::npos) << shown;
        }
        // Only the start is compared, as the storage limit follows the slash. A bad amount is
        // shown as 0.
        EXPECT_EQ(stock.rfind("库存:0/", 0), 0u) << stock;
        EXPECT_EQ(material, "0");
    }
}

// ---- the ad boost ---------------------------------------------------------------

TEST_F(ProductionPageTest, TheAdButtonIsOfferedOneMinuteInEverySixAndABoostSurvivesARelaunch) {
    Given(2, 9);
    // Without ad cards the dialog has to offer a video, the path this test follows.
    Store()->AdData()->adCardNum = 0;
    // Both times are in minutes: hidden for 60 s, then on offer for 30 s.
    Store()->AdData()->productAdIntervalTime = 1;
    Store()->AdData()->productAdShowTime = 0.5f;
    Open();
    const std::string button = "Product_Middle/Header/ProductAdBoostBtn";
    // Longer than the 60 s interval, so a button that ignored the level would have come up by now.
    Play(100);
    EXPECT_FALSE(ui.IsShown(button)) << "the second product below level 10 is never offered a boost";
    Products()[1].upgradeLevel = 10;
    EventCenter::Instance()->EventTrigger(E_EventType::E_ProductData_Updated);
    // Hidden a minute, offered half a minute, hidden a minute, offered again.
    struct Step {
        double seconds;
        bool shown;
    } steps[] = {{59, false}, {2, true}, {26, true}, {4, false}, {55, false}, {6, true}};
    // The running time ends at 59, 61, 87, 91, 146 and 152 s. The changes are due at 60, 90 and
    // 150 s, so each is checked shortly before and after, with room for the length of a frame.
    for (const Step& s : steps) {
        Play(s.seconds);
        EXPECT_EQ(ui.IsShown(button), s.shown) << s.seconds;
    }
    EXPECT_TRUE(ui.IsShown(button + "/BoostTmp"));
    ASSERT_TRUE(OpenDialog(button, "ProductAdBoost"));
    EXPECT_EQ(ui.Text("ProductAdBoost/Frame/Content/ProductAdDescribe"), "加速效果：所有生产线加速100%");
    EXPECT_EQ(ui.Text("ProductAdBoost/Frame/Content/ProductAdLastTime"), "加速持续时间：60天（约5min）");
    EXPECT_TRUE(ui.IsShown("ProductAdBoost/Frame/Content/ConfirmBtn/AdIconImg"));
    ASSERT_TRUE(Tap("ProductAdBoost/Frame/Content/ConfirmBtn"));
    SettleAds();  // the stand-in's video of no length, rewarded on the main loop
    EXPECT_FALSE(ui.IsShown("ProductAdBoost"));
    ASSERT_NE(Production()->productLogicComponent(), nullptr);
    EXPECT_EQ(Production()->productLogicComponent()->adBoostMultiplier, 2.0f);
    EXPECT_TRUE(Store()->AdData()->isProductAdBoostActive);
    // During the boost the button stays on the page to carry the countdown but takes no press.
    EXPECT_FALSE(Interactable(button));
    // The wall-clock countdown ticks once a second: within a second of the expected.
    auto countdown = [&] { return ui.Text(button + "/AdLastTimeText"); };
    EXPECT_TRUE(countdown() == "05:00" || countdown() == "04:59") << countdown();
    Play(30);
    EXPECT_TRUE(countdown() == "04:30" || countdown() == "04:29") << countdown();

    // Time away counts as well: 5 minutes less the 30 s played and the 60 s closed leave 3:30.
    Relaunch(60);
    EXPECT_EQ(Production()->productLogicComponent()->adBoostMultiplier, 2.0f) << "restored after a relaunch";
    EXPECT_TRUE(ui.IsShown(button));
    const std::string left = ui.Text(button + "/AdLastTimeText");
    EXPECT_TRUE(left == "03:30" || left == "03:29") << left;
    // At most 210 s were left, so the boost ends within this wait. The multiplier, the saved flag
    // and the button must all go back.
    Play(215);
    EXPECT_EQ(Production()->productLogicComponent()->adBoostMultiplier, 1.0f);
    EXPECT_FALSE(Store()->AdData()->isProductAdBoostActive);
    EXPECT_FALSE(ui.IsShown(button));
}

TEST_F(ProductionPageTest, AConfirmPressedTwiceSpendsOneAdCard) {
    Given(2, 10);
    // Two cards, so that a second payment would show; with one card it could pass unseen.
    Store()->AdData()->adCardNum = 2;
    // 0.1 minutes are 6 s, so the button is on offer after the 7 s below.
    Store()->AdData()->productAdIntervalTime = 0.1f;
    Open();
    Play(7);
    ASSERT_TRUE(OpenDialog("Product_Middle/Header/ProductAdBoostBtn", "ProductAdBoost"));
    EXPECT_TRUE(ui.IsShown("ProductAdBoost/Frame/Content/ConfirmBtn/AdCardIconImg"));
    ASSERT_TRUE(DoubleTap("ProductAdBoost/Frame/Content/ConfirmBtn"));
    SettleAds();
    EXPECT_EQ(Store()->AdData()->adCardNum, 1);
    EXPECT_EQ(Production()->productLogicComponent()->adBoostMultiplier, 2.0f);
}

TEST_F(ProductionPageTest, ABoostThatRanOutWhileClosedIsClearedAtTheNextLaunch) {
    Given(2, 10);
    AdData& ad = *Store()->AdData();
    ad.isProductAdBoostActive = true;
    // The timestamp is in seconds and the clock base in milliseconds. A start 600 s ago with a
    // duration of 300 s ended 300 s before the game opens.
    ad.productAdBoostStartTimestamp = clockBaseMs_ / 1000 - 600;
    ad.productAdBoostDuration = 300;
    Open();
    EXPECT_FALSE(Store()->AdData()->isProductAdBoostActive);
    EXPECT_EQ(Store()->AdData()->productAdBoostStartTimestamp, 0);
    EXPECT_EQ(Production()->productLogicComponent()->adBoostMultiplier, 1.0f);
    // -1 stands for no running timer.
    EXPECT_NE(Production()->AdIntervalTimerId(), -1) << "the offer cycle starts again";
}

TEST_F(ProductionPageTest, LinesEndingTheirCyclesInOnePassRefreshThePageOnceAndItShowsThemAll) {
    // Four lines of one level, started together: their cycles end in the same
    // pass, and each asks for a refresh three times.
    Given(4, 1);
    // Plenty of every material, so that no line falls out of step by waiting for supplies.
    for (Materials& m : MaterialsList()) m.SetActualNum(1e6);
    Open();
    Product_Middle* page = Production();
    ASSERT_NE(page, nullptr);
    int passesWithSeveral = 0;
    // Stops after two passes in which several lines finished, or after 300 frames, about 31 s of
    // play.
    for (int i = 0; i < 300 && passesWithSeveral < 2; ++i) {
        std::vector<double> before;
        for (int p = 0; p < 4; ++p) before.push_back(Products()[static_cast<size_t>(p)].stockNum);
        const uint64_t refreshes = page->refreshes();
        // Slightly more than 0.1 s, so that each frame holds one pass of the millisecond timers
        // and the counts before and after enclose just that pass.
        Frames(1, 0.105f);
        int produced = 0;
        // Adds 1 for each line whose stock grew in this pass.
        for (int p = 0; p < 4; ++p) produced += Products()[static_cast<size_t>(p)].stockNum > before[static_cast<size_t>(p)];
        // With fewer than two finished lines the pass says nothing about merging their refreshes.
        if (produced < 2) continue;
        ++passesWithSeveral;
        // Unmerged, two lines with three requests each would already make six refreshes.
        EXPECT_EQ(page->refreshes() - refreshes, 1u) << produced << " lines produced in one pass";
        for (int p = 0; p < 4; ++p) {
            const ProductData& line = Products()[static_cast<size_t>(p)];
            // The label also holds a heading and the limit, so the new stock is searched for
            // within it. A refresh that ran before the last line had finished would leave that
            // line's old number here.
            EXPECT_NE(ui.Text(SlotControl(p / 2 + 1, p % 2 + 1, "_NumText")).find(pagenumbers::Stock(line.stockNum)),
                      std::string::npos)
                << "line " << p << " shows its new stock";
        }
    }
    // The checks in the loop run only in passes with several finished lines; this makes sure that
    // there were two of them.
    EXPECT_EQ(passesWithSeveral, 2) << "the lines never ended together";
}

}  // namespace
}  // namespace economytest
