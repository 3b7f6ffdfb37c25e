#pragma once
// Row beans of the layout and economy tables.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/JsonNode.h"

namespace cfg {

namespace detail {
template <class B>
struct Column;
}  // namespace detail

// One row of "tbad".
class Ad final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Ad");

    explicit Ad(const JsonNode& node);
    static std::shared_ptr<Ad> DeserializeAd(const JsonNode& node);

    int32_t Id = 0;
    float ProductAdIntervalTime = 0;
    float ProductAdShowTime = 0;
    float OriginalProductAdLastTime = 0;
    float OriginalProductAdEffect = 0;
    float OriginalResearchAdLastTime = 0;
    float OriginalResearchAdEffect = 0;
    float DesignAdReduceTime = 0;
    int32_t AdDailyLimit = 0;
    int32_t AdDiamondNum = 0;
    float AdGoldTimeNum = 0;
    float AdResearchTimeNum = 0;
    int32_t AutoMaterualCardNum = 0;
    int32_t AdResetTime = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Ad>> Columns();
};

// One row of "tbbaseresource".
class BaseResource final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("BaseResource");

    explicit BaseResource(const JsonNode& node);
    static std::shared_ptr<BaseResource> DeserializeBaseResource(const JsonNode& node);

    int32_t Id = 0;
    double InitialGoldNum = 0;
    int32_t InitialDiamondNum = 0;
    int32_t InitialStockCardNum = 0;
    int32_t InitialBuildCardNum = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<BaseResource>> Columns();
};

// One row of "tbgiftcode".
class GiftCode final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("GiftCode");

    explicit GiftCode(const JsonNode& node);
    static std::shared_ptr<GiftCode> DeserializeGiftCode(const JsonNode& node);

    int32_t Id = 0;
    std::string GiftCodeStr;
    int32_t DiamondNum = 0;
    int32_t AdCardNum = 0;
    std::string Description;
    bool IsActive = false;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<GiftCode>> Columns();
};

// One row of "tbguidetask".
class GuideTask final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("GuideTask");

    explicit GuideTask(const JsonNode& node);
    static std::shared_ptr<GuideTask> DeserializeGuideTask(const JsonNode& node);

    int32_t Id = 0;
    std::string TaskType;
    std::string TargetPanel;
    std::string Description;
    std::string TaskText;
    int32_t TargetValue = 0;
    std::string Reward;
    int32_t ProductLineIndex = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<GuideTask>> Columns();
};

// One row of "tbmaterials".
class Materials final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Materials");

    explicit Materials(const JsonNode& node);
    static std::shared_ptr<Materials> DeserializeMaterials(const JsonNode& node);

    int32_t Id = 0;
    std::string Name;
    float BasePrice = 0;
    int64_t InitialNum = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Materials>> Columns();
};

// One row of "tbproductline".
class ProductLine final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("ProductLine");

    explicit ProductLine(const JsonNode& node);
    static std::shared_ptr<ProductLine> DeserializeProductLine(const JsonNode& node);

    int32_t Id = 0;
    std::string Type;
    std::string ClothName;
    int32_t Cloth = 0;
    float OriginalStockNumLimit = 0;
    std::vector<int32_t> CostMaterialId;
    std::vector<int32_t> CostMaterialNum;
    float UpgradeBuff = 0;
    float UpgradeCostBuff = 0;
    std::string BaseUpgradeCostString;
    float CapacityStart = 0;
    float ProductPeopleBuff = 0;
    int32_t UnlockCondition = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<ProductLine>> Columns();
};

// One row of "tbsellline".
class SellLine final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("SellLine");

    explicit SellLine(const JsonNode& node);
    static std::shared_ptr<SellLine> DeserializeSellLine(const JsonNode& node);

    int32_t Id = 0;
    std::string ClothName;
    float OriginalSellNumLimit = 0;
    float TransportSpeed = 0;
    float SellSpeed = 0;
    int32_t BaseClothPrice = 0;
    float TransportPeopleBuff = 0;
    float SellPeopleBuff = 0;
    float TransportUpgradeBuff = 0;
    float TransportUpgradeCostBuff = 0;
    float TransportUpgradeCost = 0;
    float SellUpgradeBuff = 0;
    float SellUpgradeCostBuff = 0;
    float SellUpgradeCost = 0;
    float OriginalSaleIntervalTime = 0;
    float InitialFashionPrice = 0;
    float SellLimitUpgradeBuff = 0;
    float SellLimitUpgradeCostBuff = 0;
    float SellLimitUpgradeCost = 0;
    float ProductStockLimitUpgradeBuff = 0;
    float ProductStockLimitUpgradeCost = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<SellLine>> Columns();
};

// One row of "tbsetting".
class Setting final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Setting");

    explicit Setting(const JsonNode& node);
    static std::shared_ptr<Setting> DeserializeSetting(const JsonNode& node);

    int32_t Id = 0;
    float MusicVolume = 0;
    float SoundVolume = 0;
    bool IsShakeOn = false;
    bool HasShownStory = false;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Setting>> Columns();
};

// One row of "tbtask".
class Task final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Task");

    explicit Task(const JsonNode& node);
    static std::shared_ptr<Task> DeserializeTask(const JsonNode& node);

    int32_t Id = 0;
    int32_t TaskType = 0;
    std::string TaskNum;
    int32_t RewardNum = 0;
    int32_t GetState = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Task>> Columns();
};

}  // namespace cfg
