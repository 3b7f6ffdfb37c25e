#pragma once
// The save file "gameSave.json": the whole game state, one record per data
// area, written in the order below.
//
// Every area starts with its record's defaults (lists empty), so a file of an
// older version that lacks an area or a key loads with those defaults. A null
// in the file where a record or a list stands reads as that default record or
// an empty list.
#include <string>
#include <vector>

#include "game/data/runtime/GiftCodeRuntimeData.h"
#include "game/data/save/BattleSaveData.h"
#include "game/data/save/EconomySaveData.h"
#include "game/data/save/ProgressSaveData.h"
#include "game/data/save/RebuildSaveData.h"
#include "game/data/save/ResearchSaveData.h"
#include "game/data/save/StaffSaveData.h"
#include "game/framework/json/JsonRecord.h"

class GameSaveData {
public:
    ProductLinesSaveDataContainer ProductLinesSave;
    std::vector<MaterialSaveData> MaterialsSave;
    BaseResourceSaveData BaseResourceSave;
    std::vector<SellLineSaveData> SellLineSave;
    PeopleSaveData PeopleSave;
    GuideTaskSaveData GuideTaskSave;
    std::vector<FashionDesignSaveData> FashionDesignsSave;
    ResearchSaveData ResearchSave;
    std::vector<BuffSaveData> BuffDataSave;
    std::vector<CompanyPeopleLimitSaveData> CompanyPeopleLimitsSave;
    std::vector<PolicySaveData> PolicyDataSave;
    TrainSaveData TrainSave;
    AdSaveData AdSave;
    RebuildSaveData RebuildSave;
    SystemUnlockSaveData SystemUnlockSave;
    std::vector<GiftCodeRuntimeData> GiftCodeSave;  // whole records; only the redemption state is read back
    std::vector<EnemySaveData> EnemySave;
    PlayerBattleSaveData PlayerBattleSave;
    SettingSaveData SettingSave;
    std::vector<TaskSaveData> TaskDataSave;

    // The save file's name, without folder and extension.
    static constexpr const char* kFileName = "gameSave";

    CC_JSON_PROPERTIES(ProductLinesSave, MaterialsSave, BaseResourceSave, SellLineSave, PeopleSave, GuideTaskSave,
                       FashionDesignsSave, ResearchSave, BuffDataSave, CompanyPeopleLimitsSave, PolicyDataSave,
                       TrainSave, AdSave, RebuildSave, SystemUnlockSave, GiftCodeSave, EnemySave, PlayerBattleSave,
                       SettingSave, TaskDataSave)
};
