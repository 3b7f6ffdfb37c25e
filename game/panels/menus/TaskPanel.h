#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TemplateAsset;
class TextGraphic;
}  // namespace engine
class TaskData;

// The task list: long-term goals (reach a game age, defeat a rival) with a
// diamond reward, claimed one by one or all at once. The task rules — when a
// task becomes claimable, how its target is written — are static, so the
// rest of the game asks them without opening the panel.
//
// A task moves only forward (open → claimable → claimed), and it is marked
// claimed before anything is paid or announced, so no listener of the
// payment's events can have its reward paid a second time.
class TaskPanel : public BasePanel {
public:
    // ---- the task rules ----
    // Turns every open task whose target is reached claimable; saves when
    // any changed. Nothing without the data store's lists.
    static void CheckAllTaskCompletion();
    // After the completion pass: whether some reward waits.
    static bool HasClaimableRewards();
    // Years as a decimal number → game seconds (a year is 365 days of 5 s).
    static bool ParseTimeTaskNumStatic(const std::string& taskNum, double& targetTimeInSeconds);
    // The years of a time target as written (a decimal number).
    static bool ParseTaskYears(const std::string& taskNum, double& years);
    // "chapter-index" → the id of the index-th rival (by id) of that chapter.
    static bool ParseEnemyTaskNumStatic(const std::string& taskNum, int& enemyId);

    bool ParseTimeTaskNum(const std::string& taskNum, double& targetTimeInSeconds) const {
        return ParseTimeTaskNumStatic(taskNum, targetTimeInSeconds);
    }
    bool ParseEnemyTaskNum(const std::string& taskNum, int& enemyId) const {
        return ParseEnemyTaskNumStatic(taskNum, enemyId);
    }

    void ShowMe() override;
    void HideMe() override;

    void OnTaskRewardClaimed(TaskData* task);
    void OnAllRewardGetBtnClick();
    void OnReturnBtnClick();
    void GenerateTaskItems();
    void UpdateAllRewardGetBtnStatus();
    void UpdateTimeDisplay();
    void CheckTimeTaskCompletion();
    void CheckEnemyTaskCompletion();
    void OnTaskDataUpdated();

    const std::vector<engine::Ref<engine::GameObject>>& TaskItemObjects() const { return taskItemObjects; }

    // "taskItem1Prefab", "taskItem2Prefab": names of the row templates in
    // the "ui" archive (time and enemy tasks).
    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadTasks();
    void AddListeners();
    void RemoveListeners();
    void DestroyRows();
    // The panel-side pass over one kind; true when a task changed.
    bool CheckKind(int taskType);
    void AfterPanelPass();

    engine::Ref<engine::TextGraphic> timeTmp;
    engine::Ref<engine::GameObject> taskContent;
    engine::Ref<engine::Button> returnBtn, allRewardGetBtn;
    std::string taskItem1Name = "TaskItem1", taskItem2Name = "TaskItem2";
    std::shared_ptr<engine::TemplateAsset> taskItem1Prefab, taskItem2Prefab;
    std::vector<TaskData*> allTasks;
    std::vector<engine::Ref<engine::GameObject>> taskItemObjects;
    bool buttonsAttached_ = false;
    bool listening_ = false;
    // The list's bottom edge with the claim-all button under it (as the
    // template places it); without the button it reaches the button's place.
    float listBottomWithButton_ = -1;
    void FitListToButton(bool buttonShown);
};
