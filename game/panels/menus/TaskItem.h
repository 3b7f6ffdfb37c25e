#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class TaskData;
class TaskPanel;

// One row of the task list: the target (a game time or a rival), the base
// reward, and the claim button, the open mark or the claimed mark.
class TaskItem : public engine::Behaviour {
public:
    void InitializeTask(TaskData* data, TaskPanel* panel);
    TaskData* GetTaskData() const { return taskData; }

    // The target of a time task as the row writes it: "{0}年{1}天", "{0}年"
    // without days, the text itself when it does not parse.
    static std::string TimeTargetText(const std::string& taskNum);

private:
    void OnGetRewardClick();

    engine::Ref<engine::TextGraphic> timeTmp, enemyTmp, rewardTmp;
    engine::Ref<engine::Button> getRewadButton, unGetRewadButton;
    engine::Ref<engine::GameObject> alreadyGetImg;
    TaskData* taskData = nullptr;
    engine::Ref<TaskPanel> taskPanel;
    bool listening_ = false;
};
