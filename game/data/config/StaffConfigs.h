/*
 * Declares plain row records for staff, research, design and rebuild tuning. The classes hold no
 * logic: JSON fills the members, and the runtime records carry many of the same columns beside
 * their saved state, for example PeopleConfig's in PeopleData and FashionDesignConfig's in
 * FashionDesignData. A column is bound through its entry in the class's CC_JSON_FIELDS list, so a
 * new one needs both a member and an entry there.
 */
#pragma once
// Row classes of the staff, research, fashion and rebuild tables; bound by
// member name through JsonMgr like those of EconomyConfigs.h.
#include <cstdint>
#include <string>

#include "game/framework/json/JsonRecord.h"

// "tbpeople": staff costs, welfare and cohesion limits (first row only).
class PeopleConfig {
public:
    int32_t id = 0;
    // The five costs are whole numbers here but doubles in PeopleData; widening an int32_t to a
    // double is exact.
    int32_t Product_PeopleCost = 0;
    int32_t Sell_PeopleCost = 0;
    int32_t Transport_PeopleCost = 0;
    int32_t Design_PeopleCost = 0;
    int32_t Free_PeopleCost = 0;
    int32_t DismissDayNum = 0;
    // PeopleData holds the wage factors as doubles. A float such as 0.1 widens to about
    // 0.1000000015, so the two should not be compared for equality with a decimal literal.
    float Product_WageFactor = 0;
    float Sell_WageFactor = 0;
    float Design_WageFactor = 0;
    float Transport_WageFactor = 0;
    float WelfareMin = 0;
    float WelfareMax = 0;
    float WelfareIntervalTime = 0;
    float CohesionWelfareBuff = 0;
    // The member name is also the table key, so the spelling "Limt" has to stay the same in the
    // table, here and in the list below.
    int32_t CohesionLimt2 = 0;
    int32_t CohesionLimt3 = 0;
    int32_t CohesionLimt4 = 0;
    int32_t CohesionLimtDiamond2 = 0;
    int32_t CohesionLimtDiamond3 = 0;
    int32_t CohesionLimtDiamond4 = 0;

    CC_JSON_FIELDS(id, Product_PeopleCost, Sell_PeopleCost, Transport_PeopleCost, Design_PeopleCost, Free_PeopleCost,
                   DismissDayNum, Product_WageFactor, Sell_WageFactor, Design_WageFactor, Transport_WageFactor,
                   WelfareMin, WelfareMax, WelfareIntervalTime, CohesionWelfareBuff, CohesionLimt2, CohesionLimt3,
                   CohesionLimt4, CohesionLimtDiamond2, CohesionLimtDiamond3, CohesionLimtDiamond4)
};

// "tbpolicy": one HR policy with five levels.
class PolicyConfig {
public:
    int32_t id = 0;
    int32_t policyIntervalTime = 0;
    std::string policyTitle;
    std::string policyDescribe;
    float policyBuff1 = 0;
    float policyBuff2 = 0;
    float policyBuff3 = 0;
    float policyBuff4 = 0;
    float policyBuff5 = 0;
    // Five levels have four steps between them, hence four upgrade numbers against five buffs.
    int32_t cohesionUpgradeNum1 = 0;
    int32_t cohesionUpgradeNum2 = 0;
    int32_t cohesionUpgradeNum3 = 0;
    int32_t cohesionUpgradeNum4 = 0;

    CC_JSON_FIELDS(id, policyIntervalTime, policyTitle, policyDescribe, policyBuff1, policyBuff2, policyBuff3,
                   policyBuff4, policyBuff5, cohesionUpgradeNum1, cohesionUpgradeNum2, cohesionUpgradeNum3,
                   cohesionUpgradeNum4)
};

// "tbtrain": staff training (first row only; "TrainType" and "TrainPeopleNum" are not read).
class TrainConfig {
public:
    int32_t id = 0;
    int32_t TrainOnceLimit = 0;
    int32_t NormalOnceCost = 0;
    int32_t NormalOnceTime = 0;
    int32_t HighOnceCost = 0;
    int32_t HighOnceTime = 0;
    int32_t AdReduceTrainTime = 0;
    float TotalPeopleTrainBuff = 0;
    float SingleTrainNumBuff = 0;
    float SingleTrainTimeBuff = 0;
    float HighSingleTrainNumBuff = 0;
    float HighSingleTrainTimeBuff = 0;

    CC_JSON_FIELDS(id, TrainOnceLimit, NormalOnceCost, NormalOnceTime, HighOnceCost, HighOnceTime, AdReduceTrainTime,
                   TotalPeopleTrainBuff, SingleTrainNumBuff, SingleTrainTimeBuff, HighSingleTrainNumBuff,
                   HighSingleTrainTimeBuff)
};

// "tbresearch": research points and draw costs of the three tiers (first row only).
class ResearchConfig {
public:
    int32_t id = 0;
    float baseResearchSpeed = 0;
    int32_t baseResearchLimit = 0;
    int32_t silverStartResearch = 0;
    int32_t silverAddResearch = 0;
    int32_t silverFinalResearch = 0;
    int32_t goldStartResearch = 0;
    int32_t goldAddResearch = 0;
    int32_t goldFinalResearch = 0;
    int32_t diamondStartResearch = 0;
    int32_t diamondAddResearch = 0;
    int32_t diamondFinalResearch = 0;
    // Holds a rival's name, not a number: EnemyData::EnemyName keys this condition, so renaming a
    // rival in its table means changing this text too.
    std::string diamondLockBattleCondition;

    CC_JSON_FIELDS(id, baseResearchSpeed, baseResearchLimit, silverStartResearch, silverAddResearch,
                   silverFinalResearch, goldStartResearch, goldAddResearch, goldFinalResearch, diamondStartResearch,
                   diamondAddResearch, diamondFinalResearch, diamondLockBattleCondition)
};

// "tbbuff": one permanent bonus that research draws can grant.
class BuffConfig {
public:
    int32_t id = 0;
    std::string buffName;
    std::string buffDescribe;
    int32_t buffType = 0;
    float buffWeight = 0;
    int32_t buffUnlockCondition = 0;
    int32_t buffGetTimesLimit = 0;
    // The effect and value-type codes are plain integers, so a code unknown to the program still
    // fits the member and has to be handled where it is read.
    int32_t buffEffect = 0;
    float buffEffectValue = 0;
    int32_t buffEffectValueType = 0;
    int32_t pictureId = 0;

    CC_JSON_FIELDS(id, buffName, buffDescribe, buffType, buffWeight, buffUnlockCondition, buffGetTimesLimit,
                   buffEffect, buffEffectValue, buffEffectValueType, pictureId)
};

// "tbfashiondesign": one design (style) of a garment.
class FashionDesignConfig {
public:
    int32_t id = 0;
    int32_t FashionTypeId = 0;
    // Garment index 1..12. With any other value FashionDesignData prices the design at 0 and uses
    // garment 1's time factor.
    int32_t FashionId = 0;
    int32_t DesignIndex = 0;
    std::string clothType;
    std::string clothName;
    // Price before the garment's factor: a base of 200 with a factor of 1.5 sells at 300.
    int32_t baseClothPrice = 0;
    // In seconds, before the garment's time factor and the policy reduction are applied.
    float originalDesignTime = 0;
    float designStartChance = 0;
    // In FashionDesignData the member of this name is the player's saved stake, 0..200, and is not
    // listed among the row's columns there.
    int32_t designDiamondNum = 0;
    // An inclusive minimum: with 50 here, a headcount of 50 may start the design and 49 may not.
    int32_t unlockPeopleNum = 0;
    float failChanceAdd = 0;
    float designNumBuffA = 0;
    float designDiamondBuffA = 0;
    float designNumBuffB = 0;
    float designDiamondBuffB = 0;

    CC_JSON_FIELDS(id, FashionTypeId, FashionId, DesignIndex, clothType, clothName, baseClothPrice, originalDesignTime,
                   designStartChance, designDiamondNum, unlockPeopleNum, failChanceAdd, designNumBuffA,
                   designDiamondBuffA, designNumBuffB, designDiamondBuffB)
};

// "tbcompanypeoplelimit": one company area that raises staff limits once bought.
class CompanyPeopleLimitConfig {
public:
    int32_t id = 0;
    int32_t pictureId = 0;
    int32_t qualityType = 0;
    // Selects the currency that buyNum is counted in: 1 gold, 2 diamonds, 3 build cards.
    int32_t buyType = 0;
    int32_t buyNum = 0;
    int32_t totalLimitBuff = 0;
    int32_t productLimitBuff = 0;
    int32_t transportLimitBuff = 0;
    int32_t sellLimitBuff = 0;
    int32_t designLimitBuff = 0;
    // The production line that must be unlocked before the area can be bought.
    int32_t areaProductLine = 0;

    CC_JSON_FIELDS(id, pictureId, qualityType, buyType, buyNum, totalLimitBuff, productLimitBuff, transportLimitBuff,
                   sellLimitBuff, designLimitBuff, areaProductLine)
};

// "tbrebuildreward": one rebuild moment, opened by defeating the named rival.
class RebuildRewardConfig {
public:
    int32_t id = 0;
    // Matched by name with EnemyData::EnemyName, not by id, so both tables must spell the rival
    // alike.
    std::string rebuildEnemyName;
    int32_t rebuildCondition = 0;
    int32_t rebuildCardReward = 0;
    // 64 bits wide because a gold reward may pass the int32_t limit of 2,147,483,647.
    int64_t rebuildGoldNum = 0;

    CC_JSON_FIELDS(id, rebuildEnemyName, rebuildCondition, rebuildCardReward, rebuildGoldNum)
};

// "tbrebuildshop": one level of one permanent rebuild bonus.
class RebuildShopConfig {
public:
    int32_t id = 0;
    // Type and level together tell the rows apart: a bonus with three levels takes three rows of
    // the same type.
    int32_t rebuildShopType = 0;
    int32_t rebuildShopLevel = 0;
    float rebuildBuff = 0;
    int32_t rebuildCostNum = 0;

    CC_JSON_FIELDS(id, rebuildShopType, rebuildShopLevel, rebuildBuff, rebuildCostNum)
};
