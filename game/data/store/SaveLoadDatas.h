#pragma once
// SaveLoadDatas: the game's one data store. It holds the 21 configuration
// tables as loaded, the save object read from "gameSave.json" and the runtime
// records every subsystem reads and changes in place, each built from a table
// row and a save record.
//
// Loading (InitializeData, once, from the boot loading routine): the tables,
// then the save, then per area a migration (a save record for every table row
// the save does not know yet) and a composition (the runtime record from the
// row and the first save record of its id), the buff registry's start, and a
// write-back of the runtime records into the save object. Saving always
// writes the whole state: every area's save entry point asks for the guarded
// whole save, a few callers ask for the direct one.
//
// The store also keeps the player's progress safe where the straightforward
// reading would lose it:
// - a save file that is there but cannot be read is renamed aside
//   ("gameSave.unreadable-<UTC time>.json", same folder) before a fresh game
//   starts, so the next autosave cannot overwrite it;
// - a fault while composing is logged, the save is set aside the same way and
//   a fresh game starts: loading always ends initialised;
// - an area whose table failed to load (or, for a single-row table, has no
//   row) keeps its saved state: its save records are written back exactly as
//   they were read, with a warning naming the table;
// - a failed write is logged once per distinct failure, and the direct save
//   answers false instead of throwing.
//
// Properties are read through the accessors named after them; each answers
// null until loading has composed that area. Only the store assigns them.
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/config/SkillData.h"
#include "game/data/config/SkillDataTable.h"
#include "game/data/buff/BuffData.h"
#include "game/data/config/BattleConfigs.h"
#include "game/data/config/EconomyConfigs.h"
#include "game/data/config/StaffConfigs.h"
#include "game/data/runtime/AdData.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/CompanyPeopleLimit.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/data/runtime/GiftCodeRuntimeData.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/Materials.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/PlayerBattleData.h"
#include "game/data/runtime/PolicyData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/runtime/RebuildData.h"
#include "game/data/runtime/ResearchData.h"
#include "game/data/runtime/SellLineData.h"
#include "game/data/runtime/SettingData.h"
#include "game/data/runtime/TaskData.h"
#include "game/data/runtime/TrainData.h"
#include "game/data/save/GameSaveData.h"
#include "game/framework/SingletonAutoMono.h"

namespace engine {
class BackgroundWriter;
}

class SaveLoadDatas : public SingletonAutoMono<SaveLoadDatas>, public IRuntimeDataStore {
public:
    SaveLoadDatas();
    ~SaveLoadDatas() override;  // waits for the writer
    // ---- properties (null until loaded) ----
    GameSaveData* gameSaveData() { return Ptr(gameSaveData_); }
    std::vector<::ProductData>* ProductData() { return Ptr(productData_); }
    std::vector<::Materials>* Materials() { return Ptr(materials_); }
    ::BaseResource* BaseResource() { return Ptr(baseResource_); }
    std::vector<::SellLineData>* SellLineData() { return Ptr(sellLineData_); }
    ::PeopleData* PeopleData() { return Ptr(peopleData_); }
    std::vector<::FashionDesignData>* FashionDesigns() { return Ptr(fashionDesigns_); }
    ::ResearchData* ResearchData() { return Ptr(researchData_); }
    std::vector<::BuffData>* BuffData() { return Ptr(buffData_); }
    std::vector<::CompanyPeopleLimit>* CompanyPeopleLimits() { return Ptr(companyPeopleLimits_); }
    std::vector<::PolicyData>* PolicyData() { return Ptr(policyData_); }
    ::TrainData* TrainData() { return Ptr(trainData_); }
    ::AdData* AdData() { return Ptr(adData_); }
    std::vector<::EnemyData>* EnemyData() { return Ptr(enemyData_); }
    // Replaced in content, never in address, by RefreshPlayerBattleData.
    ::PlayerBattleData* PlayerBattleData() { return Ptr(playerBattleData_); }
    std::vector<::SkillData>* SkillData() { return Ptr(skillData_); }
    ::SettingData* SettingData() { return Ptr(settingData_); }
    // The live guide progress: the very record gameSaveData()->GuideTaskSave.
    GuideTaskSaveData* GuideTaskData() { return guideTaskData_; }
    std::vector<::TaskData>* TaskData() { return Ptr(taskData_); }
    ::RebuildData* RebuildData() { return Ptr(rebuildData_); }
    std::vector<RebuildRewardConfig>* RebuildRewardConfigs() { return Ptr(rebuildRewardConfigs_); }
    std::vector<RebuildShopConfig>* RebuildShopConfigs() { return Ptr(rebuildShopConfigs_); }
    // The gift-code manager replaces its content after a redemption.
    std::vector<GiftCodeRuntimeData>* GiftCodeData() { return Ptr(giftCodeData_); }
    bool IsInitialized() const { return IsInitialized_; }

    // ---- loading ----
    // Loads once (LoadAllData), then reads as initialised and raises
    // E_AllData_Updated. A second call does nothing.
    void InitializeData();
    void LoadAllData();
    // The last loading step starts the gift-code manager, which belongs to the
    // start-up code: it tells the store how, before loading. Without it the
    // step is skipped.
    void SetGiftCodeManagerStarter(std::function<void()> starter) { giftCodeManagerStarter_ = std::move(starter); }

    // The save file is there but the system failed to read it (an I/O error,
    // not damage); empty when it reads, is missing or is damaged. The
    // start-up asks before loading: such a save must neither be set aside
    // nor replaced by a new game, only tried again.
    static std::string SaveFileReadFault();
    // This run's load met such a failure: the file stays where it was and
    // nothing is written over it.
    bool SaveCouldNotBeReadNow() const { return saveReadFailed_; }

    // The guide-task rows; the first row of an id, or null.
    const std::vector<GuideTaskConfig>& GetAllGuideTaskConfigs() const { return _guideTaskConfigs; }
    const GuideTaskConfig* GetGuideTaskConfigById(int32_t id) const;
    const std::vector<SellLineConfig>& GetSellLineConfigs() const { return _sellLineConfigs; }

    // Re-composes the battle record from its row, the registry and the saved
    // battle state; nothing before loading.
    void RefreshPlayerBattleData() override;
    // Sets the four rebuild multipliers from the shop levels bought.
    void UpdateRebuildBuffs();

    // ---- migration and composition, per area ----
    void ProcessSellLineMigration(std::vector<SellLineSaveData>& saveList);
    std::vector<::SellLineData> ComposeRuntimeSellLineData(std::vector<SellLineSaveData>& saveList);
    void ProcessProductDataMigration(ProductLinesSaveDataContainer& container);
    std::vector<::ProductData> ComposeRuntimeProductData(ProductLinesSaveDataContainer& container);
    void ProcessMaterialsMigration(std::vector<MaterialSaveData>& saveList);
    std::vector<::Materials> ComposeRuntimeMaterials(std::vector<MaterialSaveData>& saveList);
    void ProcessBaseResourceMigration(BaseResourceSaveData& save);
    ::BaseResource ComposeRuntimeBaseResource(BaseResourceSaveData& save);
    void ProcessPeopleDataMigration(PeopleSaveData& save);
    ::PeopleData ComposeRuntimePeopleData(PeopleSaveData& save);
    void ProcessFashionDesignMigration(std::vector<FashionDesignSaveData>& saveList);
    std::vector<::FashionDesignData> ComposeRuntimeFashionDesignData(std::vector<FashionDesignSaveData>& saveList);
    void ProcessResearchDataMigration(ResearchSaveData& save);
    ::ResearchData ComposeRuntimeResearchData(ResearchSaveData& save);
    void ProcessBuffDataMigration(std::vector<BuffSaveData>& saveList);
    std::vector<::BuffData> ComposeRuntimeBuffData(std::vector<BuffSaveData>& saveList);
    void ProcessCompanyPeopleLimitMigration(std::vector<CompanyPeopleLimitSaveData>& saveList);
    std::vector<::CompanyPeopleLimit> ComposeRuntimeCompanyPeopleLimitData(
        std::vector<CompanyPeopleLimitSaveData>& saveList);
    void ProcessPolicyDataMigration(std::vector<PolicySaveData>& saveList);
    std::vector<::PolicyData> ComposeRuntimePolicyData(std::vector<PolicySaveData>& saveList);
    void ProcessTrainDataMigration(TrainSaveData& save);
    ::TrainData ComposeRuntimeTrainData(TrainSaveData& save);
    void ProcessAdDataMigration(AdSaveData& save);
    ::AdData ComposeRuntimeAdData(AdSaveData& save);
    void ProcessGiftCodeDataMigration(std::vector<GiftCodeRuntimeData>& saveList);
    std::vector<GiftCodeRuntimeData> ComposeRuntimeGiftCodeData(std::vector<GiftCodeRuntimeData>& saveList);
    void ProcessEnemyDataMigration(std::vector<EnemySaveData>& saveList);
    std::vector<::EnemyData> ComposeRuntimeEnemyData(std::vector<EnemySaveData>& saveList);
    void ProcessPlayerBattleDataMigration(GameSaveData& save);
    ::PlayerBattleData ComposeRuntimePlayerBattleData(PlayerBattleSaveData& save);
    std::vector<::SkillData> ComposeRuntimeSkillData();
    void ProcessTaskDataMigration(std::vector<TaskSaveData>& saveList);
    std::vector<::TaskData> ComposeRuntimeTaskData(std::vector<TaskSaveData>& saveList);
    void ProcessSettingDataMigration(GameSaveData& save);
    ::SettingData ComposeRuntimeSettingData(SettingSaveData& save);
    void ProcessRebuildDataMigration(GameSaveData& save);
    // Assigns the new record to RebuildData() and runs UpdateRebuildBuffs.
    void ComposeRuntimeRebuildData(RebuildSaveData& save);

    // ---- saving ----
    // Whole saves are written by a background writer: the state is copied
    // and serialised here, the disk is left to the writer's thread (saves
    // that queue up meanwhile are coalesced, the last one wins).
    //
    // The whole save, unguarded: copies every area back and replaces the save
    // file, waiting for the write. False (logged) when the file could not be
    // written, or when loading has not finished (the file then still holds
    // the player's last save).
    bool SaveAllData();
    // The guarded whole save: skipped before loading has finished and while
    // another save runs; handed to the writer without waiting. A failure is
    // logged (when the writer reports it, at the latest at the next save)
    // once per distinct reason and otherwise dropped (the next save tries
    // again).
    void SafeSaveAllData();
    // Waits until every save handed to the writer is on disk, and reports
    // how the last went. Quitting and leaving call it.
    void WaitForSaves();

    // Area entry points: each asks for the guarded whole save.
    void SaveProductData() { SafeSaveAllData(); }
    void SaveMaterials() { SafeSaveAllData(); }
    void SaveBaseResource() { SafeSaveAllData(); }
    void SaveResearchData() { SafeSaveAllData(); }
    void SaveSellLineData() { SafeSaveAllData(); }
    void SavePeopleData() { SafeSaveAllData(); }
    void SaveCompanyPeopleLimits() { SafeSaveAllData(); }
    void SavePolicyData() { SafeSaveAllData(); }
    void SaveTrainData() { SafeSaveAllData(); }
    void SaveBuffData() override { SafeSaveAllData(); }
    void SaveEnemyData() { SafeSaveAllData(); }
    void SaveFashionDesigns() { SafeSaveAllData(); }
    void SavePlayerBattleData() { SafeSaveAllData(); }
    void SaveSettingData() { SafeSaveAllData(); }
    void SaveGuideTaskData() { SafeSaveAllData(); }
    void SaveTaskData() { SafeSaveAllData(); }
    void SaveRebuildData() { SafeSaveAllData(); }
    void SaveAdData() { SafeSaveAllData(); }

    // Copies of the runtime areas into their save records. A missing runtime
    // area, or one that keeps its saved state because its table did not
    // load, leaves the save record as it is.
    void UpdateProductSaveData(ProductLinesSaveDataContainer& container);
    void UpdateMaterialsSaveData(std::vector<MaterialSaveData>& saveList);
    void UpdateBaseResourceSaveData(BaseResourceSaveData& save);
    void UpdateSellLineSaveData(std::vector<SellLineSaveData>& saveList);
    // Where the goods on the truck are written: to the shop of the same id when there is one.
    bool ShopReceivesTransit(int32_t productId) const;
    double TransitToShop(int32_t productId) const;
    void UpdatePeopleSaveData(PeopleSaveData& save);
    void UpdateFashionDesignSaveData(std::vector<FashionDesignSaveData>& saveList);
    void UpdateResearchSaveData(ResearchSaveData& save);
    void UpdateBuffSaveData(std::vector<BuffSaveData>& saveList);
    void UpdateCompanyPeopleLimitSaveData(std::vector<CompanyPeopleLimitSaveData>& saveList);
    void UpdatePolicySaveData(std::vector<PolicySaveData>& saveList);
    void UpdateTrainSaveData(TrainSaveData& save);
    void UpdateAdSaveData(AdSaveData& save);
    void UpdateEnemySaveData(std::vector<EnemySaveData>& saveList);
    void UpdatePlayerBattleSaveData(PlayerBattleSaveData& save);
    void UpdateSettingSaveData(SettingSaveData& save);
    void UpdateTaskSaveData(std::vector<TaskSaveData>& saveList);
    void UpdateRebuildSaveData(RebuildSaveData& save);
    void UpdateGiftCodeSaveData(std::vector<GiftCodeRuntimeData>& saveList);

    // ---- what the runtime records and the buff registry read ----
    std::vector<::BuffData>* GetBuffData() override { return BuffData(); }
    std::vector<::ProductData>* GetProductData() override { return ProductData(); }
    ::BaseResource* GetBaseResource() override { return BaseResource(); }
    ::PeopleData* GetPeopleData() override { return PeopleData(); }
    std::vector<::FashionDesignData>* GetFashionDesigns() override { return FashionDesigns(); }
    ::ResearchData* GetResearchData() override { return ResearchData(); }
    std::vector<::PolicyData>* GetPolicyData() override { return PolicyData(); }
    ::AdData* GetAdData() override { return AdData(); }
    ::RebuildData* GetRebuildData() override { return RebuildData(); }
    void GrantToHeldSave(const ::BuffData& row) override;

protected:
    void SingletonAwake() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Copies every area from staff to gift codes into the save object; the
    // production lines, materials, currencies and sell lines are copied by
    // their own steps (loading has them up to date already).
    void UpdateRecordAreasOfSave(GameSaveData& save);
    // Areas that keep their saved state because their table did not load.
    enum class HeldArea : uint8_t {
        Products, Materials, SellLines, People, FashionDesigns, Research, Buffs, CompanyAreas, Policies, Train,
        Ad, Enemies, Tasks, GiftCodes, Count,
    };

    template <class T>
    static T* Ptr(std::optional<T>& o) { return o ? &*o : nullptr; }

    bool IsHeld(HeldArea area) const { return heldAreas_.test(static_cast<size_t>(area)); }
    void Hold(HeldArea area) { heldAreas_.set(static_cast<size_t>(area)); }

    // Step 1: the tables into the private fields; notes the areas to hold.
    void LoadConfigTables();
    template <class Row>
    bool LoadTable(const char* name, std::vector<Row>& rows);
    template <class Row>
    bool LoadFirstRow(const char* name, std::optional<Row>& row);
    // Step 2: the save file, or a fresh save; an unreadable file is set aside.
    void ReadSaveFile();
    // Steps 3 to 8.
    void ComposeAllAreas();
    void ForgetRuntimeAreas();
    // Renames the save file aside; false when it could not be, in which case
    // the save file is never written this session.
    // `unusable`: the file was read but its content could not be composed.
    bool SetSaveAside(const std::string& reason, bool unusable = false);
    void StartGiftCodeManager();

    // Copies every area back and hands the file to the writer; with `wait`,
    // waits for it. False with `error` set on failure.
    bool WriteWholeSave(std::string& error, bool wait);
    void ReportSaveFailure(const std::string& error, bool always);
    // Reports the writer's last finished write (a failure once per reason).
    void CollectWriteResult();

    // ---- state ----
    std::optional<GameSaveData> gameSaveData_;
    std::optional<std::vector<::ProductData>> productData_;
    std::optional<std::vector<::Materials>> materials_;
    std::optional<::BaseResource> baseResource_;
    std::optional<std::vector<::SellLineData>> sellLineData_;
    std::optional<::PeopleData> peopleData_;
    std::optional<std::vector<::FashionDesignData>> fashionDesigns_;
    std::optional<::ResearchData> researchData_;
    std::optional<std::vector<::BuffData>> buffData_;
    std::optional<std::vector<::CompanyPeopleLimit>> companyPeopleLimits_;
    std::optional<std::vector<::PolicyData>> policyData_;
    std::optional<::TrainData> trainData_;
    std::optional<::AdData> adData_;
    std::optional<std::vector<::EnemyData>> enemyData_;
    std::optional<::PlayerBattleData> playerBattleData_;
    std::optional<std::vector<::SkillData>> skillData_;
    std::optional<::SettingData> settingData_;
    GuideTaskSaveData* guideTaskData_ = nullptr;
    std::optional<std::vector<::TaskData>> taskData_;
    std::optional<::RebuildData> rebuildData_;
    std::optional<std::vector<RebuildRewardConfig>> rebuildRewardConfigs_;
    std::optional<std::vector<RebuildShopConfig>> rebuildShopConfigs_;
    std::optional<std::vector<GiftCodeRuntimeData>> giftCodeData_;
    bool IsInitialized_ = false;

    // The tables as loaded; a single-row table keeps its first row, or none.
    std::vector<ProductConfig> _productConfigs;
    std::vector<MaterialConfig> _materialConfigs;
    std::optional<BaseResourceConfig> _baseResourceConfig;
    std::vector<SellLineConfig> _sellLineConfigs;
    std::optional<PeopleConfig> _peopleConfig;
    std::vector<GuideTaskConfig> _guideTaskConfigs;
    std::vector<FashionDesignConfig> _fashionDesignConfigs;
    std::optional<ResearchConfig> _researchConfig;
    std::vector<BuffConfig> _buffConfigs;
    std::vector<CompanyPeopleLimitConfig> _companyPeopleLimitConfigs;
    std::vector<PolicyConfig> _policyConfigs;
    std::optional<TrainConfig> _trainConfig;
    std::optional<AdConfig> _adConfig;
    std::vector<EnemyConfig> _enemyConfigs;
    std::optional<PlayerBattleConfig> _playerBattleConfig;
    std::vector<SkillDataTable> _skillConfigs;
    std::vector<TaskConfig> _taskConfigs;
    std::optional<SettingConfig> _settingConfig;
    std::vector<GiftCodeConfigData> _giftCodeConfigs;
    bool isSaving = false;

    bool loading_ = false;
    std::bitset<static_cast<size_t>(HeldArea::Count)> heldAreas_;
    bool saveFileWasRead_ = false;    // the save object came from the file
    bool saveFileBlocked_ = false;    // an unreadable save could not be set aside
    bool saveReadFailed_ = false;     // the save could not be read now (an I/O error)
    std::string lastSaveFailure_;     // the failure last logged by the guarded save
    std::unique_ptr<engine::BackgroundWriter> writer_;
    std::function<void()> giftCodeManagerStarter_;
};
