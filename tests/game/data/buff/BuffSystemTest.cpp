/*
 * Drives the buff registry through rows written as tables, then checks what it reports and what it
 * writes back to the data store. A test fills the store with UseBuffs, calls StartRegistry to load
 * and recalculate, grants buffs with AcquireBuff, and reads modifiers, counts, draws or raised
 * events. The order matters: the registry takes its starting figures from the rows at load, so
 * rows and product lines have to be in place before StartRegistry. Grant counts live in the
 * store's records, which lets a test imitate a restart by carrying them over. The last test needs
 * no registry and checks the card text of a single record.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/runtime/RecordTest.h"
#include "game/framework/EventCenter.h"

namespace {

using recordtest::BuffRow;

// Hears events and notes their order.
struct EventLog {
    // The methods below append in call order, so comparing the whole vector checks both which
    // events came and their sequence.
    std::vector<std::string> heard;
    void Buff() { heard.push_back("buff"); }
    void Research() { heard.push_back("research"); }
    void People() { heard.push_back("people"); }
};

// Adds to the record fixture a fixed random source, lookup of a row by id and event listening. The
// store, the table helpers and the frame stepping come from RecordTest.
class BuffSystemTest : public recordtest::RecordTest {
protected:
    // The random source is global to the engine, so a fixed draw left in place would reach the
    // tests that run afterwards.
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        RecordTest::TearDown();
    }
    BuffSystem* Registry() { return BuffSystem::Instance(); }
    // Returns a reference into the store's current list, so it must be fetched again after
    // UseBuffs or any other replacement of that list. An unknown id throws, because a reference
    // has no empty value to return.
    BuffData& Row(int id) {
        for (BuffData& b : *store_.buffs)
            if (b.id == id) return b;
        throw std::logic_error("no such row");
    }
    // The log is registered by address and has to outlive the events raised to it. A log declared
    // inside a loop therefore needs the event center cleared before the pass ends.
    void Hear(EventLog& log) {
        auto* events = EventCenter::Instance();
        events->AddEventListener(E_EventType::E_BuffData_Updated, &log, &EventLog::Buff);
        events->AddEventListener(E_EventType::E_ResearchData_Updated, &log, &EventLog::Research);
        events->AddEventListener(E_EventType::E_PeopleData_Updated, &log, &EventLog::People);
    }
    // A fixed draw: every uniform number the game asks for is `r`.
    static void DrawWith(double r) {
        // The lambda copies r, so the draw stays fixed after this function returns, until another
        // call or TearDown replaces it.
        engine::Random::SetSource([r] { return r; });
    }
    std::vector<int> Ids(const std::vector<BuffData*>& list) {
        std::vector<int> ids;
        for (const BuffData* b : list) ids.push_back(b->id);
        return ids;
    }
};

TEST_F(BuffSystemTest, AModifierStartsAtOneOnlyWhenAMultiplicativeRowFeedsIt) {
    struct Case {
        const char* name;
        std::vector<BuffRow> rows;
        ModifierType modifier;
        float expected;
    };
    // No buff is granted in these cases, so the expected value is the bare starting point: 1 for a
    // product, 0 for a sum. With rows of both kinds the multiplicative one decides. Effect and
    // modifier numbers part ways at 106: effect 106 feeds BattleHpAdd, while effect 107 feeds
    // modifier 106.
    const std::vector<Case> cases = {
        {"multiplicative rows only", {{.id = 1, .effect = 6}, {.id = 2, .effect = 6, .value = 0.2f}},
         ModifierType::TshirtPriceAdd, 1},
        {"additive rows only", {{.id = 1, .effect = 104, .value = 2, .valueType = 2}},
         ModifierType::TaskRewardDiamondAdd, 0},
        {"no row", {{.id = 1, .effect = 6}}, ModifierType::WorkClothPriceAdd, 0},
        {"rows of both kinds", {{.id = 1, .effect = 94, .valueType = 2}, {.id = 2, .effect = 94}},
         ModifierType::NormalTrainSpeedAdd, 1},
        {"a value type that does nothing", {{.id = 1, .effect = 6, .valueType = 3}}, ModifierType::TshirtPriceAdd, 0},
        {"the health effect feeds the last modifier", {{.id = 1, .effect = 106}}, ModifierType::BattleHpAdd, 1},
        {"the health effect does not feed modifier 106", {{.id = 1, .effect = 106}},
         ModifierType::BattleMissRateAdd, 0},
        {"the miss effect 107 feeds modifier 106", {{.id = 1, .effect = 107}}, ModifierType::BattleMissRateAdd, 1},
        {"set pieces feed nothing", {{.id = 1, .effect = 112}}, ModifierType::BattleHpAdd, 0},
    };
    // Destroying the registry and running a frame at the end of a pass gives the next case a fresh
    // one. Without that, the check for 0 before the load would read the modifiers of the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseBuffs(c.rows);
        // Before the load's recalculation every modifier reads 0.
        EXPECT_EQ(Registry()->GetModifiedValue(c.modifier), 0.0f);
        StartRegistry();
        EXPECT_EQ(Registry()->GetModifiedValue(c.modifier), c.expected);
        // The function is static, yet its answer follows the loaded rows: TshirtPriceAdd counts as
        // multiplicative in the first case and not in the one with value type 3.
        EXPECT_EQ(BuffSystem::IsMultiplicativeModifierType(c.modifier), c.expected == 1.0f);
        engine::Destroy(Registry()->gameObject());
        Frames(1);
    }
}

TEST_F(BuffSystemTest, GrantsReadTheSameLiveAndAfterARestart) {
    UseBuffs({{.id = 1, .effect = 6, .value = 0.1f},
              {.id = 2, .effect = 6, .value = 0.05f},
              {.id = 3, .effect = 104, .value = 0.02f, .valueType = 2}});
    // A bare sale line whose price depends on the registry alone: 100 times the factor for effect
    // 6.
    SellLineData line;
    line.id = 1;
    line.initialFashionPrice = 100;
    StartRegistry();
    EXPECT_EQ(line.GetPriceBuffMultiplier(), 1.0f);

    // Buff 1 is granted twice, buff 2 once and buff 3 three times, which makes six grants and as
    // many saves.
    for (int id : {1, 1, 2, 3, 3, 3}) Registry()->AcquireBuff(&Row(id));
    // Multiplied step by step in float, because the check against the live factor is exact and
    // another grouping could differ in the last bit. The result is 1.1 × 1.1 × 1.05 = 1.2705.
    float expected = 1.0f;
    expected *= 1.1f;
    expected *= 1.1f;
    expected *= 1.05f;
    const float liveFactor = Registry()->GetModifiedValue(ModifierType::TshirtPriceAdd);
    const float liveAdded = Registry()->GetModifiedValue(ModifierType::TaskRewardDiamondAdd);
    EXPECT_EQ(liveFactor, expected);
    EXPECT_NEAR(liveFactor, 1.21 * 1.05, 1e-6);
    // The additive kind sums its grants: 3 × 0.02 = 0.06.
    EXPECT_FLOAT_EQ(liveAdded, 0.06f);
    // The sale price reads the registry on every read: nothing was recomputed.
    EXPECT_EQ(line.GetPriceBuffMultiplier(), liveFactor);
    EXPECT_EQ(line.TheoreticalPrice(), 100.0f * liveFactor);  // without a design list, not rounded
    EXPECT_EQ(store_.buffSaves, 6 + 1);                        // one per grant, one for the load's unlocks

    // A restart: fresh records from the table with the saved counts, a new registry.
    std::vector<std::pair<int, bool>> saved;
    // Counts and unlock flags are kept by position. Composing the same table again yields the rows
    // in the same order, so index i still means the same buff.
    for (const BuffData& b : *store_.buffs) saved.emplace_back(b.buffGetTimes, b.buffUnlockState);
    engine::Destroy(Registry()->gameObject());
    Frames(1);
    store_.buffs = recordtest::ComposeBuffs(LoadTable<BuffConfig>("tbbuff"));
    for (size_t i = 0; i < saved.size(); ++i) {
        (*store_.buffs)[i].buffGetTimes = saved[i].first;
        (*store_.buffs)[i].buffUnlockState = saved[i].second;
    }
    StartRegistry();
    // Compared exactly: recalculating from the saved counts has to reach the very float that the
    // single grants built up.
    EXPECT_EQ(Registry()->GetModifiedValue(ModifierType::TshirtPriceAdd), liveFactor);
    EXPECT_FLOAT_EQ(Registry()->GetModifiedValue(ModifierType::TaskRewardDiamondAdd), 0.06f);
}

// These effects change a store record at the moment of the grant instead of feeding a modifier. A
// load that paid them again would hand out the reward on every start.
TEST_F(BuffSystemTest, OneTimeGrantsArePaidOnceRoundedHalfToEvenAndNeverAtLoad) {
    struct Case {
        const char* name;
        int effect;
        float value;
        // Reads the figure under test as a double, so whole and fractional members fit one table
        // of cases.
        std::function<double(recordtest::TestDataStore&)> read;
        double gain;
        bool peopleEvent;
    };
    auto diamonds = [](recordtest::TestDataStore& s) { return s.resource->diamondNum; };
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 1.5 gives 2 and 0.5 gives 0.
    // Research points keep their fraction. Effect 59 raises two figures by the same amount, hence
    // its two cases. The production case gains 0 and still expects the people event, so that event
    // depends on the effect and not on the amount.
    const std::vector<Case> cases = {
        {"2.5 diamonds give 2", 58, 2.5f, diamonds, 2, false},
        {"3.5 diamonds give 4", 58, 3.5f, diamonds, 4, false},
        {"research points are not rounded", 60, 2.5f,
         [](recordtest::TestDataStore& s) { return s.research->researchPoint; }, 2.5, false},
        {"ad cards", 61, 1.5f, [](recordtest::TestDataStore& s) { return s.ad->adCardNum; }, 2, false},
        {"newcomers raise the headcount limit", 59, 2.5f,
         [](recordtest::TestDataStore& s) { return s.people->Total_PeopleLimit; }, 2, false},
        {"newcomers arrive untrained", 59, 2.5f,
         [](recordtest::TestDataStore& s) { return s.people->Train_People; }, 2, false},
        {"production limit", 96, 0.5f, [](recordtest::TestDataStore& s) { return s.people->Product_PeopleLimit; },
         0, true},
        {"transport limit", 97, 1.5f,
         [](recordtest::TestDataStore& s) { return s.people->Transport_PeopleLimit; }, 2, true},
        {"sales limit", 98, 3, [](recordtest::TestDataStore& s) { return s.people->Sell_PeopleLimit; }, 3, true},
        {"design limit", 99, 2.5f, [](recordtest::TestDataStore& s) { return s.people->Design_PeopleLimit; }, 2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are built anew for each case so that gains from earlier passes do not carry
        // over.
        store_.resource = BaseResource{};
        store_.resource->diamondNum = 10;
        store_.research = ResearchData{};
        store_.research->researchPoint = 1;
        store_.ad = AdData{};
        store_.people = PeopleData{};
        store_.people->Total_PeopleLimit = 5;
        store_.people->Design_PeopleLimit = 5;
        UseBuffs({{.id = 7, .effect = c.effect, .value = c.value, .valueType = 2}});
        StartRegistry();
        EventLog log;
        Hear(log);
        // Taken after the load and before the grant, so the difference holds the grant alone.
        const double before = c.read(store_);
        Registry()->AcquireBuff(&Row(7));
        EXPECT_DOUBLE_EQ(c.read(store_) - before, c.gain);
        EXPECT_EQ(Row(7).buffGetTimes, 1);
        // The order is part of the check: listeners to the people event are told before those of
        // the buff event.
        const std::vector<std::string> events =
            c.peopleEvent ? std::vector<std::string>{"people", "buff"} : std::vector<std::string>{"buff"};
        EXPECT_EQ(log.heard, events);
        // A load recomputes the modifiers from the counts and pays nothing again.
        StartRegistry();
        EXPECT_DOUBLE_EQ(c.read(store_) - before, c.gain);
        // The effect leaves no trace in the modifier of the same number, even with a saved count
        // of 1.
        EXPECT_EQ(Registry()->GetModifiedValue(static_cast<ModifierType>(c.effect)), 0.0f);
        // The log dies with this pass while its listeners are still registered by address.
        EventCenter::Instance()->Clear();
    }
}

// The draw walks the tier's rows, adding up weights, and takes the first row whose running sum is
// at least r. A row at its limit leaves both the walk and the total.
TEST_F(BuffSystemTest, TheWeightedDrawTakesBothEndsOfTheRangeAndForgetsMaxedBuffs) {
    // The running sums of buffs 1 to 4 are 0, 2, 4 and 8. So r = 0 stops at buff 1 despite its
    // zero weight, 0.25 × 8 = 2 still belongs to buff 2, and 0.2501 × 8 = 2.0008 goes on to buff
    // 3. Buff 5 sits in another tier and must not add its 9.
    UseBuffs({{.id = 1, .type = 1, .weight = 0},
              {.id = 2, .type = 1, .weight = 2},
              {.id = 3, .type = 1, .weight = 2},
              {.id = 4, .type = 1, .weight = 4, .limit = 1},
              {.id = 5, .type = 0, .weight = 9}});
    StartRegistry();
    struct Case {
        double r;
        int expected;
    };
    // Total weight 8: r = 8 × the uniform number.
    for (const Case& c : std::vector<Case>{{0.0, 1}, {0.25, 2}, {0.2501, 3}, {0.5, 3}, {0.51, 4}, {1.0, 4}}) {
        SCOPED_TRACE(c.r);
        DrawWith(c.r);
        // This check makes a draw of its own. The fixed source gives the next call the same
        // number, so both land on the same buff.
        ASSERT_NE(Registry()->GetRandomBuff(ResearchType::Gold), nullptr);
        EXPECT_EQ(Registry()->GetRandomBuff(ResearchType::Gold)->id, c.expected);
    }
    // Drawing a buff does not count it; granting does.
    EXPECT_EQ(Row(4).buffGetTimes, 0);
    Registry()->AcquireBuff(&Row(4));
    EXPECT_TRUE(Registry()->IsBuffMaxed(4));
    EXPECT_EQ(Registry()->GetRemainingTimes(4), 0);
    // Buff 2 sets no limit in its row, and the helper's default allows 10 grants.
    EXPECT_EQ(Registry()->GetRemainingTimes(2), 10);
    EXPECT_EQ(Ids(Registry()->GetAvailableBuffsByType(ResearchType::Gold)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(Registry()->GetAcquiredBuffs(BuffType::Gold)), (std::vector<int>{4}));
    // The tier's weight dropped to 4 with it: r = 0.5 × 4 = 2 falls on buff 2.
    for (const Case& c : std::vector<Case>{{0.5, 2}, {1.0, 3}}) {
        SCOPED_TRACE(c.r);
        DrawWith(c.r);
        EXPECT_EQ(Registry()->GetRandomBuff(ResearchType::Gold)->id, c.expected);
    }
    // The total is the sum of the limits in the tier, 10 + 10 + 10 + 1, and a maxed buff still
    // counts towards it.
    EXPECT_EQ(Registry()->GetBuffTypeTotalCount(BuffType::Gold), 31);
    EXPECT_EQ(Registry()->GetBuffTypeAcquiredCount(BuffType::Gold), 1);
    DrawWith(1.0);
    EXPECT_EQ(Registry()->GetRandomBuff(ResearchType::Silver)->id, 5);
    // Caught by hand because the message is compared as well as the type.
    try {
        Registry()->GetRandomBuff(static_cast<ResearchType>(3));
        ADD_FAILURE() << "a fourth tier was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "无效的研究类型");
    }
}

// With a total weight of 0 the draw falls back to picking by index among the rows left.
TEST_F(BuffSystemTest, WithoutWeightsTheDrawIsUniformAndADrawnOutTierGivesNothing) {
    UseBuffs({{.id = 1, .type = 2, .weight = 0, .limit = 1},
              {.id = 2, .type = 2, .weight = 0, .limit = 1},
              {.id = 3, .type = 2, .weight = 0, .limit = 1}});
    StartRegistry();
    struct Case {
        double r;
        int expected;
    };
    // The number is scaled by the three rows: 0.34 × 3 = 1.02 falls on the second. 1.0 would give
    // index 3, one past the end, and has to settle on the last row.
    for (const Case& c : std::vector<Case>{{0.0, 1}, {0.34, 2}, {0.99, 3}, {1.0, 3}}) {
        SCOPED_TRACE(c.r);
        DrawWith(c.r);
        EXPECT_EQ(Registry()->GetRandomBuff(ResearchType::Diamond)->id, c.expected);
    }
    // Each row has a limit of 1, so one grant apiece empties the tier and the draw returns null.
    // Callers must expect that.
    for (int id : {1, 2, 3}) Registry()->AcquireBuff(&Row(id));
    EXPECT_EQ(Registry()->GetRandomBuff(ResearchType::Diamond), nullptr);
    // A grant for an id the table does not have changes nothing.
    BuffData stranger;
    stranger.id = 99;
    const int saves = store_.buffSaves;
    Registry()->AcquireBuff(&stranger);
    EXPECT_EQ(store_.buffSaves, saves);
}

TEST_F(BuffSystemTest, AnUnlockedLineUnlocksItsBuffsWhenTheUnlockEventFollows) {
    WriteTable("tbproductline", R"([{"id":1},{"id":2},{"id":3},{"id":4}])");
    store_.products.emplace();
    for (const ProductConfig& row : LoadTable<ProductConfig>("tbproductline"))
        store_.products->push_back(recordtest::ComposeProduct(row));
    (*store_.products)[0].unLockState = true;
    UseBuffs({{.id = 1, .condition = 0},
              {.id = 2, .effect = 7, .condition = 4},
              {.id = 3, .condition = 13},
              {.id = 4, .condition = -1},
              {.id = 5, .condition = 1}});
    StartRegistry();
    EXPECT_EQ(store_.buffSaves, 1);
    EXPECT_EQ(Ids(Registry()->GetAvailableBuffsByType(ResearchType::Silver)), (std::vector<int>{1, 5}));
    Frames(1);  // the registry hears events from its first frame on

    EventLog log;
    Hear(log);
    (*store_.products)[3].unLockState = true;
    // The line's flag is set before the event, because the handler compares the lines as they
    // stand when it runs.
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    EXPECT_EQ(Ids(Registry()->GetAvailableBuffsByType(ResearchType::Silver)), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(log.heard, (std::vector<std::string>{"buff", "research"}));
    EXPECT_EQ(store_.buffSaves, 2);
    // Effect 7 is not a battle effect, so unlocking its buff leaves the battle record alone.
    EXPECT_EQ(store_.battleRefreshes, 0);

    // Nothing changed: nothing saved, nothing raised.
    log.heard.clear();
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(store_.buffSaves, 2);

    // A rebuild locks line 4 again: its buff keeps its effect but leaves both counts.
    Registry()->AcquireBuff(&Row(2));
    EXPECT_EQ(Registry()->GetBuffTypeAcquiredCount(BuffType::Silver), 1);
    (*store_.products)[3].unLockState = false;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Unlocked);
    EXPECT_EQ(Ids(Registry()->GetAvailableBuffsByType(ResearchType::Silver)), (std::vector<int>{1, 5}));
    // Two unlocked rows with the default limit of 10 each; the locked buff 2 drops out of the
    // total as well as the acquired count.
    EXPECT_EQ(Registry()->GetBuffTypeTotalCount(BuffType::Silver), 20);
    EXPECT_EQ(Registry()->GetBuffTypeAcquiredCount(BuffType::Silver), 0);
    EXPECT_FLOAT_EQ(Registry()->GetModifiedValue(ModifierType::WorkClothPriceAdd), 1.1f);
}

TEST_F(BuffSystemTest, BattleBuffsRebuildTheBattleRecordAndSetsNeedAllThreePieces) {
    UseBuffs({{.id = 1, .effect = 108, .value = 0.05f, .valueType = 2, .condition = 2},
              {.id = 2, .effect = 6}});
    WriteTable("tbproductline", R"([{"id":1},{"id":2}])");
    store_.products.emplace();
    for (const ProductConfig& row : LoadTable<ProductConfig>("tbproductline"))
        store_.products->push_back(recordtest::ComposeProduct(row));
    (*store_.products)[1].unLockState = true;
    // Installed before the load, since the first expected line is logged while the registry
    // starts.
    engine::LogCapture capture;
    StartRegistry();
    EXPECT_EQ(store_.battleRefreshes, 1);
    EXPECT_TRUE(capture.Contains("[BuffSystem] 战斗相关Buff解锁状态发生变化，已刷新PlayerBattleData"));
    Registry()->AcquireBuff(&Row(2));
    EXPECT_EQ(store_.battleRefreshes, 1);
    Registry()->AcquireBuff(&Row(1));
    EXPECT_EQ(store_.battleRefreshes, 2);
    EXPECT_TRUE(capture.Contains("[BuffSystem] 获得战斗相关Buff BattleCritRateAdd，已刷新PlayerBattleData"));
    EXPECT_FLOAT_EQ(Registry()->GetModifiedValue(ModifierType::BattleCritRateAdd), 0.05f);

    struct Case {
        const char* name;
        std::array<int, 3> draws;  // of the three pieces of each set
        float attackSpeed;
        float critFactor;
    };
    // The smallest of the three counts is the number of complete sets: 3, 1 and 2 draws make one,
    // 2, 2 and 0 make none. Attack speed adds 0.1 per set, while crit damage multiplies by 1.1 per
    // set, so two sets give 1.1 × 1.1 = 1.21.
    const std::vector<Case> cases = {
        {"nothing drawn", {0, 0, 0}, 0, 1},
        {"two pieces", {2, 2, 0}, 0, 1},
        {"pieces drawn 3, 1 and 2 times", {3, 1, 2}, 0.1f, 1.1f},
        {"all three twice", {2, 2, 2}, 0.2f, 1.21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BuffRow> rows;
        for (int piece = 0; piece < 3; ++piece) {
            rows.push_back({.id = 10 + piece, .effect = 112 + piece, .value = 0.1f, .valueType = 2});
            // The second and third crit pieces carry 0.5, which must not show in the result: the
            // first piece alone sets the factor.
            rows.push_back({.id = 20 + piece, .effect = 115 + piece, .value = piece == 0 ? 0.1f : 0.5f});
        }
        UseBuffs(rows);
        // The counts are written straight into the records with no grant and no reload, so both
        // bonuses have to be worked out from the records when they are read.
        for (int piece = 0; piece < 3; ++piece) {
            Row(10 + piece).buffGetTimes = c.draws[piece];
            Row(20 + piece).buffGetTimes = c.draws[piece];
        }
        EXPECT_FLOAT_EQ(Registry()->GetAttackSpeedFragmentBonus(), c.attackSpeed);
        EXPECT_FLOAT_EQ(Registry()->GetCritDamageFragmentBonus(), c.critFactor);
    }
}

TEST(BuffDataTest, TheCardTextShowsTheValueByItsKind) {
    struct Case {
        int valueType;
        float value;
        const char* expected;
    };
    // Kind 1 shows a percentage and kind 2 the plain number, both without the sign. 0.125 is 12.5%
    // and rounds up to 13, unlike the grants, which round half to even. Any other kind, such as 3
    // here, leaves the placeholder in the text.
    const std::vector<Case> cases = {
        {1, 0.15f, "价格提高15%"}, {1, -0.03f, "价格提高3%"}, {1, 0.125f, "价格提高13%"},
        {2, 2.5f, "价格提高2.5"},  {2, -3, "价格提高3"},      {3, 0.15f, "价格提高{0}"},
    };
    for (const Case& c : cases) {
        BuffData b;
        b.buffDescribe = "价格提高{0}";
        b.buffEffectValueType = c.valueType;
        b.buffEffectValue = c.value;
        EXPECT_EQ(b.FullDescription(), c.expected) << c.valueType << " " << c.value;
    }
}

}  // namespace
