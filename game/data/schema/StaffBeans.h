/*
 * Declares nine row types that share one pattern: plain public fields, a constructor that fills
 * them from a JSON node, a shared_ptr factory and a static list that ties JSON keys to fields.
 * There is no default constructor, so a new row starts from a node; after that its fields are open
 * to change. Every type is final and reports a compile-time id through the virtual GetTypeId. A
 * field added here also needs an entry in the matching list in StaffBeans.cpp, or loading and
 * printing will pass it by.
 */
#pragma once
// Row beans of the staff, research, fashion and rebuild tables.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/schema/Bean.h"
#include "game/data/schema/BuffEnums.h"
#include "game/data/schema/JsonNode.h"

namespace cfg {

namespace detail {
// A declaration is enough because this header only names Column inside return types. Code that
// walks a column list must include BeanColumns.h for the full definition.
template <class B>
struct Column;
}  // namespace detail

// One row of "tbbuff".
class Buff final : public BeanBase {
public:
    // Computed at compile time from the string, so the id follows that spelling and not the class
    // name. As a static constant it takes no room in a row.
    static constexpr int32_t ID = TypeIdOf("Buff");

    // explicit keeps a JsonNode from turning into a row unnoticed, for instance when one is passed
    // to a function that takes a Buff.
    explicit Buff(const JsonNode& node);
    static std::shared_ptr<Buff> DeserializeBuff(const JsonNode& node);

    int32_t Id = 0;
    std::string BuffName;
    std::string BuffDescribe;
    // The member has the same name as its type and hides it inside the class, so the type needs
    // cfg:: both in the declaration and in the initializer. Silver is the value held before the
    // row is read.
    cfg::BuffType BuffType = cfg::BuffType::Silver;
    int32_t BuffWeight = 0;
    int32_t BuffUnlockCondition = 0;
    int32_t BuffGetTimesLimit = 0;
    cfg::BuffEffect BuffEffect = cfg::BuffEffect::CotoonMaterialsCostReduce;
    // A float keeps about seven significant digits: 0.1 is stored as roughly 0.100000001, so
    // comparing it with the double literal 0.1 gives false. Compare with 0.1f or use a tolerance.
    float BuffEffectValue = 0;
    int32_t BuffEffectValueType = 0;
    int32_t PictureId = 0;

    std::string ToString() const override;
    // Lets code that holds only a BeanBase learn the concrete row type. The number equals
    // Buff::ID, which can be read without an object.
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Buff>> Columns();
};

// One row of "tbcompanypeoplelimit".
class CompanyPeopleLimit final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("CompanyPeopleLimit");

    explicit CompanyPeopleLimit(const JsonNode& node);
    static std::shared_ptr<CompanyPeopleLimit> DeserializeCompanyPeopleLimit(const JsonNode& node);

    int32_t Id = 0;
    int32_t PictureId = 0;
    int32_t QualityType = 0;
    int32_t BuyType = 0;
    int32_t BuyNum = 0;
    // The LimitBuff fields are whole numbers, unlike the float buffs in FashionDesign, so dividing
    // one by another drops the fraction: 5 / 2 gives 2.
    int32_t TotalLimitBuff = 0;
    int32_t ProductLimitBuff = 0;
    int32_t TransportLimitBuff = 0;
    int32_t SellLimitBuff = 0;
    int32_t DesignLimitBuff = 0;
    int32_t AreaProductLine = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<CompanyPeopleLimit>> Columns();
};

// One row of "tbfashiondesign".
class FashionDesign final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("FashionDesign");

    explicit FashionDesign(const JsonNode& node);
    static std::shared_ptr<FashionDesign> DeserializeFashionDesign(const JsonNode& node);

    int32_t Id = 0;
    std::string ClothType;
    std::string ClothName;
    int32_t FashionTypeId = 0;
    int32_t FashionId = 0;
    int32_t DesignIndex = 0;
    int32_t BaseClothPrice = 0;
    float OriginalDesignTime = 0;
    float DesignStartChance = 0;
    float DesignNumBuffA = 0;
    float DesignDiamondBuffA = 0;
    float DesignNumBuffB = 0;
    float DesignDiamondBuffB = 0;
    int32_t DesignDiamondNum = 0;
    int32_t UnlockPeopleNum = 0;
    float FailChanceAdd = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<FashionDesign>> Columns();
};

// One row of "tbpeople".
class People final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("People");

    explicit People(const JsonNode& node);
    static std::shared_ptr<People> DeserializePeople(const JsonNode& node);

    int32_t Id = 0;
    // The cost and wage factor fields are doubles, while the welfare fields are floats. A double
    // holds about 15 digits and keeps 1234567.89 as written to that precision; a float would round
    // it to 1234567.875.
    double ProductPeopleCost = 0;
    double SellPeopleCost = 0;
    double TransportPeopleCost = 0;
    double DesignPeopleCost = 0;
    double FreePeopleCost = 0;
    int32_t DismissDayNum = 0;
    double ProductWageFactor = 0;
    double TransportWageFactor = 0;
    double SellWageFactor = 0;
    double DesignWageFactor = 0;
    float WelfareMin = 0;
    float WelfareMax = 0;
    float WelfareIntervalTime = 0;
    float CohesionWelfareBuff = 0;
    // Limt is also the spelling in the JSON key. The numbering starts at 2 and there is no field
    // for 1, so code that picks a field by number has to treat 1 on its own.
    int32_t CohesionLimt2 = 0;
    int32_t CohesionLimt3 = 0;
    int32_t CohesionLimt4 = 0;
    int32_t CohesionLimtDiamond2 = 0;
    int32_t CohesionLimtDiamond3 = 0;
    int32_t CohesionLimtDiamond4 = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<People>> Columns();
};

// One row of "tbpolicy".
class Policy final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Policy");

    explicit Policy(const JsonNode& node);
    static std::shared_ptr<Policy> DeserializePolicy(const JsonNode& node);

    int32_t Id = 0;
    int32_t PolicyIntervalTime = 0;
    std::string PolicyTitle;
    std::string PolicyDescribe;
    // Five separate fields instead of an array, so picking one by number takes a switch or a chain
    // of tests.
    float PolicyBuff1 = 0;
    float PolicyBuff2 = 0;
    float PolicyBuff3 = 0;
    float PolicyBuff4 = 0;
    float PolicyBuff5 = 0;
    int32_t CohesionUpgradeNum1 = 0;
    int32_t CohesionUpgradeNum2 = 0;
    int32_t CohesionUpgradeNum3 = 0;
    int32_t CohesionUpgradeNum4 = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Policy>> Columns();
};

// One row of "tbrebuildreward".
class RebuildReward final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("RebuildReward");

    explicit RebuildReward(const JsonNode& node);
    static std::shared_ptr<RebuildReward> DeserializeRebuildReward(const JsonNode& node);

    int32_t Id = 0;
    std::string RebuildEnemyName;
    int32_t RebuildCondition = 0;
    int32_t RebuildCardReward = 0;
    // The one 64-bit integer field in these rows. int32_t ends at 2,147,483,647, so an amount of
    // 3,000,000,000 fits here but would be cut if copied into an int32_t variable.
    int64_t RebuildGoldNum = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<RebuildReward>> Columns();
};

// One row of "tbrebuildshop".
class RebuildShop final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("RebuildShop");

    explicit RebuildShop(const JsonNode& node);
    static std::shared_ptr<RebuildShop> DeserializeRebuildShop(const JsonNode& node);

    int32_t Id = 0;
    int32_t RebuildShopType = 0;
    int32_t RebuildShopLevel = 0;
    float RebuildBuff = 0;
    int32_t RebuildCostNum = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<RebuildShop>> Columns();
};

// One row of "tbresearch".
class Research final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Research");

    explicit Research(const JsonNode& node);
    static std::shared_ptr<Research> DeserializeResearch(const JsonNode& node);

    int32_t Id = 0;
    float BaseResearchSpeed = 0;
    int32_t BaseResearchLimit = 0;
    int32_t SilverStartResearch = 0;
    int32_t SilverAddResearch = 0;
    int32_t GoldStartResearch = 0;
    int32_t GoldAddResearch = 0;
    int32_t DiamondStartResearch = 0;
    int32_t DiamondAddResearch = 0;
    int32_t SilverFinalResearch = 0;
    int32_t GoldFinalResearch = 0;
    int32_t DiamondFinalResearch = 0;
    // A string among numeric fields; it is empty until the constructor body reads the row.
    std::string DiamondLockBattleCondition;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Research>> Columns();
};

// One row of "tbtrain".
class Train final : public BeanBase {
public:
    static constexpr int32_t ID = TypeIdOf("Train");

    explicit Train(const JsonNode& node);
    static std::shared_ptr<Train> DeserializeTrain(const JsonNode& node);

    int32_t Id = 0;
    int32_t TrainType = 0;
    int32_t TrainPeopleNum = 0;
    int32_t TrainOnceLimit = 0;
    int32_t NormalOnceCost = 0;
    float NormalOnceTime = 0;
    int32_t HighOnceCost = 0;
    float HighOnceTime = 0;
    float AdReduceTrainTime = 0;
    float TotalPeopleTrainBuff = 0;
    float SingleTrainNumBuff = 0;
    float SingleTrainTimeBuff = 0;
    float HighSingleTrainNumBuff = 0;
    float HighSingleTrainTimeBuff = 0;

    std::string ToString() const override;
    int32_t GetTypeId() const override { return ID; }

    // The columns in key order: JSON key, kind and member.
    static std::span<const detail::Column<Train>> Columns();
};

}  // namespace cfg
