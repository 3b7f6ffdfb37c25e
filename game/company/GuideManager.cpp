/*
 * Carries the guide from loaded data to the player's next step. Once the store is ready,
 * Initialize takes a pointer to the live guide record and a copy of the step table, and subscribes
 * UpdateProgress to the resource and production events. The calls that change progress do nothing
 * before that. Changes are written to the record and saved before the events go out, so listeners
 * read the new state.
 */
#include "game/company/GuideManager.h"

#include <cmath>

#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"

void GuideManager::SingletonAwake() {
    EventCenter::Instance()->AddEventListener(E_EventType::E_AllData_Updated, this, &GuideManager::Initialize);
    SaveLoadDatas* store = CompanyStore();
    // The data may have been loaded before this object woke, and the event subscribed to above
    // would then have passed already.
    if (store && store->IsInitialized()) Initialize();
}

void GuideManager::OnDestroy() {
    EventCenter* events = EventCenter::Instance();
    events->RemoveEventListener(E_EventType::E_AllData_Updated, this, &GuideManager::Initialize);
    events->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &GuideManager::UpdateProgress);
    events->RemoveEventListener(E_EventType::E_Production_Completed, this, &GuideManager::UpdateProgress);
}

void GuideManager::SaveGuide() {
    if (SaveLoadDatas* store = CompanyStore()) store->SaveGuideTaskData();
}

void GuideManager::Initialize() {
    // The data event can arrive again and ShouldShowGuide also calls in here; without this guard
    // the two listeners below would be added more than once.
    if (isInitialized) return;
    SaveLoadDatas* store = CompanyStore();
    if (!store) return;
    guideData = store->GuideTaskData();
    guideConfigs = store->GetAllGuideTaskConfigs();
    // Leaving here keeps isInitialized false, so the next data event or ShouldShowGuide call tries
    // again.
    if (guideConfigs.empty() || !guideData) return;
    // A saved step past the table means that the guide is over: with 12 rows, step 13 sets the
    // flag, while step 12 is still open.
    if (guideData->currentTaskId > static_cast<int32_t>(guideConfigs.size())) {
        guideData->isGuideCompleted = true;
        SaveGuide();
    }
    isInitialized = true;
    EventCenter* events = EventCenter::Instance();
    events->AddEventListener(E_EventType::E_BaseResource_Updated, this, &GuideManager::UpdateProgress);
    events->AddEventListener(E_EventType::E_Production_Completed, this, &GuideManager::UpdateProgress);
}

bool GuideManager::ShouldShowGuide(const std::string& panelName) {
    if (!isInitialized) Initialize();
    if (!guideData || guideData->isGuideCompleted) return false;
    const GuideTaskConfig* step = GetCurrentTaskConfig();
    return step && step->targetPanel == panelName;
}

const GuideTaskConfig* GuideManager::GetCurrentTaskConfig() const {
    if (!guideData) return nullptr;
    // Rows are matched by id and not by position, because the table also holds the hint rows,
    // whose ids do not follow their place. A step number without a row gives null, and the guide
    // then shows nothing.
    for (const GuideTaskConfig& row : guideConfigs)
        if (row.id == guideData->currentTaskId) return &row;
    return nullptr;
}

// Returns the raw amount reached, not a share of the goal. Money counts the highest gold recorded,
// so spending does not set it back, whereas a production level is read live from its line and is 0
// when the line does not exist.
float GuideManager::GetCurrentProgress(const GuideTaskConfig& taskConfig) const {
    switch (taskConfig.GetTaskType()) {
        case GuideTaskType::Money: return guideData ? static_cast<float>(guideData->maxMoneyAchieved) : 0.0f;
        case GuideTaskType::ProductionLevel: {
            SaveLoadDatas* store = CompanyStore();
            const std::vector<ProductData>* lines = store ? store->ProductData() : nullptr;
            const int32_t index = taskConfig.productLineIndex;
            if (!lines || index < 0 || static_cast<size_t>(index) >= lines->size()) return 0.0f;
            return static_cast<float>((*lines)[static_cast<size_t>(index)].upgradeLevel);
        }
        case GuideTaskType::ManualProduction:
            return guideData ? static_cast<float>(guideData->manualProductionCount) : 0.0f;
        default: return 0.0f;
    }
}

void GuideManager::UpdateProgress() {
    if (!isInitialized || !guideData) return;
    const GuideTaskConfig* step = GetCurrentTaskConfig();
    if (!step) return;
    // The highest gold is recorded only while a money step is current. Gold that was earned and
    // spent during other steps does not count.
    if (step->GetTaskType() == GuideTaskType::Money) {
        SaveLoadDatas* store = CompanyStore();
        const BaseResource* money = store ? store->BaseResource() : nullptr;
        if (money && money->goldNum > guideData->maxMoneyAchieved) {
            guideData->maxMoneyAchieved = money->goldNum;
            SaveGuide();
        }
    }
    // Raised even when nothing was recorded here, since production levels are read live and may
    // have changed.
    EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
}

// Does not check the progress itself; the caller must have done so. With 12 rows, completing step
// 11 moves to 12 and leaves the flag false, and completing step 12 moves to 13 and sets it.
void GuideManager::CompleteCurrentTask() {
    if (!isInitialized || !guideData) return;
    const int32_t n = guideData->currentTaskId;
    guideData->currentTaskId = n + 1;
    guideData->isGuideCompleted = n >= static_cast<int32_t>(guideConfigs.size());
    SaveGuide();
    EventCenter* events = EventCenter::Instance();
    events->EventTrigger(E_EventType::E_SystemUnlock_Updated);
    events->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    if (n == 2) UnlockFirstLineProduction();
}

// Opens the first production line when step 2 is completed. A line already above level 0 is left
// alone, so a guide played again after a reset does not throw upgrades back.
void GuideManager::UnlockFirstLineProduction() {
    SaveLoadDatas* store = CompanyStore();
    std::vector<ProductData>* lines = store ? store->ProductData() : nullptr;
    if (!lines || lines->empty()) return;
    ProductData& first = lines->front();
    if (first.upgradeLevel != 0) return;
    first.upgradeLevel = 1;
    const PeopleData* people = store->PeopleData();
    // Without a staff record the count is 0 and the staff factor becomes 1. With a start of 10, an
    // upgrade buff of 1.2, a staff buff of 1.1 and 2 people, the capacity is 10 × 1.2 × 1.21 =
    // 14.52.
    const int32_t staff = people ? people->Product_1_People : 0;
    // In single precision, as the production page expects to read it.
    const float capacity = first.capacityStart * std::pow(first.upgradeBuff, 1.0f) *
                           static_cast<float>(std::pow(first.productPeopleBuff, static_cast<float>(staff)));
    first.capacity = capacity;
    store->SaveProductData();
    // This also comes back to UpdateProgress through the listener added in Initialize.
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
}

void GuideManager::IncrementManualProduction() {
    if (!isInitialized || !guideData) return;
    guideData->manualProductionCount += 1;
    SaveGuide();
    UpdateProgress();
}

// Returns true just once per flag, at the call that sets it, so a caller can show the hint on
// true. False can also mean that the guide is not initialised yet.
bool GuideManager::MarkSpecial(bool GuideTaskSaveData::*flag) {
    if (!isInitialized || !guideData || guideData->*flag) return false;
    guideData->*flag = true;
    SaveGuide();
    EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
    return true;
}

bool GuideManager::CheckAndMarkSpecialTask100() { return MarkSpecial(&GuideTaskSaveData::specialTask100Shown); }
bool GuideManager::CheckAndMarkSpecialTask101() { return MarkSpecial(&GuideTaskSaveData::specialTask101Shown); }

void GuideManager::ResetUnlockTipStatus() {
    if (!isInitialized || !guideData) return;
    guideData->unlockTipEnabled = true;
    guideData->shownUnlockTips.clear();
    SaveGuide();
    EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
}

// Goes back to step 1 and makes both hints available again. The unlock tips are kept;
// ResetUnlockTipStatus handles those.
void GuideManager::ResetGuide() {
    if (!isInitialized || !guideData) return;
    guideData->isGuideCompleted = false;
    guideData->maxMoneyAchieved = 0;
    guideData->currentTaskId = 1;
    guideData->manualProductionCount = 0;
    guideData->specialTask100Shown = false;
    guideData->specialTask101Shown = false;
    SaveGuide();
    EventCenter::Instance()->EventTrigger(E_EventType::E_GuideTaskData_Updated);
}

int32_t GuideManager::GetCurrentTaskId() const { return guideData ? guideData->currentTaskId : 1; }

bool GuideManager::IsGuideCompleted() const { return guideData && guideData->isGuideCompleted; }
