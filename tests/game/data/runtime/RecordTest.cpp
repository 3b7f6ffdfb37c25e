/*
 * Implements the fixture and row helpers the record tests share. SetUp creates the package folder,
 * points the streaming assets path at it and installs the fixture's store as the current one, so
 * records that look up the store find the test's data. A test then writes tables, loads and
 * composes them, and starts the registry once its buffs are in the store. TearDown detaches the
 * store before the fixture that owns it is destroyed.
 */
#include "game/data/runtime/RecordTest.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "game/data/buff/BuffSystem.h"

namespace recordtest {

// Doubled braces are fmt's escape for literal ones. The id is used twice, so row 3 is named
// "buff3". The description is inserted unescaped and must not contain quotes or backslashes.
std::string BuffRow::Json() const {
    return fmt::format(
        R"({{"id":{},"buffName":"buff{}","buffDescribe":"{}","buffType":{},"buffWeight":{},"buffUnlockCondition":{},)"
        R"("buffGetTimesLimit":{},"buffEffect":{},"buffEffectValue":{},"buffEffectValueType":{},"pictureId":1}})",
        id, id, describe, type, weight, condition, limit, effect, value, valueType);
}

std::string BuffTable(const std::vector<BuffRow>& rows) {
    std::string text = "[";
    // The comma precedes every row but the first, so an empty list yields a valid "[]".
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i].Json();
    return text + "]";
}

std::vector<BuffData> ComposeBuffs(const std::vector<BuffConfig>& rows) {
    std::vector<BuffData> buffs;
    for (const BuffConfig& r : rows) buffs.push_back(BuffData::FromConfig(r));
    return buffs;
}

ProductData ComposeProduct(const ProductConfig& row) {
    return ProductData::FromConfig(row);
}

SellLineData ComposeSellLine(const SellLineConfig& row) {
    return SellLineData::FromConfig(row);
}

Materials ComposeMaterial(const MaterialConfig& row) {
    return Materials::FromConfig(row);
}

// Copies field by field, so a new design column reaches the tests only when it is added here too.
// Saved state such as unlockState keeps its default.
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
    return PolicyData::FromConfig(row);
}

TrainData ComposeTrain(const TrainConfig& row) {
    return TrainData::FromConfig(row);
}

ResearchData ComposeResearch(const ResearchConfig& row) {
    return ResearchData::FromConfig(row);
}

void RecordTest::SetUp() {
    GameTest::SetUp();
    std::filesystem::create_directories(package_ / "Json");
    engine::Application::SetStreamingAssetsPath(package_.path());
    // The store is a member of the fixture, so this pointer is valid only until the fixture is
    // destroyed.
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

// Call StartRegistry afterwards: this replaces the records but does not touch the registry.
void RecordTest::UseBuffs(const std::vector<BuffRow>& rows) {
    WriteTable("tbbuff", BuffTable(rows));
    const auto configs = LoadTable<BuffConfig>("tbbuff");
    // A failed ASSERT leaves only this function. The test goes on with the store's former buffs.
    ASSERT_EQ(configs.size(), rows.size()) << "the buff table did not load";
    store_.buffs = ComposeBuffs(configs);
}

// The registry is a singleton that outlives a single test, so it must be started again whenever
// the store's buffs are replaced or their draw counts reset by hand.
void RecordTest::StartRegistry() {
    BuffSystem* registry = BuffSystem::Instance();
    registry->RecalculateAllModifiers();
    registry->InitializeBuffCache();
    registry->LoadBuffs();
}

void RecordTest::OwnPolicy(int id, float buff, bool countingDown) {
    // The list is created on first use and then extended, so several policies can be owned
    // together. A test that loops over cases has to reset it itself.
    if (!store_.policies) store_.policies.emplace();
    PolicyData p;
    p.id = id;
    // The buff goes into the slot of level 1, and the policy's level stays at its default.
    p.policyBuff1 = buff;
    p.ownState = true;
    p.isInCooldown = countingDown;
    p.remainingTime = countingDown ? 30 : 0;
    store_.policies->push_back(p);
}

}  // namespace recordtest
