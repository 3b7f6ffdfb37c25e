#pragma once
// Saved state of the player's progress and services: the guide, the tasks,
// the permanent feature unlocks, the settings copy and the ads.
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/json/JsonRecord.h"

// Guide progress. The record read from the file is also the live guide
// record of the game.
class GuideTaskSaveData {
public:
    int32_t id = 1;
    int32_t currentTaskId = 1;  // counted from 1
    int32_t manualProductionCount = 0;
    bool isGuideCompleted = false;
    double maxMoneyAchieved = 0;
    bool specialTask100Shown = false;
    bool specialTask101Shown = false;
    bool unlockTipEnabled = true;
    std::string shownUnlockTips;  // feature keys joined by ","

    CC_JSON_FIELDS(id, currentTaskId, manualProductionCount, isGuideCompleted, maxMoneyAchieved, specialTask100Shown,
                   specialTask101Shown, unlockTipEnabled, shownUnlockTips)
};

// One task: 1 in progress, 2 completed and waiting to be claimed, 3 claimed.
class TaskSaveData {
public:
    int32_t id = 0;
    int32_t getState = 1;

    CC_JSON_FIELDS(id, getState)
};

// Feature keys unlocked for good. Only the system-unlock manager changes the
// list; the store writes it as it is.
class SystemUnlockSaveData {
public:
    std::vector<std::string> PermanentlyUnlockedSystemKeys;

    CC_JSON_PROPERTIES(PermanentlyUnlockedSystemKeys)
};

// The settings copy kept in the save. Volumes below 0 and a shake switch of
// −1 mean "not set" and take the settings table's values at load; the shake
// switch is written as 0 (off) or 1 (on). Only the story flag matters to the
// game: the volumes and the shake switch in use live in the settings file.
class SettingSaveData {
public:
    int32_t id = 1;
    float MusicVolume = -1;
    float SoundVolume = -1;
    int32_t isShakeOn = -1;
    bool hasShownStory = false;

    CC_JSON_FIELDS(id, MusicVolume, SoundVolume, isShakeOn, hasShownStory)
};

// Ad cards, the daily ad count, the automatic material purchase and the
// production ad boost.
class AdSaveData {
public:
    int32_t id = 1;  // never changed
    int32_t adCardNum = 0;
    int32_t adTodayGetNum = 0;
    bool hasAutoMaterial = false;
    bool autoMaterialEnabled = false;
    int64_t productAdBoostStartTimestamp = 0;  // UTC Unix seconds
    double productAdBoostDuration = 0;         // seconds
    bool isProductAdBoostActive = false;

    CC_JSON_FIELDS(id, adCardNum, adTodayGetNum, hasAutoMaterial, autoMaterialEnabled, productAdBoostStartTimestamp,
                   productAdBoostDuration, isProductAdBoostActive)
};
