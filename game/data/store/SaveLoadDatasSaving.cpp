// Saving: the whole state is copied back into the save object and written
// over "gameSave.json" in one atomic replacement (a failed write leaves the
// old file whole).
#include <exception>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/FileStorage.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/json/JsonMapper.h"
#include "game/framework/util/TextFormat.h"

using textformat::Fmt;

namespace {

// Rewrites a save list from the runtime list, one new record per runtime
// record, in runtime order.
template <class Save, class Runtime, class Copy>
void Rewrite(std::vector<Save>& saveList, const std::vector<Runtime>& runtime, Copy copy) {
    // The old records are dropped, not updated, so an id missing from the runtime list leaves the
    // save, and an empty runtime list empties it. Callers therefore return early when an area has
    // no runtime data or is held.
    saveList.clear();
    saveList.reserve(runtime.size());
    for (const Runtime& record : runtime) {
        // Starts from defaults for each record. A field that copy does not set is saved as its
        // default and not as the file had it, so a new save field also needs a line in its copy
        // function.
        Save save;
        copy(record, save);
        saveList.push_back(std::move(save));
    }
}

}  // namespace

// ---- whole saves ----

SaveLoadDatas::SaveLoadDatas() = default;
// Defined here, where BackgroundWriter is a complete type, which the owner in writer_ needs in
// order to delete it.
SaveLoadDatas::~SaveLoadDatas() = default;

// The save that waits: it returns true only after the writer has finished without reporting an
// error, so a caller may rely on the result. A failure is logged each time, even when the reason
// is the same as before.
bool SaveLoadDatas::SaveAllData() {
    if (!IsInitialized_) {
        // The file still holds the player's last save; writing defaults over
        // it would lose everything.
        engine::Log::Warning("[SaveLoadDatas] 数据尚未加载完成，不写入存档");
        return false;
    }
    std::string error;
    if (WriteWholeSave(error, true)) {
        // Forgetting the last reason lets the autosave report the same failure again should it
        // come back after this good save.
        lastSaveFailure_.clear();
        return true;
    }
    ReportSaveFailure(error, true);
    return false;
}

// The autosave. It hands the text to the background writer and returns without waiting, so the
// outcome of a write is seen only by a later call, through CollectWriteResult.
void SaveLoadDatas::SafeSaveAllData() {
    if (isSaving) return;
    isSaving = true;
    if (IsInitialized_) {
        // Fetches the outcome of the previous write before a new one is handed over, so that its
        // failure is reported.
        CollectWriteResult();
        std::string error;
        // A false here means the text never reached the writer: the save is blocked, or copying or
        // turning it into JSON failed. Success does not clear lastSaveFailure_, as nothing is
        // known to be on disk yet.
        if (!WriteWholeSave(error, false)) ReportSaveFailure(error, false);
    }
    // WriteWholeSave turns exceptions into a false result, so a fault in there still gets to this
    // line and does not shut off later autosaves.
    isSaving = false;
}

// Lets a handed-over write finish and then takes its result, for moments when the file has to be
// complete. Without a writer nothing was handed over, so there is nothing to wait for.
void SaveLoadDatas::WaitForSaves() {
    if (!writer_) return;
    writer_->Wait();
    CollectWriteResult();
}

// Turns the writer's last outcome into a log entry or a cleared failure. No outcome means there is
// nothing new to tell, and the remembered failure stays.
void SaveLoadDatas::CollectWriteResult() {
    if (!writer_) return;
    std::optional<engine::WriteResult> r = writer_->TakeResult();
    if (!r) return;
    if (r->Ok())
        lastSaveFailure_.clear();
    else
        ReportSaveFailure(r->error, false);
}

// The same reason twice from the autosave gives one log line; a SaveAllData in between passes
// always as true and logs it again.
void SaveLoadDatas::ReportSaveFailure(const std::string& error, bool always) {
    // The autosave asks every 2 seconds: a disk that stays full is reported
    // once, and again only when the reason changes or after a good save.
    if (!always && error == lastSaveFailure_) return;
    lastSaveFailure_ = error;
    engine::Log::Error(Fmt("[SaveLoadDatas] 保存存档失败: {0}", error));
}

// Copies the runtime state into the save object, turns that into text and hands the text to the
// writer. With wait false, true means only "handed over"; with wait true it also covers the write
// itself. On false, error holds the reason.
bool SaveLoadDatas::WriteWholeSave(std::string& error, bool wait) {
    // Tested before anything is copied, so a blocked save changes neither the file nor the save
    // object.
    if (saveFileBlocked_) {
        error = saveReadFailed_ ? "the save could not be read at start, so it is not overwritten"
                                : "the unreadable save could not be kept aside, so it is not overwritten";
        return false;
    }
    try {
        // A save object is made if there is none, so the copies below have something to write
        // into.
        if (!gameSaveData_) gameSaveData_.emplace();
        GameSaveData& save = *gameSaveData_;
        // Each copy leaves its area alone when there is no runtime data for it. Products and sell
        // lines have to be copied in the same save: goods on a truck are left out of the one and
        // added to the other.
        UpdateProductSaveData(save.ProductLinesSave);
        UpdateMaterialsSaveData(save.MaterialsSave);
        UpdateBaseResourceSaveData(save.BaseResourceSave);
        UpdateSellLineSaveData(save.SellLineSave);
        UpdateRecordAreasOfSave(save);

        std::string text;
        // A save that cannot be turned into text ends here, before the writer is involved, so the
        // file keeps its previous content.
        if (!JsonMapper::ToJson(save, text, GameSaveData::kFileName, &error)) return false;
        // The path is asked for on each save and an existing writer is pointed at it, so the
        // writer does not stay tied to the path it was made with.
        const auto path = JsonMgr::DataFilePath(GameSaveData::kFileName);
        if (!writer_)
            writer_ = std::make_unique<engine::BackgroundWriter>(path);
        else
            writer_->SetPath(path);
        // The writer gets finished text and not the save object, so the game may go on changing
        // its state while the write runs.
        writer_->Submit(std::move(text));
        if (!wait) return true;
        writer_->Wait();
        // Taking the result here keeps it with this call: SaveAllData reports it, with the always
        // flag set.
        std::optional<engine::WriteResult> written = writer_->TakeResult();
        if (written && !written->Ok()) {
            error = written->error;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // Faults become an error text, so callers need to handle only a false result.
        error = e.what();
    } catch (...) {
        error = "unknown fault";
    }
    return false;
}

// ---- copies into the save records ----

void SaveLoadDatas::UpdateProductSaveData(ProductLinesSaveDataContainer& container) {
    // A held area is skipped here and in the copies below, so the records read from the file are
    // written back unchanged.
    if (!productData_ || IsHeld(HeldArea::Products)) return;
    if (!productData_->empty()) container.productionSpeedMultiplier = productData_->front().productionSpeedMultiplier;
    Rewrite(container.AllProductSaveData, *productData_, [this](const ::ProductData& line, ProductSaveData& save) {
        save.id = line.id;
        // Goods on the road go into one of the two stocks. With 40 in the factory and 10 on the
        // truck, 40 is saved here if a shop takes the 10, and 50 if there is none.
        save.stockNum = line.stockNum + (ShopReceivesTransit(line.id) ? 0.0 : line.inTransitNum);
        save.unLockState = line.unLockState;
        save.upgradeLevel = line.upgradeLevel;
        save.productStockLimitLevel = line.productStockLimitLevel;
        save.currentUpgradeCost = line.currentUpgradeCost;
    });
}

// A truck trip is not saved: what the truck carries is written as delivered
// to its shop. The truck never loads more than the shop has room for, so the
// shop stays within its limit, and so does the factory, which may have
// refilled to its limit while the truck was on the road. Without a shop to
// take them the goods go back to the factory stock: nothing is lost.
bool SaveLoadDatas::ShopReceivesTransit(int32_t productId) const {
    // Held sell lines are written back as read, so goods added to a shop would not reach the file;
    // the answer is then no, and the factory keeps them.
    if (!sellLineData_ || IsHeld(HeldArea::SellLines)) return false;
    for (const ::SellLineData& shop : *sellLineData_)
        if (shop.id == productId) return true;
    return false;
}

// The other half of ShopReceivesTransit: what the product line leaves out is added to the shop of
// the same id. A change to the conditions of one has to be matched in the other, or goods are lost
// or saved twice.
double SaveLoadDatas::TransitToShop(int32_t productId) const {
    // With products held the factory stock is written as read, so there is no runtime load to move
    // and the shop gets nothing extra.
    if (!productData_ || IsHeld(HeldArea::Products)) return 0.0;
    for (const ::ProductData& line : *productData_)
        if (line.id == productId) return line.inTransitNum;
    return 0.0;
}

// The total price is not saved, because ComposeRuntimeMaterials works it out again from the loaded
// amounts.
void SaveLoadDatas::UpdateMaterialsSaveData(std::vector<MaterialSaveData>& saveList) {
    if (!materials_ || IsHeld(HeldArea::Materials)) return;
    Rewrite(saveList, *materials_, [](const ::Materials& material, MaterialSaveData& save) {
        save.id = material.id;
        save.num = material.num;
        save.numDouble = material.numDouble;
        save.numLaber = material.numLaber;
    });
}

// Mirrors ComposeRuntimeBaseResource field by field. Without a runtime record the amounts from the
// file stay in place.
void SaveLoadDatas::UpdateBaseResourceSaveData(BaseResourceSaveData& save) {
    if (!baseResource_) return;
    save.id = baseResource_->id;
    save.goldNum = baseResource_->goldNum;
    save.diamondNum = baseResource_->diamondNum;
    save.stockCardNum = baseResource_->stockCardNum;
    save.buildCardNum = baseResource_->buildCardNum;
    save.timeNum = baseResource_->timeNum;
}

// Upgrade costs are saved along with the levels, because loading takes both from the save and does
// not derive one from the other.
void SaveLoadDatas::UpdateSellLineSaveData(std::vector<SellLineSaveData>& saveList) {
    if (!sellLineData_ || IsHeld(HeldArea::SellLines)) return;
    Rewrite(saveList, *sellLineData_, [this](const ::SellLineData& line, SellLineSaveData& save) {
        save.id = line.id;
        // Only the saved figure includes the load; the running line is not changed. With 25 in the
        // shop and 10 on the road the file gets 35, while the game goes on showing 25 until the
        // truck arrives.
        save.saleStockNum = line.saleStockNum + TransitToShop(line.id);
        save.stockNum = line.stockNum;
        save.transportLevel = line.transportLevel;
        save.sellLevel = line.sellLevel;
        save.sellLimitLevel = line.sellLimitLevel;
        save.transportUpgradeCost = line.transportUpgradeCost;
        save.sellUpgradeCost = line.sellUpgradeCost;
        save.sellLimitUpgradeCost = line.sellLimitUpgradeCost;
        save.isOnSale = line.isOnSale;
        save.remainingSaleTime = line.remainingSaleTime;
        save.saleIntervalTime = line.saleIntervalTime;
        save.saleStartTimestamp = line.saleStartTimestamp;
        save.intervalStartTimestamp = line.intervalStartTimestamp;
        save.isUnlocked = line.isUnlocked;
        save.saleTotalDuration = line.saleTotalDuration;
    });
}

// Written into the existing record and not through Rewrite, so a save field without a line here
// keeps the value it already had.
void SaveLoadDatas::UpdatePeopleSaveData(PeopleSaveData& save) {
    if (!peopleData_ || IsHeld(HeldArea::People)) return;
    const ::PeopleData& people = *peopleData_;
    save.id = people.id;
    save.Product_1_People = people.Product_1_People;
    save.Product_2_People = people.Product_2_People;
    save.Product_3_People = people.Product_3_People;
    save.Product_4_People = people.Product_4_People;
    save.Product_5_People = people.Product_5_People;
    save.Product_6_People = people.Product_6_People;
    save.Sell_People = people.Sell_People;
    save.Transport_People = people.Transport_People;
    save.Design_People = people.Design_People;
    save.Train_People = people.Train_People;
    save.Product_PeopleLimit = people.Product_PeopleLimit;
    save.Sell_PeopleLimit = people.Sell_PeopleLimit;
    save.Transport_PeopleLimit = people.Transport_PeopleLimit;
    save.Design_PeopleLimit = people.Design_PeopleLimit;
    save.Total_PeopleLimit = people.Total_PeopleLimit;
    save.CohesionNum = people.CohesionNum;
    save.CohesionNumLimit = people.CohesionNumLimit;
    save.CurrentWelfareValue = people.CurrentWelfareValue;
    save.IsWelfarePlanActive = people.IsWelfarePlanActive;
    save.WelfareRemainingTime = people.WelfareRemainingTime;
}

void SaveLoadDatas::UpdateFashionDesignSaveData(std::vector<FashionDesignSaveData>& saveList) {
    if (!fashionDesigns_ || IsHeld(HeldArea::FashionDesigns)) return;
    Rewrite(saveList, *fashionDesigns_, [](const ::FashionDesignData& design, FashionDesignSaveData& save) {
        save.id = design.id;
        save.unlockState = design.unlockState;
        save.failureCount = design.failureCount;
        save.designDiamondNum = design.designDiamondNum;
        save.isDesigning = design.isDesigning;
        save.isCompleted = design.isCompleted;
        // The save record keeps this stamp as a double; whole numbers up to 2^53 come through that
        // unchanged.
        save.designStartTimeStamp = static_cast<double>(design.designStartTimeStamp);
        save.designTotalDuration = design.designTotalDuration;
        save.designRemainTime = design.designRemainTime;
    });
}

// Covers points, counts, unlock flags and the state of the ad boost. The start stamp and duration
// are saved as they are, not as time left.
void SaveLoadDatas::UpdateResearchSaveData(ResearchSaveData& save) {
    if (!researchData_ || IsHeld(HeldArea::Research)) return;
    const ::ResearchData& research = *researchData_;
    save.id = research.id;
    save.researchPoint = research.researchPoint;
    save.silverResearchNum = research.silverResearchNum;
    save.goldResearchNum = research.goldResearchNum;
    save.diamondResearchNum = research.diamondResearchNum;
    save.isResearchSystemActivated = research.isResearchSystemActivated;
    save.isDiamondResearchUnlock = research.isDiamondResearchUnlock;
    save.isAdBoostActive = research.isAdBoostActive;
    save.adBoostStartTimestamp = research.adBoostStartTimestamp;
    save.adBoostDuration = research.adBoostDuration;
}

// Only the unlock state and the number of times a buff was gained are kept for each id.
void SaveLoadDatas::UpdateBuffSaveData(std::vector<BuffSaveData>& saveList) {
    if (!buffData_ || IsHeld(HeldArea::Buffs)) return;
    Rewrite(saveList, *buffData_, [](const ::BuffData& buff, BuffSaveData& save) {
        save.id = buff.id;
        save.buffUnlockState = buff.buffUnlockState;
        save.buffGetTimes = buff.buffGetTimes;
    });
}

void SaveLoadDatas::UpdateCompanyPeopleLimitSaveData(std::vector<CompanyPeopleLimitSaveData>& saveList) {
    if (!companyPeopleLimits_ || IsHeld(HeldArea::CompanyAreas)) return;
    Rewrite(saveList, *companyPeopleLimits_, [](const ::CompanyPeopleLimit& area, CompanyPeopleLimitSaveData& save) {
        save.id = area.id;
        save.ownState = area.ownState;
    });
}

void SaveLoadDatas::UpdatePolicySaveData(std::vector<PolicySaveData>& saveList) {
    if (!policyData_ || IsHeld(HeldArea::Policies)) return;
    Rewrite(saveList, *policyData_, [](const ::PolicyData& policy, PolicySaveData& save) {
        save.id = policy.id;
        save.ownState = policy.ownState;
        save.unLockState = policy.unLockState;
        save.isInCooldown = policy.isInCooldown;
        save.remainingTime = policy.remainingTime;
        save.currentLevel = policy.currentLevel;
    });
}

// Saves a running training in full: remaining time, start stamp, head count and total length go
// together, so it can be taken up again after loading.
void SaveLoadDatas::UpdateTrainSaveData(TrainSaveData& save) {
    if (!trainData_ || IsHeld(HeldArea::Train)) return;
    const ::TrainData& train = *trainData_;
    save.IsTraining = train.IsTraining;
    save.IsTrainingCompleted = train.IsTrainingCompleted;
    save.RemainingTrainTime = train.RemainingTrainTime;
    save.TrainStartTimestamp = train.TrainStartTimestamp;
    save.TrainingPeopleNum = train.TrainingPeopleNum;
    save.totalTrainSeconds = train.totalTrainSeconds;
}

// Counterpart of TakeSavedAds. The limits and rewards are left out because loading takes them from
// the table.
void SaveLoadDatas::UpdateAdSaveData(AdSaveData& save) {
    if (!adData_ || IsHeld(HeldArea::Ad)) return;
    const ::AdData& ad = *adData_;
    save.adCardNum = ad.adCardNum;
    save.adTodayGetNum = ad.adTodayGetNum;
    save.hasAutoMaterial = ad.hasAutoMaterial;
    save.autoMaterialEnabled = ad.autoMaterialEnabled;
    save.productAdBoostStartTimestamp = ad.productAdBoostStartTimestamp;
    save.productAdBoostDuration = ad.productAdBoostDuration;
    save.isProductAdBoostActive = ad.isProductAdBoostActive;
}

// Strengths and rewards stay out of the file, so a changed table takes effect on old saves too.
void SaveLoadDatas::UpdateEnemySaveData(std::vector<EnemySaveData>& saveList) {
    if (!enemyData_ || IsHeld(HeldArea::Enemies)) return;
    Rewrite(saveList, *enemyData_, [](const ::EnemyData& enemy, EnemySaveData& save) {
        save.id = enemy.id;
        save.IsDefeated = enemy.IsDefeated;
    });
}

// The runtime figures already contain the bonuses, so they must not be copied back as bonuses: a
// table value of 10 with a bonus of 2 runs as 12, and saving 12 as the bonus would load as 22.
void SaveLoadDatas::UpdatePlayerBattleSaveData(PlayerBattleSaveData& save) {
    if (!playerBattleData_) return;
    // The seven bonuses stay as the file has them.
    save.LastFormation = playerBattleData_->LastFormation;
    save.hasShownBattleHelp = playerBattleData_->hasShownBattleHelp;
}

// Writes the values in use, so a setting that was "not set" is fixed by the first save and no
// longer follows the table afterwards.
void SaveLoadDatas::UpdateSettingSaveData(SettingSaveData& save) {
    if (!settingData_) return;
    save.id = settingData_->id;
    save.MusicVolume = settingData_->MusicVolume;
    save.SoundVolume = settingData_->SoundVolume;
    // Written as 1 or 0, the two values that loading reads as a choice of the player; −1 would
    // hand the choice back to the table.
    save.isShakeOn = settingData_->isShakeOn ? 1 : 0;
    save.hasShownStory = settingData_->hasShownStory;
}

void SaveLoadDatas::UpdateTaskSaveData(std::vector<TaskSaveData>& saveList) {
    if (!taskData_ || IsHeld(HeldArea::Tasks)) return;
    Rewrite(saveList, *taskData_, [](const ::TaskData& task, TaskSaveData& save) {
        save.id = task.id;
        save.getState = task.getState;
    });
}

// The multipliers and the shop and reward tables are not saved, because ComposeRuntimeRebuildData
// sets them up again from the levels.
void SaveLoadDatas::UpdateRebuildSaveData(RebuildSaveData& save) {
    if (!rebuildData_) return;
    save.id = rebuildData_->id;
    save.rebuildCardNum = rebuildData_->rebuildCardNum;
    save.lastRebuildEnemyId = rebuildData_->lastRebuildEnemyId;
    // The list is rebuilt from the map, so an entry for a repeated type in the file is gone after
    // the first save.
    save.ShopProgress.clear();
    for (const auto& [type, level] : rebuildData_->ShopProgress) {
        RebuildShopProgress entry;
        entry.TypeId = type;
        entry.Level = level;
        save.ShopProgress.push_back(entry);
    }
}

// The save list holds the same type as the runtime list, so it is replaced whole. Text and rewards
// go into the file as well, but loading takes back only the redeemed flag and its time.
void SaveLoadDatas::UpdateGiftCodeSaveData(std::vector<GiftCodeRuntimeData>& saveList) {
    if (!giftCodeData_ || IsHeld(HeldArea::GiftCodes)) return;
    saveList = *giftCodeData_;
}
