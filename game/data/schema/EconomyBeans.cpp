/*
 * Ties the members of each row type to their JSON keys, so that one column list drives both
 * reading and printing. A deserialize function makes the bean, whose constructor passes Columns()
 * to ReadColumns; ToString passes the same list to FormatColumns. The type of the member pointer
 * picks the JSON kind that is accepted and the conversion used. A missing key or a value of the
 * wrong kind throws SerializationError, so each listed column is mandatory. The lists are constant
 * and shared by all beans of their type.
 */
#include "game/data/schema/EconomyBeans.h"

#include "game/data/schema/BeanColumns.h"

namespace cfg {

// Keys are matched exactly, including case, so "AutoMaterualCardNum" must appear in the JSON with
// this spelling and its capital A. The order of entries decides which bad column is reported first
// and how the text form is laid out.
std::span<const detail::Column<Ad>> Ad::Columns() {
    static const detail::Column<Ad> columns[] = {
        {"id", &Ad::Id},
        {"productAdIntervalTime", &Ad::ProductAdIntervalTime},
        {"productAdShowTime", &Ad::ProductAdShowTime},
        {"originalProductAdLastTime", &Ad::OriginalProductAdLastTime},
        {"originalProductAdEffect", &Ad::OriginalProductAdEffect},
        {"originalResearchAdLastTime", &Ad::OriginalResearchAdLastTime},
        {"originalResearchAdEffect", &Ad::OriginalResearchAdEffect},
        {"designAdReduceTime", &Ad::DesignAdReduceTime},
        {"adDailyLimit", &Ad::AdDailyLimit},
        {"adDiamondNum", &Ad::AdDiamondNum},
        {"adGoldTimeNum", &Ad::AdGoldTimeNum},
        {"adResearchTimeNum", &Ad::AdResearchTimeNum},
        {"AutoMaterualCardNum", &Ad::AutoMaterualCardNum},
        {"adResetTime", &Ad::AdResetTime},
    };
    // The span only points at the array, which must therefore be static to outlive this call.
    return columns;
}

// The members already hold their zero defaults when the body runs, and ReadColumns then overwrites
// them. If a column fails, the exception leaves the constructor and no half-read row exists.
Ad::Ad(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

// Has the signature of DataTable's Deserializer; a constructor's address can't be taken, so the
// table is given a function like this one. It either returns a bean or throws, never null.
std::shared_ptr<Ad> Ad::DeserializeAd(const JsonNode& node) { return std::make_shared<Ad>(node); }

std::string Ad::ToString() const { return detail::FormatColumns(*this, Columns()); }

// initialGoldNum is a double and so escapes the float limit. The other columns are 32-bit
// integers: 3000000000 would be held at 2147483647, without the log entry that a clamped float
// gets.
std::span<const detail::Column<BaseResource>> BaseResource::Columns() {
    static const detail::Column<BaseResource> columns[] = {
        {"id", &BaseResource::Id},
        {"initialGoldNum", &BaseResource::InitialGoldNum},
        {"initialDiamondNum", &BaseResource::InitialDiamondNum},
        {"initialStockCardNum", &BaseResource::InitialStockCardNum},
        {"initialBuildCardNum", &BaseResource::InitialBuildCardNum},
    };
    return columns;
}

BaseResource::BaseResource(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<BaseResource> BaseResource::DeserializeBaseResource(const JsonNode& node) { return std::make_shared<BaseResource>(node); }

std::string BaseResource::ToString() const { return detail::FormatColumns(*this, Columns()); }

// Kinds are not converted into each other: giftCodeStr must be quoted even if the code is all
// digits, and isActive must be true or false, since 1 or 0 is rejected.
std::span<const detail::Column<GiftCode>> GiftCode::Columns() {
    static const detail::Column<GiftCode> columns[] = {
        {"id", &GiftCode::Id},
        {"giftCodeStr", &GiftCode::GiftCodeStr},
        {"diamondNum", &GiftCode::DiamondNum},
        {"adCardNum", &GiftCode::AdCardNum},
        {"description", &GiftCode::Description},
        {"isActive", &GiftCode::IsActive},
    };
    return columns;
}

GiftCode::GiftCode(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<GiftCode> GiftCode::DeserializeGiftCode(const JsonNode& node) { return std::make_shared<GiftCode>(node); }

std::string GiftCode::ToString() const { return detail::FormatColumns(*this, Columns()); }

// taskType is text here, while Task reads a column of the same key as a number. The text columns
// may be empty strings, but null or an absent key fails the row.
std::span<const detail::Column<GuideTask>> GuideTask::Columns() {
    static const detail::Column<GuideTask> columns[] = {
        {"id", &GuideTask::Id},
        {"taskType", &GuideTask::TaskType},
        {"targetPanel", &GuideTask::TargetPanel},
        {"description", &GuideTask::Description},
        {"taskText", &GuideTask::TaskText},
        {"targetValue", &GuideTask::TargetValue},
        {"reward", &GuideTask::Reward},
        {"productLineIndex", &GuideTask::ProductLineIndex},
    };
    return columns;
}

GuideTask::GuideTask(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<GuideTask> GuideTask::DeserializeGuideTask(const JsonNode& node) { return std::make_shared<GuideTask>(node); }

std::string GuideTask::ToString() const { return detail::FormatColumns(*this, Columns()); }

// initialNum is 64-bit, so 5000000000 is kept as it is. basePrice is a float: a value such as 1e39
// is held at the largest float and logged, and the row still loads.
std::span<const detail::Column<Materials>> Materials::Columns() {
    static const detail::Column<Materials> columns[] = {
        {"id", &Materials::Id},
        {"name", &Materials::Name},
        {"basePrice", &Materials::BasePrice},
        {"initialNum", &Materials::InitialNum},
    };
    return columns;
}

Materials::Materials(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Materials> Materials::DeserializeMaterials(const JsonNode& node) { return std::make_shared<Materials>(node); }

std::string Materials::ToString() const { return detail::FormatColumns(*this, Columns()); }

// costMaterialId and costMaterialNum are read as two independent lists, and their lengths are not
// compared while reading. An empty array is accepted, but one element that is not a number rejects
// the whole row. baseUpgradeCostString is kept as text and must be quoted.
std::span<const detail::Column<ProductLine>> ProductLine::Columns() {
    static const detail::Column<ProductLine> columns[] = {
        {"id", &ProductLine::Id},
        {"type", &ProductLine::Type},
        {"clothName", &ProductLine::ClothName},
        {"cloth", &ProductLine::Cloth},
        {"originalStockNumLimit", &ProductLine::OriginalStockNumLimit},
        {"costMaterialId", &ProductLine::CostMaterialId},
        {"costMaterialNum", &ProductLine::CostMaterialNum},
        {"upgradeBuff", &ProductLine::UpgradeBuff},
        {"upgradeCostBuff", &ProductLine::UpgradeCostBuff},
        {"baseUpgradeCostString", &ProductLine::BaseUpgradeCostString},
        {"capacityStart", &ProductLine::CapacityStart},
        {"productPeopleBuff", &ProductLine::ProductPeopleBuff},
        {"unlockCondition", &ProductLine::UnlockCondition},
    };
    return columns;
}

ProductLine::ProductLine(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<ProductLine> ProductLine::DeserializeProductLine(const JsonNode& node) { return std::make_shared<ProductLine>(node); }

// List columns print without spaces: the ids 101 and 102 appear as costMaterialId:[101,102].
std::string ProductLine::ToString() const { return detail::FormatColumns(*this, Columns()); }

// Apart from id, clothName and baseClothPrice the columns are floats, which accept 2 as well as
// 2.5. baseClothPrice is an integer and drops a fraction, so 12.9 is read as 12.
std::span<const detail::Column<SellLine>> SellLine::Columns() {
    static const detail::Column<SellLine> columns[] = {
        {"id", &SellLine::Id},
        {"clothName", &SellLine::ClothName},
        {"originalSellNumLimit", &SellLine::OriginalSellNumLimit},
        {"transportSpeed", &SellLine::TransportSpeed},
        {"sellSpeed", &SellLine::SellSpeed},
        {"baseClothPrice", &SellLine::BaseClothPrice},
        {"transportPeopleBuff", &SellLine::TransportPeopleBuff},
        {"sellPeopleBuff", &SellLine::SellPeopleBuff},
        {"transportUpgradeBuff", &SellLine::TransportUpgradeBuff},
        {"transportUpgradeCostBuff", &SellLine::TransportUpgradeCostBuff},
        {"transportUpgradeCost", &SellLine::TransportUpgradeCost},
        {"sellUpgradeBuff", &SellLine::SellUpgradeBuff},
        {"sellUpgradeCostBuff", &SellLine::SellUpgradeCostBuff},
        {"sellUpgradeCost", &SellLine::SellUpgradeCost},
        {"originalSaleIntervalTime", &SellLine::OriginalSaleIntervalTime},
        {"initialFashionPrice", &SellLine::InitialFashionPrice},
        {"sellLimitUpgradeBuff", &SellLine::SellLimitUpgradeBuff},
        {"sellLimitUpgradeCostBuff", &SellLine::SellLimitUpgradeCostBuff},
        {"sellLimitUpgradeCost", &SellLine::SellLimitUpgradeCost},
        {"productStockLimitUpgradeBuff", &SellLine::ProductStockLimitUpgradeBuff},
        {"productStockLimitUpgradeCost", &SellLine::ProductStockLimitUpgradeCost},
    };
    return columns;
}

SellLine::SellLine(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<SellLine> SellLine::DeserializeSellLine(const JsonNode& node) { return std::make_shared<SellLine>(node); }

std::string SellLine::ToString() const { return detail::FormatColumns(*this, Columns()); }

// The two volume keys start with a capital, unlike the others; "musicVolume" would count as
// missing and fail the row.
std::span<const detail::Column<Setting>> Setting::Columns() {
    static const detail::Column<Setting> columns[] = {
        {"id", &Setting::Id},
        {"MusicVolume", &Setting::MusicVolume},
        {"SoundVolume", &Setting::SoundVolume},
        {"isShakeOn", &Setting::IsShakeOn},
        {"hasShownStory", &Setting::HasShownStory},
    };
    return columns;
}

Setting::Setting(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Setting> Setting::DeserializeSetting(const JsonNode& node) { return std::make_shared<Setting>(node); }

std::string Setting::ToString() const { return detail::FormatColumns(*this, Columns()); }

// taskNum is text and must be quoted, even for a plain number. getState is an integer, so true or
// false is rejected.
std::span<const detail::Column<Task>> Task::Columns() {
    static const detail::Column<Task> columns[] = {
        {"id", &Task::Id},
        {"taskType", &Task::TaskType},
        {"taskNum", &Task::TaskNum},
        {"rewardNum", &Task::RewardNum},
        {"getState", &Task::GetState},
    };
    return columns;
}

Task::Task(const JsonNode& node) { detail::ReadColumns(*this, node, Columns()); }

std::shared_ptr<Task> Task::DeserializeTask(const JsonNode& node) { return std::make_shared<Task>(node); }

// None of the keys has an underscore, so labels equal keys. A row with 3, 1, "5", 20 and 0 gives
// "{ id:3,taskType:1,taskNum:5,rewardNum:20,getState:0,}".
std::string Task::ToString() const { return detail::FormatColumns(*this, Columns()); }

}  // namespace cfg
