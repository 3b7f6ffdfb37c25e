/*
 * Turns one JSON row of the staff, research, fashion and rebuild tables into a typed bean, and a
 * bean into text. Each bean has a static list that pairs a JSON key with a member; the constructor
 * hands the list to ReadColumns to fill the object, and ToString hands the same list to
 * FormatColumns. The Deserialize functions wrap the constructor in a shared_ptr, and the table
 * classes use their addresses as row factories. Reading and printing share one list, so an edit to
 * an entry affects both.
 */
#include "game/data/schema/StaffBeans.h"

#include "game/data/schema/BeanColumns.h"

namespace cfg {

std::span<const detail::Column<Buff>> Buff::Columns() {
    // An entry names only the key and the member. The column's kind comes from the type of the
    // member pointer: BuffName is a string, BuffEffectValue a float, BuffType and BuffEffect are
    // enums. Changing a member's type in the header thus changes how its key is read, with no edit
    // here.
    static const detail::Column<Buff> columns[] = {
        {"id", &Buff::Id},
        {"buffName", &Buff::BuffName},
        {"buffDescribe", &Buff::BuffDescribe},
        {"buffType", &Buff::BuffType},
        {"buffWeight", &Buff::BuffWeight},
        {"buffUnlockCondition", &Buff::BuffUnlockCondition},
        {"buffGetTimesLimit", &Buff::BuffGetTimesLimit},
        {"buffEffect", &Buff::BuffEffect},
        {"buffEffectValue", &Buff::BuffEffectValue},
        {"buffEffectValueType", &Buff::BuffEffectValueType},
        {"pictureId", &Buff::PictureId},
    };
    // The span takes its length from the array, 11 here, so no separate count has to be kept in
    // step.
    return columns;
}

// The default member initializers run before this body, so ReadColumns starts from a bean whose
// fields already hold their defaults. Columns is static and does not depend on the object under
// construction.
Buff::Buff(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

// TbBuff passes the address of this function to DataTable. make_shared needs the constructor to be
// public; if the constructor throws, the exception goes on to the caller and no bean is left
// behind.
std::shared_ptr<Buff> Buff::DeserializeBuff(const JsonNode& node) { return std::make_shared<Buff>(node); }

std::string Buff::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<CompanyPeopleLimit>> CompanyPeopleLimit::Columns() {
    // The 11 members are all int32_t, so the compiler cannot notice an entry that points at the
    // wrong one. With "sellLimitBuff" tied to DesignLimitBuff by mistake, the code would still
    // build and the number would land in the wrong field.
    static const detail::Column<CompanyPeopleLimit> columns[] = {
        {"id", &CompanyPeopleLimit::Id},
        {"pictureId", &CompanyPeopleLimit::PictureId},
        {"qualityType", &CompanyPeopleLimit::QualityType},
        {"buyType", &CompanyPeopleLimit::BuyType},
        {"buyNum", &CompanyPeopleLimit::BuyNum},
        {"totalLimitBuff", &CompanyPeopleLimit::TotalLimitBuff},
        {"productLimitBuff", &CompanyPeopleLimit::ProductLimitBuff},
        {"transportLimitBuff", &CompanyPeopleLimit::TransportLimitBuff},
        {"sellLimitBuff", &CompanyPeopleLimit::SellLimitBuff},
        {"designLimitBuff", &CompanyPeopleLimit::DesignLimitBuff},
        {"areaProductLine", &CompanyPeopleLimit::AreaProductLine},
    };
    return columns;
}

CompanyPeopleLimit::CompanyPeopleLimit(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<CompanyPeopleLimit> CompanyPeopleLimit::DeserializeCompanyPeopleLimit(const JsonNode& node) { return std::make_shared<CompanyPeopleLimit>(node); }

std::string CompanyPeopleLimit::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<FashionDesign>> FashionDesign::Columns() {
    // Three keys, FashionTypeId, FashionId and DesignIndex, begin with a capital, unlike the other
    // 13. JSON names are case-sensitive, so these strings follow the data and must not be evened
    // out to match their neighbours.
    static const detail::Column<FashionDesign> columns[] = {
        {"id", &FashionDesign::Id},
        {"clothType", &FashionDesign::ClothType},
        {"clothName", &FashionDesign::ClothName},
        {"FashionTypeId", &FashionDesign::FashionTypeId},
        {"FashionId", &FashionDesign::FashionId},
        {"DesignIndex", &FashionDesign::DesignIndex},
        {"baseClothPrice", &FashionDesign::BaseClothPrice},
        {"originalDesignTime", &FashionDesign::OriginalDesignTime},
        {"designStartChance", &FashionDesign::DesignStartChance},
        {"designNumBuffA", &FashionDesign::DesignNumBuffA},
        {"designDiamondBuffA", &FashionDesign::DesignDiamondBuffA},
        {"designNumBuffB", &FashionDesign::DesignNumBuffB},
        {"designDiamondBuffB", &FashionDesign::DesignDiamondBuffB},
        {"designDiamondNum", &FashionDesign::DesignDiamondNum},
        {"unlockPeopleNum", &FashionDesign::UnlockPeopleNum},
        {"failChanceAdd", &FashionDesign::FailChanceAdd},
    };
    return columns;
}

// The list holds pointers to FashionDesign members, so *this has to be passed as a FashionDesign;
// they could not be applied to a plain BeanBase.
FashionDesign::FashionDesign(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<FashionDesign> FashionDesign::DeserializeFashionDesign(const JsonNode& node) { return std::make_shared<FashionDesign>(node); }

std::string FashionDesign::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<People>> People::Columns() {
    // The nine cost and wage keys carry an underscore that the members drop: "Product_PeopleCost"
    // fills ProductPeopleCost. Sell comes before Transport among the costs but after it among the
    // wage factors, so entries cannot be carried from one group to the other by position.
    static const detail::Column<People> columns[] = {
        {"id", &People::Id},
        {"Product_PeopleCost", &People::ProductPeopleCost},
        {"Sell_PeopleCost", &People::SellPeopleCost},
        {"Transport_PeopleCost", &People::TransportPeopleCost},
        {"Design_PeopleCost", &People::DesignPeopleCost},
        {"Free_PeopleCost", &People::FreePeopleCost},
        {"DismissDayNum", &People::DismissDayNum},
        {"Product_WageFactor", &People::ProductWageFactor},
        {"Transport_WageFactor", &People::TransportWageFactor},
        {"Sell_WageFactor", &People::SellWageFactor},
        {"Design_WageFactor", &People::DesignWageFactor},
        {"WelfareMin", &People::WelfareMin},
        {"WelfareMax", &People::WelfareMax},
        {"WelfareIntervalTime", &People::WelfareIntervalTime},
        {"CohesionWelfareBuff", &People::CohesionWelfareBuff},
        {"CohesionLimt2", &People::CohesionLimt2},
        {"CohesionLimt3", &People::CohesionLimt3},
        {"CohesionLimt4", &People::CohesionLimt4},
        {"CohesionLimtDiamond2", &People::CohesionLimtDiamond2},
        {"CohesionLimtDiamond3", &People::CohesionLimtDiamond3},
        {"CohesionLimtDiamond4", &People::CohesionLimtDiamond4},
    };
    return columns;
}

People::People(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<People> People::DeserializePeople(const JsonNode& node) { return std::make_shared<People>(node); }

std::string People::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Policy>> Policy::Columns() {
    // The numbered fields are separate columns, not a JSON array. The two groups differ in length,
    // five buffs against four upgrade numbers, so number 5 exists only for the buffs. A sixth buff
    // would need a new member and a new entry.
    static const detail::Column<Policy> columns[] = {
        {"id", &Policy::Id},
        {"policyIntervalTime", &Policy::PolicyIntervalTime},
        {"policyTitle", &Policy::PolicyTitle},
        {"policyDescribe", &Policy::PolicyDescribe},
        {"policyBuff1", &Policy::PolicyBuff1},
        {"policyBuff2", &Policy::PolicyBuff2},
        {"policyBuff3", &Policy::PolicyBuff3},
        {"policyBuff4", &Policy::PolicyBuff4},
        {"policyBuff5", &Policy::PolicyBuff5},
        {"cohesionUpgradeNum1", &Policy::CohesionUpgradeNum1},
        {"cohesionUpgradeNum2", &Policy::CohesionUpgradeNum2},
        {"cohesionUpgradeNum3", &Policy::CohesionUpgradeNum3},
        {"cohesionUpgradeNum4", &Policy::CohesionUpgradeNum4},
    };
    return columns;
}

Policy::Policy(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Policy> Policy::DeserializePolicy(const JsonNode& node) { return std::make_shared<Policy>(node); }

std::string Policy::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<RebuildReward>> RebuildReward::Columns() {
    static const detail::Column<RebuildReward> columns[] = {
        {"id", &RebuildReward::Id},
        {"rebuildEnemyName", &RebuildReward::RebuildEnemyName},
        {"rebuildCondition", &RebuildReward::RebuildCondition},
        {"rebuildCardReward", &RebuildReward::RebuildCardReward},
        {"rebuildGoldNum", &RebuildReward::RebuildGoldNum},
    };
    return columns;
}

RebuildReward::RebuildReward(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<RebuildReward> RebuildReward::DeserializeRebuildReward(const JsonNode& node) { return std::make_shared<RebuildReward>(node); }

std::string RebuildReward::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<RebuildShop>> RebuildShop::Columns() {
    // Four of the five columns are whole numbers. rebuildBuff is a float, so a fraction such as
    // 0.25 has a place there that an int32_t member could not give it.
    static const detail::Column<RebuildShop> columns[] = {
        {"id", &RebuildShop::Id},
        {"rebuildShopType", &RebuildShop::RebuildShopType},
        {"rebuildShopLevel", &RebuildShop::RebuildShopLevel},
        {"rebuildBuff", &RebuildShop::RebuildBuff},
        {"rebuildCostNum", &RebuildShop::RebuildCostNum},
    };
    return columns;
}

RebuildShop::RebuildShop(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<RebuildShop> RebuildShop::DeserializeRebuildShop(const JsonNode& node) { return std::make_shared<RebuildShop>(node); }

std::string RebuildShop::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Research>> Research::Columns() {
    // The three Final columns stand together after the start and add pairs, so the numbers of one
    // tier are not adjacent: those for gold are entries 6, 7 and 11, counted from 1.
    static const detail::Column<Research> columns[] = {
        {"id", &Research::Id},
        {"baseResearchSpeed", &Research::BaseResearchSpeed},
        {"baseResearchLimit", &Research::BaseResearchLimit},
        {"silverStartResearch", &Research::SilverStartResearch},
        {"silverAddResearch", &Research::SilverAddResearch},
        {"goldStartResearch", &Research::GoldStartResearch},
        {"goldAddResearch", &Research::GoldAddResearch},
        {"diamondStartResearch", &Research::DiamondStartResearch},
        {"diamondAddResearch", &Research::DiamondAddResearch},
        {"silverFinalResearch", &Research::SilverFinalResearch},
        {"goldFinalResearch", &Research::GoldFinalResearch},
        {"diamondFinalResearch", &Research::DiamondFinalResearch},
        {"diamondLockBattleCondition", &Research::DiamondLockBattleCondition},
    };
    return columns;
}

Research::Research(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Research> Research::DeserializeResearch(const JsonNode& node) { return std::make_shared<Research>(node); }

std::string Research::ToString() const { return detail::FormatColumns(*this, Columns()); }

std::span<const detail::Column<Train>> Train::Columns() {
    // The High prefix marks a parallel set: NormalOnceTime goes with HighOnceTime, and
    // SingleTrainNumBuff with HighSingleTrainNumBuff. The paired members have equal types, so
    // swapping the two would compile.
    static const detail::Column<Train> columns[] = {
        {"id", &Train::Id},
        {"TrainType", &Train::TrainType},
        {"TrainPeopleNum", &Train::TrainPeopleNum},
        {"TrainOnceLimit", &Train::TrainOnceLimit},
        {"NormalOnceCost", &Train::NormalOnceCost},
        {"NormalOnceTime", &Train::NormalOnceTime},
        {"HighOnceCost", &Train::HighOnceCost},
        {"HighOnceTime", &Train::HighOnceTime},
        {"AdReduceTrainTime", &Train::AdReduceTrainTime},
        {"TotalPeopleTrainBuff", &Train::TotalPeopleTrainBuff},
        {"SingleTrainNumBuff", &Train::SingleTrainNumBuff},
        {"SingleTrainTimeBuff", &Train::SingleTrainTimeBuff},
        {"HighSingleTrainNumBuff", &Train::HighSingleTrainNumBuff},
        {"HighSingleTrainTimeBuff", &Train::HighSingleTrainTimeBuff},
    };
    return columns;
}

Train::Train(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Train> Train::DeserializeTrain(const JsonNode& node) { return std::make_shared<Train>(node); }

// ToString is virtual, so a call through a BeanBase pointer or reference also reaches this version
// and prints with the Train columns.
std::string Train::ToString() const { return detail::FormatColumns(*this, Columns()); }

}  // namespace cfg
