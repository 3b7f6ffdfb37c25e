#include "game/data/runtime/RecordTest.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "game/data/buff/BuffSystem.h"

namespace recordtest {

std::string BuffRow::Json() const {
    return fmt::format(
        R"({{"id":{},"buffName":"buff{}","buffDescribe":"{}","buffType":{},"buffWeight":{},"buffUnlockCondition":{},)"
        R"("buffGetTimesLimit":{},"buffEffect":{},"buffEffectValue":{},"buffEffectValueType":{},"pictureId":1}})",
        id, id, describe, type, weight, condition, limit, effect, value, valueType);
}

std::string BuffTable(const std::vector<BuffRow>& rows) {
    std::string text = "[";
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i].Json();
    return text + "]";
}

std::vector<BuffData> ComposeBuffs(const std::vector<BuffConfig>& rows) {
    std::vector<BuffData> buffs;
    for (const BuffConfig& r : rows) {
        BuffData b;
        b.id = r.id;
        b.buffName = r.buffName;
        b.buffDescribe = r.buffDescribe;
        b.buffType = static_cast<BuffType>(r.buffType);
        b.buffWeight = r.buffWeight;
        b.buffUnlockCondition = r.buffUnlockCondition;
        b.buffGetTimesLimit = r.buffGetTimesLimit;
        b.buffEffect = static_cast<BuffEffect>(r.buffEffect);
        b.buffEffectValue = r.buffEffectValue;
        b.buffEffectValueType = r.buffEffectValueType;
        b.pictureId = r.pictureId;
        buffs.push_back(b);
    }
    return buffs;
}

ProductData ComposeProduct(const ProductConfig& row) {
    ProductData p;
    p.id = row.id;
    p.type = row.type;
    p.clothName = row.clothName;
    p.cloth = row.cloth;
    p.originalStockNumLimit = row.originalStockNumLimit;
    p.costMaterialId = row.costMaterialId;
    p.costMaterialNum = row.costMaterialNum;
    p.upgradeBuff = row.upgradeBuff;
    p.upgradeCostBuff = row.upgradeCostBuff;
    p.baseUpgradeCostString = row.baseUpgradeCostString;
    p.capacityStart = row.capacityStart;
    p.productPeopleBuff = row.productPeopleBuff;
    p.unlockCondition = row.unlockCondition;
    return p;
}

SellLineData ComposeSellLine(const SellLineConfig& row) {
    SellLineData s;
    s.id = row.id;
    s.clothName = row.clothName;
    s.transportSpeed = row.transportSpeed;
    s.sellSpeed = row.sellSpeed;
    s.initialFashionPrice = row.initialFashionPrice;
    s.originalSellNumLimit = row.originalSellNumLimit;
    s.transportPeopleBuff = row.transportPeopleBuff;
    s.sellPeopleBuff = row.sellPeopleBuff;
    s.transportUpgradeBuff = row.transportUpgradeBuff;
    s.sellUpgradeBuff = row.sellUpgradeBuff;
    s.sellLimitUpgradeBuff = row.sellLimitUpgradeBuff;
    s.transportUpgradeCostBuff = row.transportUpgradeCostBuff;
    s.sellUpgradeCostBuff = row.sellUpgradeCostBuff;
    s.sellLimitUpgradeCostBuff = row.sellLimitUpgradeCostBuff;
    s.productStockLimitUpgradeBuff = row.productStockLimitUpgradeBuff;
    s.productStockLimitUpgradeCost = row.productStockLimitUpgradeCost;
    s.originalSaleIntervalTime = row.originalSaleIntervalTime;
    return s;
}

Materials ComposeMaterial(const MaterialConfig& row) {
    Materials m;
    m.id = row.id;
    m.name = row.name;
    m.basePrice = row.basePrice;
    return m;
}

FashionDesignData ComposeDesign(const FashionDesignConfig& row) {
    FashionDesignData d;
    d.id = row.id;
    d.FashionTypeId = row.FashionTypeId;
    d.FashionId = row.FashionId;
    d.DesignIndex = row.DesignIndex;
    d.clothType = row.clothType;
    d.clothName = row.clothName;
    d.baseClothPrice = row.baseClothPrice;
    d.originalDesignTime = row.originalDesignTime;
    d.designStartChance = row.designStartChance;
    d.unlockPeopleNum = row.unlockPeopleNum;
    d.failChanceAdd = row.failChanceAdd;
    d.designNumBuffA = row.designNumBuffA;
    d.designDiamondBuffA = row.designDiamondBuffA;
    d.designNumBuffB = row.designNumBuffB;
    d.designDiamondBuffB = row.designDiamondBuffB;
    d.designDiamondNum = row.designDiamondNum;
    return d;
}

PolicyData ComposePolicy(const PolicyConfig& row) {
    PolicyData p;
    p.id = row.id;
    p.policyIntervalTime = row.policyIntervalTime;
    p.policyTitle = row.policyTitle;
    p.policyDescribe = row.policyDescribe;
    p.policyBuff1 = row.policyBuff1;
    p.policyBuff2 = row.policyBuff2;
    p.policyBuff3 = row.policyBuff3;
    p.policyBuff4 = row.policyBuff4;
    p.policyBuff5 = row.policyBuff5;
    p.cohesionUpgradeNum1 = row.cohesionUpgradeNum1;
    p.cohesionUpgradeNum2 = row.cohesionUpgradeNum2;
    p.cohesionUpgradeNum3 = row.cohesionUpgradeNum3;
    p.cohesionUpgradeNum4 = row.cohesionUpgradeNum4;
    return p;
}

TrainData ComposeTrain(const TrainConfig& row) {
    TrainData t;
    t.TrainOnceLimit = row.TrainOnceLimit;
    t.NormalOnceCost = row.NormalOnceCost;
    t.NormalOnceTime = row.NormalOnceTime;
    t.HighOnceCost = row.HighOnceCost;
    t.HighOnceTime = row.HighOnceTime;
    t.AdReduceTrainTime = row.AdReduceTrainTime;
    t.TotalPeopleTrainBuff = row.TotalPeopleTrainBuff;
    t.SingleTrainNumBuff = row.SingleTrainNumBuff;
    t.SingleTrainTimeBuff = row.SingleTrainTimeBuff;
    t.HighSingleTrainNumBuff = row.HighSingleTrainNumBuff;
    t.HighSingleTrainTimeBuff = row.HighSingleTrainTimeBuff;
    return t;
}

ResearchData ComposeResearch(const ResearchConfig& row) {
    ResearchData r;
    r.id = row.id;
    r.baseResearchSpeed = row.baseResearchSpeed;
    r.baseResearchLimit = row.baseResearchLimit;
    r.silverStartResearch = row.silverStartResearch;
    r.silverAddResearch = row.silverAddResearch;
    r.silverFinalResearch = row.silverFinalResearch;
    r.goldStartResearch = row.goldStartResearch;
    r.goldAddResearch = row.goldAddResearch;
    r.goldFinalResearch = row.goldFinalResearch;
    r.diamondStartResearch = row.diamondStartResearch;
    r.diamondAddResearch = row.diamondAddResearch;
    r.diamondFinalResearch = row.diamondFinalResearch;
    r.diamondLockBattleCondition = row.diamondLockBattleCondition;
    return r;
}

void RecordTest::SetUp() {
    GameTest::SetUp();
    std::filesystem::create_directories(package_ / "Json");
    engine::Application::SetStreamingAssetsPath(package_.path());
    IRuntimeDataStore::SetCurrent(&store_);
    // No buff rows unless a test gives some: every factor reads as no table gives it.
    store_.buffs.emplace();
}

void RecordTest::TearDown() {
    IRuntimeDataStore::SetCurrent(nullptr);
    GameTest::TearDown();
}

void RecordTest::WriteTable(const std::string& name, const std::string& text) {
    testsupport::WriteFile(package_ / "Json" / (name + ".json"), text);
}

void RecordTest::UseBuffs(const std::vector<BuffRow>& rows) {
    WriteTable("tbbuff", BuffTable(rows));
    const auto configs = LoadTable<BuffConfig>("tbbuff");
    ASSERT_EQ(configs.size(), rows.size()) << "the buff table did not load";
    store_.buffs = ComposeBuffs(configs);
}

void RecordTest::StartRegistry() {
    BuffSystem* registry = BuffSystem::Instance();
    registry->RecalculateAllModifiers();
    registry->InitializeBuffCache();
    registry->LoadBuffs();
}

void RecordTest::OwnPolicy(int id, float buff, bool countingDown) {
    if (!store_.policies) store_.policies.emplace();
    PolicyData p;
    p.id = id;
    p.policyBuff1 = buff;
    p.ownState = true;
    p.isInCooldown = countingDown;
    p.remainingTime = countingDown ? 30 : 0;
    store_.policies->push_back(p);
}

}  // namespace recordtest
