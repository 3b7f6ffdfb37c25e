#pragma once
// Row classes of the layout and economy tables. Each public member bears its
// JSON key letter for letter (misspellings included) and binds by that name
// through JsonMgr; a key without a member is skipped, a member without a key
// keeps the default given here. Member types are the game's: where they
// differ from the authoring schema the table must hold a value the member can
// take (a whole number, without fraction or exponent, for an integer member),
// or the whole file loads as an empty list.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/GuideTaskType.h"
#include "game/framework/json/JsonRecord.h"

// "tbproductline": one product, made on one slot of a production line.
class ProductConfig {
public:
    int32_t id = 0;
    std::string type;
    std::string clothName;
    int32_t cloth = 0;
    float originalStockNumLimit = 0;
    std::vector<int32_t> costMaterialId;
    std::vector<int32_t> costMaterialNum;
    float upgradeBuff = 0;
    float upgradeCostBuff = 0;
    std::string baseUpgradeCostString;
    float capacityStart = 0;
    float productPeopleBuff = 0;
    int32_t unlockCondition = 0;

    CC_JSON_FIELDS(id, type, clothName, cloth, originalStockNumLimit, costMaterialId, costMaterialNum, upgradeBuff,
                   upgradeCostBuff, baseUpgradeCostString, capacityStart, productPeopleBuff, unlockCondition)
};

// "tbmaterials": one raw material; row m has id m.
class MaterialConfig {
public:
    int32_t id = 0;
    std::string name;
    float basePrice = 0;
    int64_t initialNum = 0;

    CC_JSON_FIELDS(id, name, basePrice, initialNum)
};

// "tbbaseresource": the currencies of a new game (first row only).
class BaseResourceConfig {
public:
    int32_t id = 0;
    double initialGoldNum = 0;
    int32_t initialDiamondNum = 0;
    int32_t initialStockCardNum = 0;
    int32_t initialBuildCardNum = 0;

    CC_JSON_FIELDS(id, initialGoldNum, initialDiamondNum, initialStockCardNum, initialBuildCardNum)
};

// "tbsellline": one sell line, in the same order as the products.
class SellLineConfig {
public:
    int32_t id = 0;
    std::string clothName;
    float transportSpeed = 0;
    float sellSpeed = 0;
    float baseClothPrice = 0;
    float initialFashionPrice = 0;
    float originalSellNumLimit = 0;
    float transportPeopleBuff = 0;
    float sellPeopleBuff = 0;
    float transportUpgradeBuff = 0;
    float sellUpgradeBuff = 0;
    float sellLimitUpgradeBuff = 0;
    float transportUpgradeCostBuff = 0;
    float sellUpgradeCostBuff = 0;
    float sellLimitUpgradeCostBuff = 0;
    float transportUpgradeCost = 0;
    float sellUpgradeCost = 0;
    int32_t sellLimitUpgradeCost = 0;
    float productStockLimitUpgradeBuff = 0;
    int32_t productStockLimitUpgradeCost = 0;
    float originalSaleIntervalTime = 0;

    CC_JSON_FIELDS(id, clothName, transportSpeed, sellSpeed, baseClothPrice, initialFashionPrice, originalSellNumLimit,
                   transportPeopleBuff, sellPeopleBuff, transportUpgradeBuff, sellUpgradeBuff, sellLimitUpgradeBuff,
                   transportUpgradeCostBuff, sellUpgradeCostBuff, sellLimitUpgradeCostBuff, transportUpgradeCost,
                   sellUpgradeCost, sellLimitUpgradeCost, productStockLimitUpgradeBuff, productStockLimitUpgradeCost,
                   originalSaleIntervalTime)
};

// "tbad": rewarded-ad and ad-shop settings (first row only).
class AdConfig {
public:
    int32_t id = 0;
    float productAdIntervalTime = 0;
    float productAdShowTime = 0;
    float originalProductAdLastTime = 0;
    float originalProductAdEffect = 0;
    float originalResearchAdLastTime = 0;
    float originalResearchAdEffect = 0;
    float designAdReduceTime = 0;
    int32_t adDailyLimit = 0;
    int32_t adDiamondNum = 0;
    float adGoldTimeNum = 0;
    float adResearchTimeNum = 0;
    int32_t adResetTime = 0;
    int32_t AutoMaterualCardNum = 0;

    CC_JSON_FIELDS(id, productAdIntervalTime, productAdShowTime, originalProductAdLastTime, originalProductAdEffect,
                   originalResearchAdLastTime, originalResearchAdEffect, designAdReduceTime, adDailyLimit,
                   adDiamondNum, adGoldTimeNum, adResearchTimeNum, adResetTime, AutoMaterualCardNum)
};

// "tbtask": one task of the task list ("getState" is not read).
class TaskConfig {
public:
    int32_t id = 0;
    int32_t taskType = 0;
    std::string taskNum;
    int32_t rewardNum = 0;

    CC_JSON_FIELDS(id, taskType, taskNum, rewardNum)
};

// "tbguidetask": one guide step; ids 1, 2, 3, ... plus the one-time steps 100 and 101.
class GuideTaskConfig {
public:
    int32_t id = 0;
    std::string taskType;
    std::string targetPanel;
    std::string description;
    std::string taskText;
    int32_t targetValue = 0;
    std::string reward;
    int32_t productLineIndex = 0;

    // "taskType" in lower case (not trimmed) against the six kinds; any other
    // text is an introduction.
    GuideTaskType GetTaskType() const;

    CC_JSON_FIELDS(id, taskType, targetPanel, description, taskText, targetValue, reward, productLineIndex)
};

// "tbsetting": defaults of the settings record (first row only).
class SettingConfig {
public:
    int32_t id = 0;
    float MusicVolume = 0;
    float SoundVolume = 0;
    bool isShakeOn = false;
    bool hasShownStory = false;

    CC_JSON_FIELDS(id, MusicVolume, SoundVolume, isShakeOn, hasShownStory)
};

// "tbgiftcode": one gift code.
class GiftCodeConfigData {
public:
    int32_t id = 0;
    std::string giftCodeStr;
    int32_t diamondNum = 0;
    int32_t adCardNum = 0;
    std::string description;
    bool isActive = false;

    CC_JSON_FIELDS(id, giftCodeStr, diamondNum, adCardNum, description, isActive)
};
