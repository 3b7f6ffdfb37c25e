// Migration and composition of the staff and research areas: staff, fashion
// designs, research, buffs, company areas, policies and training.
//
// A single-row area whose table has no row keeps the saved state in its
// runtime record (and its save record is written back as read), so a broken
// table never costs the player staff, research points or a running training.
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/data/store/StoreSteps.h"
#include "game/framework/util/TextFormat.h"

namespace {

// A saved double read into a float field: one beyond the float range is held
// at the largest finite float (an infinity would never count down), with an
// error naming the field.
float SavedFloat(double value, const char* member) {
    // The limit is the largest float widened to double, which is exact, so the range test runs in
    // double before the narrowing. Converting a double beyond the float range straight to float
    // would be undefined behaviour.
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN needs its own test because it compares false with both bounds. Without that test it
    // would fall through and come back as the lowest float instead of staying NaN.
    if (std::isnan(value) || (value >= -kMax && value <= kMax)) return static_cast<float>(value);
    // A saved 1e39 becomes about 3.4028235e38 and -1e39 becomes about -3.4028235e38. The negative
    // side uses lowest(), since min() is the smallest positive normal float.
    const float kept = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    engine::Log::Error(textformat::Fmt("[SaveLoadDatas] 存档成员 {0} 的值 {1} 超出float范围，已读为 {2}", member,
                                       textformat::DefaultText(value), textformat::DefaultText(kept)));
    return kept;
}

// Writes just the fields that live in the save, so both paths of ComposeRuntimePeopleData can
// share it. A field added to the saved staff state has to be copied here, or it keeps its default
// at runtime on either path.
void TakeSavedStaff(PeopleData& people, const PeopleSaveData& save) {
    people.Product_1_People = save.Product_1_People;
    people.Product_2_People = save.Product_2_People;
    people.Product_3_People = save.Product_3_People;
    people.Product_4_People = save.Product_4_People;
    people.Product_5_People = save.Product_5_People;
    people.Product_6_People = save.Product_6_People;
    people.Sell_People = save.Sell_People;
    people.Transport_People = save.Transport_People;
    people.Design_People = save.Design_People;
    people.Train_People = save.Train_People;
    people.Product_PeopleLimit = save.Product_PeopleLimit;
    people.Sell_PeopleLimit = save.Sell_PeopleLimit;
    people.Transport_PeopleLimit = save.Transport_PeopleLimit;
    people.Design_PeopleLimit = save.Design_PeopleLimit;
    people.Total_PeopleLimit = save.Total_PeopleLimit;
    people.CohesionNum = save.CohesionNum;
    people.CohesionNumLimit = save.CohesionNumLimit;
    people.CurrentWelfareValue = save.CurrentWelfareValue;
    people.IsWelfarePlanActive = save.IsWelfarePlanActive;
    people.WelfareRemainingTime = save.WelfareRemainingTime;
}

// Runs on a default record when there is no research row and on a table-filled one otherwise. It
// overwrites whatever FromConfig put in these fields, so the saved progress wins over the table.
void TakeSavedResearch(ResearchData& research, const ResearchSaveData& save) {
    research.researchPoint = save.researchPoint;
    research.silverResearchNum = save.silverResearchNum;
    research.goldResearchNum = save.goldResearchNum;
    research.diamondResearchNum = save.diamondResearchNum;
    research.isResearchSystemActivated = save.isResearchSystemActivated;
    research.isDiamondResearchUnlock = save.isDiamondResearchUnlock;
    research.isAdBoostActive = save.isAdBoostActive;
    research.adBoostStartTimestamp = save.adBoostStartTimestamp;
    // The duration is the one field here that goes through the range check on its way into a
    // float. The name passed along appears only in the error text.
    research.adBoostDuration = SavedFloat(save.adBoostDuration, "ResearchSave.adBoostDuration");
}

// Touches the saved training state alone. The table values set by FromConfig stay as they are in
// the remaining fields.
void TakeSavedTraining(TrainData& train, const TrainSaveData& save) {
    train.IsTraining = save.IsTraining;
    train.IsTrainingCompleted = save.IsTrainingCompleted;
    train.RemainingTrainTime = save.RemainingTrainTime;
    train.TrainStartTimestamp = save.TrainStartTimestamp;
    train.TrainingPeopleNum = save.TrainingPeopleNum;
    train.totalTrainSeconds = save.totalTrainSeconds;
}

}  // namespace

// ---- staff ----

void SaveLoadDatas::ProcessPeopleDataMigration(PeopleSaveData&) {
    // The staff record is always there (the save's constructor makes it).
}

::PeopleData SaveLoadDatas::ComposeRuntimePeopleData(PeopleSaveData& save) {
    ::PeopleData people;
    // With no staff row, the costs, wage factors and welfare settings keep the defaults of
    // PeopleData, while head counts, limits, cohesion and the welfare plan still come from the
    // save.
    if (!_peopleConfig) {
        TakeSavedStaff(people, save);
        return people;
    }
    const PeopleConfig& row = *_peopleConfig;
    people.id = row.id;
    people.Product_PeopleCost = row.Product_PeopleCost;
    people.Sell_PeopleCost = row.Sell_PeopleCost;
    people.Transport_PeopleCost = row.Transport_PeopleCost;
    people.Design_PeopleCost = row.Design_PeopleCost;
    people.Free_PeopleCost = row.Free_PeopleCost;
    people.DismissDayNum = row.DismissDayNum;
    people.Product_WageFactor = row.Product_WageFactor;
    people.Sell_WageFactor = row.Sell_WageFactor;
    people.Design_WageFactor = row.Design_WageFactor;
    people.Transport_WageFactor = row.Transport_WageFactor;
    people.WelfareMin = row.WelfareMin;
    people.WelfareMax = row.WelfareMax;
    people.WelfareIntervalTime = row.WelfareIntervalTime;
    people.CohesionWelfareBuff = row.CohesionWelfareBuff;
    people.CohesionLimt2 = row.CohesionLimt2;
    people.CohesionLimt3 = row.CohesionLimt3;
    people.CohesionLimt4 = row.CohesionLimt4;
    people.CohesionLimtDiamond2 = row.CohesionLimtDiamond2;
    people.CohesionLimtDiamond3 = row.CohesionLimtDiamond3;
    people.CohesionLimtDiamond4 = row.CohesionLimtDiamond4;
    // The fields copied from the row and those copied from the save do not overlap, so this call
    // could stand before or after the row's values. The research and training steps differ,
    // because there the whole record is replaced first.
    TakeSavedStaff(people, save);
    return people;
}

// ---- fashion designs ----

void SaveLoadDatas::ProcessFashionDesignMigration(std::vector<FashionDesignSaveData>& saveList) {
    // The lambda runs only for a row whose id has no save record yet. Records that already exist
    // are left alone, so changing a row's designDiamondNum later does not reach a player who
    // already has that design in the save.
    storesteps::Migrate(_fashionDesignConfigs, saveList, [](const FashionDesignConfig& row) {
        FashionDesignSaveData save;
        save.id = row.id;
        // The composition below takes designDiamondNum from the save and never from the row, so
        // the table's starting value has to enter the save record here.
        save.designDiamondNum = row.designDiamondNum;
        return save;
    });
}

std::vector<::FashionDesignData> SaveLoadDatas::ComposeRuntimeFashionDesignData(
    std::vector<FashionDesignSaveData>& saveList) {
    // A row without a save record yields no runtime design, so the migration has to run on the
    // list first. A save record whose id has left the table yields none either, but it stays in
    // the save list.
    return storesteps::Compose<::FashionDesignData>(
        _fashionDesignConfigs, saveList, [](const FashionDesignConfig& row, const FashionDesignSaveData& save) {
            ::FashionDesignData design;
            // This block holds what the table decides and is taken afresh from the row at each
            // composition, so a changed price or design time applies to existing saves too.
            design.id = row.id;
            design.FashionTypeId = row.FashionTypeId;
            design.FashionId = row.FashionId;
            design.DesignIndex = row.DesignIndex;
            design.clothType = row.clothType;
            design.clothName = row.clothName;
            design.baseClothPrice = row.baseClothPrice;
            design.originalDesignTime = row.originalDesignTime;
            design.designStartChance = row.designStartChance;
            design.unlockPeopleNum = row.unlockPeopleNum;
            design.failChanceAdd = row.failChanceAdd;
            design.designNumBuffA = row.designNumBuffA;
            design.designDiamondBuffA = row.designDiamondBuffA;
            design.designNumBuffB = row.designNumBuffB;
            design.designDiamondBuffB = row.designDiamondBuffB;

            // From here on the values are the player's progress. designDiamondNum belongs to this
            // group although the row has a column of the same name.
            design.unlockState = save.unlockState;
            design.failureCount = save.failureCount;
            design.designDiamondNum = save.designDiamondNum;
            design.isDesigning = save.isDesigning;
            design.isCompleted = save.isCompleted;
            design.designStartTimeStamp = records::ToInt64Clamped(save.designStartTimeStamp);  // whole seconds
            design.designTotalDuration = save.designTotalDuration;
            design.designRemainTime = save.designRemainTime;
            return design;
        });
}

// ---- research ----

void SaveLoadDatas::ProcessResearchDataMigration(ResearchSaveData&) {}

::ResearchData SaveLoadDatas::ComposeRuntimeResearchData(ResearchSaveData& save) {
    ::ResearchData research;
    // Without a research row the saved points and draw counts are kept, and the table-driven
    // fields stay at the defaults of ResearchData.
    if (!_researchConfig) {
        TakeSavedResearch(research, save);
        return research;
    }
    const ResearchConfig& row = *_researchConfig;
    // This assignment replaces the whole record, so the saved state must be applied after it. In
    // the reverse order the player's points would be overwritten by the values built from the row.
    research = ::ResearchData::FromConfig(row);
    TakeSavedResearch(research, save);
    return research;
}

// ---- buffs ----

void SaveLoadDatas::ProcessBuffDataMigration(std::vector<BuffSaveData>& saveList) {
    // A new record gets its id and otherwise the defaults of BuffSaveData. The id is what joins it
    // to the row in the composition, so it must be set.
    storesteps::Migrate(_buffConfigs, saveList, [](const BuffConfig& row) {
        BuffSaveData save;
        save.id = row.id;
        return save;
    });
}

std::vector<::BuffData> SaveLoadDatas::ComposeRuntimeBuffData(std::vector<BuffSaveData>& saveList) {
    return storesteps::Compose<::BuffData>(_buffConfigs, saveList, [](const BuffConfig& row, const BuffSaveData& save) {
        ::BuffData buff = ::BuffData::FromConfig(row);

        // FromConfig has filled the record from the row. These two fields then carry over what the
        // player has unlocked and how often the buff was obtained.
        buff.buffUnlockState = save.buffUnlockState;
        buff.buffGetTimes = save.buffGetTimes;
        return buff;
    });
}

// ---- company areas ----

void SaveLoadDatas::ProcessCompanyPeopleLimitMigration(std::vector<CompanyPeopleLimitSaveData>& saveList) {
    // An area new to the table starts with the default ownState of its save record, and areas
    // already listed keep theirs.
    storesteps::Migrate(_companyPeopleLimitConfigs, saveList, [](const CompanyPeopleLimitConfig& row) {
        CompanyPeopleLimitSaveData save;
        save.id = row.id;
        return save;
    });
}

std::vector<::CompanyPeopleLimit> SaveLoadDatas::ComposeRuntimeCompanyPeopleLimitData(
    std::vector<CompanyPeopleLimitSaveData>& saveList) {
    return storesteps::Compose<::CompanyPeopleLimit>(
        _companyPeopleLimitConfigs, saveList,
        [](const CompanyPeopleLimitConfig& row, const CompanyPeopleLimitSaveData& save) {
            ::CompanyPeopleLimit area;
            area.id = row.id;
            area.pictureId = row.pictureId;
            area.qualityType = row.qualityType;
            area.buyType = row.buyType;
            area.buyNum = row.buyNum;
            area.totalLimitBuff = row.totalLimitBuff;
            area.productLimitBuff = row.productLimitBuff;
            area.transportLimitBuff = row.transportLimitBuff;
            area.sellLimitBuff = row.sellLimitBuff;
            area.designLimitBuff = row.designLimitBuff;
            area.areaProductLine = row.areaProductLine;
            // Ownership is the only value taken from the save. The price, the limits and the
            // product line follow the table.
            area.ownState = save.ownState;
            return area;
        });
}

// ---- policies ----

void SaveLoadDatas::ProcessPolicyDataMigration(std::vector<PolicySaveData>& saveList) {
    storesteps::Migrate(_policyConfigs, saveList, [](const PolicyConfig& row) {
        PolicySaveData save;
        save.id = row.id;
        // A policy starts at level 1, the lowest of the five levels whose values the table gives
        // as policyBuff1 to policyBuff5. The composition copies this number unchanged into the
        // runtime record.
        save.currentLevel = 1;
        return save;
    });
}

std::vector<::PolicyData> SaveLoadDatas::ComposeRuntimePolicyData(std::vector<PolicySaveData>& saveList) {
    return storesteps::Compose<::PolicyData>(
        _policyConfigs, saveList, [](const PolicyConfig& row, const PolicySaveData& save) {
            ::PolicyData policy = ::PolicyData::FromConfig(row);

            // These assignments come after FromConfig so that the player's ownership, cooldown and
            // level replace whatever the row-built record held.
            policy.ownState = save.ownState;
            policy.unLockState = save.unLockState;
            policy.isInCooldown = save.isInCooldown;
            policy.remainingTime = save.remainingTime;
            policy.currentLevel = save.currentLevel;
            return policy;
        });
}

// ---- training ----

void SaveLoadDatas::ProcessTrainDataMigration(TrainSaveData&) {}

::TrainData SaveLoadDatas::ComposeRuntimeTrainData(TrainSaveData& save) {
    ::TrainData train;
    // There is no early return as in the staff and research steps. A missing row merely leaves the
    // default record in place, and the saved training is applied in both cases.
    if (_trainConfig) {
        const TrainConfig& row = *_trainConfig;
        // Replaces the whole record, so it must stay ahead of TakeSavedTraining. Otherwise a
        // running training would be lost on load.
        train = ::TrainData::FromConfig(row);
    }
    TakeSavedTraining(train, save);
    return train;
}
