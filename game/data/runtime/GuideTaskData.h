#pragma once
#include <cstdint>
#include <string>

#include "game/data/config/GuideTaskType.h"

// A guide step joined with the guide progress. The guide itself keeps its
// steps as table rows and its progress in the guide save record; this record
// only carries the same classification of a step's kind.
class GuideTaskData {
public:
    int32_t id = 0;
    std::string taskType;
    std::string targetPanel;
    std::string description;
    std::string taskText;
    int32_t targetValue = 0;
    std::string reward;
    int32_t productLineIndex = 0;
    int32_t currentTaskId = 0;
    int32_t manualProductionCount = 0;
    bool isGuideCompleted = false;
    double maxMoneyAchieved = 0;
    bool specialTask100Shown = false;
    bool unlockTipEnabled = false;
    std::string shownUnlockTips;

    // taskType in lower case against the six kinds; anything else is an introduction.
    GuideTaskType GetTaskType() const;
};
