// The data store's creation, lifecycle and loading sequence. The per-area
// migration and composition steps are in SaveLoadDatasEconomy.cpp,
// SaveLoadDatasStaff.cpp and SaveLoadDatasProgress.cpp; saving is in
// SaveLoadDatasSaving.cpp.
#include "game/data/store/SaveLoadDatas.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/buff/OneTimeGrant.h"
#include "game/data/store/UnreadableSaveKeeper.h"
#include "game/framework/EventCenter.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/util/TextFormat.h"

using textformat::Fmt;

namespace {

// Runs `step`; false with `fault` set when it threw.
template <class Step>
bool Guarded(const Step& step, std::string& fault) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        fault = e.what();
    } catch (...) {
        fault = "unknown fault";
    }
    return false;
}

}  // namespace

// ---- lifecycle ----

void SaveLoadDatas::SingletonAwake() { IRuntimeDataStore::SetCurrent(this, this); }

void SaveLoadDatas::OnApplicationQuit() {
    SafeSaveAllData();
    WaitForSaves();  // nothing handed over is lost on a normal quit
}

void SaveLoadDatas::OnApplicationFocus(bool focused) {
    if (!focused) SafeSaveAllData();
}

void SaveLoadDatas::OnApplicationPause(bool paused) {
    if (paused) SafeSaveAllData();
}

void SaveLoadDatas::OnDisable() { SafeSaveAllData(); }

void SaveLoadDatas::OnDestroy() {
    SafeSaveAllData();
    WaitForSaves();
    if (IRuntimeDataStore::Current() == this) IRuntimeDataStore::SetCurrent(nullptr);
}

// ---- loading ----

void SaveLoadDatas::InitializeData() {
    if (IsInitialized_ || loading_) {
        engine::Log::Warning("[SaveLoadDatas] 数据已加载，忽略重复的初始化请求");
        return;
    }
    loading_ = true;
    std::string fault;
    if (!Guarded([this] { LoadAllData(); }, fault)) {
        // Nothing is known of what the file holds: it is not written over.
        saveFileBlocked_ = true;
        engine::Log::Error(Fmt("[SaveLoadDatas] 加载数据时出错: {0}；本次运行不会写入存档", fault));
    }
    loading_ = false;
    IsInitialized_ = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_AllData_Updated);
}

void SaveLoadDatas::LoadAllData() {
    LoadConfigTables();
    ReadSaveFile();
    std::string fault;
    if (!Guarded([this] { ComposeAllAreas(); }, fault)) {
        engine::Log::Error(Fmt("[SaveLoadDatas] 组合存档数据时出错: {0}", fault));
        if (saveFileWasRead_) SetSaveAside(fault, true);
        // A fresh game from the same tables. Should that fail as well the
        // store still ends initialised with what it could build.
        ForgetRuntimeAreas();
        gameSaveData_.emplace();
        saveFileWasRead_ = false;
        if (!Guarded([this] { ComposeAllAreas(); }, fault))
            engine::Log::Error(Fmt("[SaveLoadDatas] 新游戏的数据也无法组合: {0}", fault));
    }
    StartGiftCodeManager();
}

template <class Row>
bool SaveLoadDatas::LoadTable(const char* name, std::vector<Row>& rows) {
    JsonLoadResult<std::vector<Row>> result =
        JsonMgr::Instance()->TryLoadConfigData<std::vector<Row>>(name, JsonType::ObjectMapper);
    rows = std::move(result.value);
    return result.Loaded();
}

template <class Row>
bool SaveLoadDatas::LoadFirstRow(const char* name, std::optional<Row>& row) {
    std::vector<Row> rows;
    LoadTable(name, rows);
    if (rows.empty()) {
        row.reset();
        return false;
    }
    row = std::move(rows.front());
    return true;
}

void SaveLoadDatas::LoadConfigTables() {
    heldAreas_.reset();
    // An area whose table did not load keeps what the save holds for it:
    // composing it from nothing and copying that back would erase the
    // player's progress in it for good.
    auto holdUnless = [this](bool loaded, HeldArea area, const char* table) {
        if (loaded) return;
        Hold(area);
        engine::Log::Warning(Fmt("[SaveLoadDatas] 配置表 {0} 未能加载，该区域保留存档中的数据", table));
    };
    auto holdWithoutRow = [this](bool hasRow, HeldArea area, const char* table) {
        if (hasRow) return;
        Hold(area);
        engine::Log::Warning(Fmt("[SaveLoadDatas] 配置表 {0} 没有数据行，该区域保留存档中的数据", table));
    };

    holdUnless(LoadTable("tbproductline", _productConfigs), HeldArea::Products, "tbproductline");
    holdUnless(LoadTable("tbmaterials", _materialConfigs), HeldArea::Materials, "tbmaterials");
    LoadFirstRow("tbbaseresource", _baseResourceConfig);
    holdUnless(LoadTable("tbsellline", _sellLineConfigs), HeldArea::SellLines, "tbsellline");
    holdWithoutRow(LoadFirstRow("tbpeople", _peopleConfig), HeldArea::People, "tbpeople");
    LoadTable("tbguidetask", _guideTaskConfigs);
    holdUnless(LoadTable("tbfashiondesign", _fashionDesignConfigs), HeldArea::FashionDesigns, "tbfashiondesign");
    holdWithoutRow(LoadFirstRow("tbresearch", _researchConfig), HeldArea::Research, "tbresearch");
    holdUnless(LoadTable("tbbuff", _buffConfigs), HeldArea::Buffs, "tbbuff");
    holdUnless(LoadTable("tbcompanypeoplelimit", _companyPeopleLimitConfigs), HeldArea::CompanyAreas,
               "tbcompanypeoplelimit");
    holdUnless(LoadTable("tbpolicy", _policyConfigs), HeldArea::Policies, "tbpolicy");
    holdWithoutRow(LoadFirstRow("tbtrain", _trainConfig), HeldArea::Train, "tbtrain");
    holdWithoutRow(LoadFirstRow("tbad", _adConfig), HeldArea::Ad, "tbad");
    holdUnless(LoadTable("tbenemy", _enemyConfigs), HeldArea::Enemies, "tbenemy");
    LoadFirstRow("tbplayerbattle", _playerBattleConfig);
    LoadTable("tbskill", _skillConfigs);
    holdUnless(LoadTable("tbtask", _taskConfigs), HeldArea::Tasks, "tbtask");
    LoadFirstRow("tbsetting", _settingConfig);
    rebuildRewardConfigs_.emplace();
    LoadTable("tbrebuildreward", *rebuildRewardConfigs_);
    rebuildShopConfigs_.emplace();
    LoadTable("tbrebuildshop", *rebuildShopConfigs_);
    holdUnless(LoadTable("tbgiftcode", _giftCodeConfigs), HeldArea::GiftCodes, "tbgiftcode");
}

void SaveLoadDatas::ReadSaveFile() {
    JsonLoadResult<GameSaveData> result =
        JsonMgr::Instance()->TryLoadData<GameSaveData>(GameSaveData::kFileName, JsonType::ObjectMapper);
    saveFileWasRead_ = result.Loaded();
    if (result.status == JsonLoadStatus::Unreadable) SetSaveAside(result.error);
    if (result.status == JsonLoadStatus::ReadFailed) {
        // Not damaged, only not readable now: kept where it is, and this
        // run writes nothing over it.
        saveReadFailed_ = true;
        saveFileBlocked_ = true;
        engine::Log::Error(Fmt("[SaveLoadDatas] 存档暂时无法读取（{0}）；存档保持原样，本次运行不会写入存档", result.error));
    }
    if (saveFileWasRead_)
        gameSaveData_ = std::move(result.value);
    else
        gameSaveData_.emplace();
}

std::string SaveLoadDatas::SaveFileReadFault() {
    const engine::ReadResult read = engine::FileStorage::ReadAll(JsonMgr::DataFilePath(GameSaveData::kFileName));
    return read.status == engine::ReadStatus::ReadFailed ? read.error : std::string();
}

bool SaveLoadDatas::SetSaveAside(const std::string& reason, bool unusable) {
    const UnreadableSaveKeeper::Result kept =
        UnreadableSaveKeeper::SetAside(JsonMgr::DataFilePath(GameSaveData::kFileName));
    // A file that was read but could not be composed is not unreadable: the
    // log says which, so whoever looks at the kept file knows where to look.
    const char* what = unusable ? "存档无法使用" : "存档无法读取";
    if (kept.ok) {
        engine::Log::Error(Fmt("[SaveLoadDatas] {0}（{1}），已另存为 {2}，将开始新游戏", what, reason,
                               kept.keptAs.string()));
        return true;
    }
    // Writing a fresh game over the only copy of the player's progress is
    // the one thing that must not happen: this session does not save.
    saveFileBlocked_ = true;
    engine::Log::Error(Fmt("[SaveLoadDatas] {0}（{1}），也无法另存（{2}）；本次运行不会写入存档", what, reason,
                           kept.error));
    return false;
}

void SaveLoadDatas::GrantToHeldSave(const ::BuffData& row) {
    if (!gameSaveData_) return;
    GameSaveData& save = *gameSaveData_;
    // The currencies are never held; the three areas a grant reaches may be.
    onetimegrant::Apply(row.buffEffect, row.buffEffectValue, static_cast<BaseResourceSaveData*>(nullptr),
                        IsHeld(HeldArea::People) ? &save.PeopleSave : nullptr,
                        IsHeld(HeldArea::Research) ? &save.ResearchSave : nullptr,
                        IsHeld(HeldArea::Ad) ? &save.AdSave : nullptr);
}

void SaveLoadDatas::ForgetRuntimeAreas() {
    productData_.reset();
    materials_.reset();
    baseResource_.reset();
    sellLineData_.reset();
    peopleData_.reset();
    fashionDesigns_.reset();
    researchData_.reset();
    buffData_.reset();
    companyPeopleLimits_.reset();
    policyData_.reset();
    trainData_.reset();
    adData_.reset();
    enemyData_.reset();
    playerBattleData_.reset();
    skillData_.reset();
    settingData_.reset();
    guideTaskData_ = nullptr;
    taskData_.reset();
    rebuildData_.reset();
    giftCodeData_.reset();
    // The registry's tier lists point into the buff list just dropped.
    if (BuffSystem* registry = BuffSystem::Instance()) {
        registry->RecalculateAllModifiers();
        registry->InitializeBuffCache();
    }
}

void SaveLoadDatas::ComposeAllAreas() {
    GameSaveData& save = *gameSaveData_;

    // The areas the buff registry reads, sell lines before the production
    // lines that take their stock-limit factor.
    ProcessSellLineMigration(save.SellLineSave);
    sellLineData_ = ComposeRuntimeSellLineData(save.SellLineSave);
    ProcessProductDataMigration(save.ProductLinesSave);
    productData_ = ComposeRuntimeProductData(save.ProductLinesSave);
    ProcessMaterialsMigration(save.MaterialsSave);
    materials_ = ComposeRuntimeMaterials(save.MaterialsSave);
    ProcessBaseResourceMigration(save.BaseResourceSave);
    baseResource_ = ComposeRuntimeBaseResource(save.BaseResourceSave);
    ProcessPeopleDataMigration(save.PeopleSave);
    peopleData_ = ComposeRuntimePeopleData(save.PeopleSave);
    ProcessFashionDesignMigration(save.FashionDesignsSave);
    fashionDesigns_ = ComposeRuntimeFashionDesignData(save.FashionDesignsSave);
    ProcessResearchDataMigration(save.ResearchSave);
    researchData_ = ComposeRuntimeResearchData(save.ResearchSave);
    ProcessBuffDataMigration(save.BuffDataSave);
    buffData_ = ComposeRuntimeBuffData(save.BuffDataSave);
    ProcessCompanyPeopleLimitMigration(save.CompanyPeopleLimitsSave);
    companyPeopleLimits_ = ComposeRuntimeCompanyPeopleLimitData(save.CompanyPeopleLimitsSave);
    ProcessPolicyDataMigration(save.PolicyDataSave);
    policyData_ = ComposeRuntimePolicyData(save.PolicyDataSave);
    ProcessTrainDataMigration(save.TrainSave);
    trainData_ = ComposeRuntimeTrainData(save.TrainSave);
    ProcessAdDataMigration(save.AdSave);
    adData_ = ComposeRuntimeAdData(save.AdSave);
    ProcessGiftCodeDataMigration(save.GiftCodeSave);
    giftCodeData_ = ComposeRuntimeGiftCodeData(save.GiftCodeSave);

    // The guide record is the save's own.
    guideTaskData_ = &save.GuideTaskSave;

    for (::ProductData& line : *productData_) line.CalculateCapacity(&*peopleData_);

    BuffSystem* registry = BuffSystem::Instance();
    registry->RecalculateAllModifiers();
    registry->InitializeBuffCache();
    registry->LoadBuffs();
    // The batch prices were first worked out before the registry knew the
    // drawn buffs; a purchase must pay the price the buffs give.
    for (::Materials& material : *materials_) material.UpdateTotalPrice();

    ProcessEnemyDataMigration(save.EnemySave);
    enemyData_ = ComposeRuntimeEnemyData(save.EnemySave);
    ProcessPlayerBattleDataMigration(save);
    if (playerBattleData_)
        *playerBattleData_ = ComposeRuntimePlayerBattleData(save.PlayerBattleSave);
    else
        playerBattleData_ = ComposeRuntimePlayerBattleData(save.PlayerBattleSave);
    skillData_ = ComposeRuntimeSkillData();
    ProcessTaskDataMigration(save.TaskDataSave);
    taskData_ = ComposeRuntimeTaskData(save.TaskDataSave);
    ProcessSettingDataMigration(save);
    settingData_ = ComposeRuntimeSettingData(save.SettingSave);
    ProcessRebuildDataMigration(save);
    ComposeRuntimeRebuildData(save.RebuildSave);

    // Bring the save object up to date. Production lines, materials,
    // currencies and sell lines already hold what was read plus the new
    // records; the guide record is the live one.
    UpdateRecordAreasOfSave(save);
}

void SaveLoadDatas::StartGiftCodeManager() {
    if (!giftCodeManagerStarter_) return;
    std::string fault;
    if (!Guarded(giftCodeManagerStarter_, fault))
        engine::Log::Error(Fmt("[SaveLoadDatas] 启动兑换码管理器时出错: {0}", fault));
}

// ---- rows ----

const GuideTaskConfig* SaveLoadDatas::GetGuideTaskConfigById(int32_t id) const {
    for (const GuideTaskConfig& row : _guideTaskConfigs)
        if (row.id == id) return &row;
    return nullptr;
}

void SaveLoadDatas::UpdateRecordAreasOfSave(GameSaveData& save) {
    UpdatePeopleSaveData(save.PeopleSave);
    UpdateFashionDesignSaveData(save.FashionDesignsSave);
    UpdateResearchSaveData(save.ResearchSave);
    UpdateBuffSaveData(save.BuffDataSave);
    UpdateCompanyPeopleLimitSaveData(save.CompanyPeopleLimitsSave);
    UpdatePolicySaveData(save.PolicyDataSave);
    UpdateTrainSaveData(save.TrainSave);
    UpdateAdSaveData(save.AdSave);
    // The guide record is the live object itself; nothing to copy.
    UpdateEnemySaveData(save.EnemySave);
    UpdatePlayerBattleSaveData(save.PlayerBattleSave);
    UpdateSettingSaveData(save.SettingSave);
    UpdateTaskSaveData(save.TaskDataSave);
    UpdateRebuildSaveData(save.RebuildSave);
    UpdateGiftCodeSaveData(save.GiftCodeSave);
}
