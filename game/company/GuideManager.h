#pragma once
// The guide: leads a new player through the first steps of the game, one
// numbered step at a time. It keeps the player's place (the live guide save
// record), measures the progress of the current step, moves on when the
// player confirms a finished step, and remembers two one-time hints. It
// never decides by itself that a step is done: the production page shows the
// step and calls CompleteCurrentTask when the player confirms it.
//
// The number of steps N is the number of rows of the guide table, the two
// hint rows (100 and 101) included; a guide whose ordinary steps end before N
// keeps its completion flag false, and the features it gates read its step
// number, which is then past all of them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/config/EconomyConfigs.h"
#include "game/data/save/ProgressSaveData.h"
#include "game/framework/SingletonAutoMono.h"

class GuideManager : public SingletonAutoMono<GuideManager> {
public:
    bool IsInitialized() const { return isInitialized; }
    // Takes the record and the table, once; stays uninitialised without them.
    void Initialize();
    bool ShouldShowGuide(const std::string& panelName);
    // The row whose id is the current step, or null.
    const GuideTaskConfig* GetCurrentTaskConfig() const;
    float GetCurrentProgress(const GuideTaskConfig& taskConfig) const;
    void CompleteCurrentTask();
    void IncrementManualProduction();
    // Refreshes the money progress and raises E_GuideTaskData_Updated.
    void UpdateProgress();
    bool CheckAndMarkSpecialTask100();
    bool CheckAndMarkSpecialTask101();
    void ResetUnlockTipStatus();
    void ResetGuide();
    int32_t GetCurrentTaskId() const;
    bool IsGuideCompleted() const;

protected:
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    bool MarkSpecial(bool GuideTaskSaveData::*flag);
    void UnlockFirstLineProduction();
    static void SaveGuide();

    GuideTaskSaveData* guideData = nullptr;
    std::vector<GuideTaskConfig> guideConfigs;
    bool isInitialized = false;
};
