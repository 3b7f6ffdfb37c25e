/*
 * Fills one row of the task list from a TaskData and passes a click on the claim button to the
 * TaskPanel, which does the paying. TaskPanel calls InitializeTask right after creating the row.
 * The row keeps a plain pointer to the task, not a copy, so the click handler sees its current
 * state.
 */
#include "game/panels/common/ChildSearch.h"
#include "game/panels/menus/TaskItem.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/runtime/TaskData.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/menus/MenuWidgets.h"
#include "game/panels/menus/TaskPanel.h"

namespace {
constexpr int kTimeTask = 1, kEnemyTask = 2;

template <class T>
engine::Ref<T> Child(engine::GameObject* row, const char* name) {
    engine::GameObject* go = row->FindChild(name);
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}
}  // namespace

// Turns years into whole days at 365 a year and splits them again. "1.5" gives 547.5, rounded to
// the even 548, so 1 year and 183 days; "2" gives 730 and shows no days.
std::string TaskItem::TimeTargetText(const std::string& taskNum) {
    double years = 0;
    if (!TaskPanel::ParseTaskYears(taskNum, years)) return taskNum;
    const float rounded = textformat::RoundHalfEven(static_cast<float>(years * 365.0));
    // The parser accepts words such as "inf", and converting a value that is not finite to an
    // integer is undefined, so the raw text is shown instead.
    if (!std::isfinite(rounded)) return taskNum;
    const auto days = static_cast<int64_t>(rounded);
    if (days % 365 != 0) return textformat::Fmt("{0}年{1}天", days / 365, days % 365);
    return textformat::Fmt("{0}年", days / 365);
}

void TaskItem::InitializeTask(TaskData* data, TaskPanel* panel) {
    taskData = data;
    taskPanel = engine::Ref<TaskPanel>(panel);
    engine::GameObject* row = gameObject();
    timeTmp = Child<engine::TextGraphic>(row, "TimeTmp");
    enemyTmp = Child<engine::TextGraphic>(row, "EnemyTmp");
    rewardTmp = Child<engine::TextGraphic>(row, "RewardTmp");
    getRewadButton = engine::Ref<engine::Button>(
        [&]() -> engine::Button* {
            auto* go = childsearch::FindDepthFirst(row, "GetRewadButton");
            return go ? go->GetComponent<engine::Button>() : nullptr;
        }());
    if (auto* go = childsearch::FindDepthFirst(row, "UnGetRewadButton"))
        unGetRewadButton = engine::Ref<engine::Button>(go->GetComponent<engine::Button>());
    alreadyGetImg = engine::Ref<engine::GameObject>(childsearch::FindDepthFirst(row, "AlreadyGetImg"));
    // Initializing the row again must not add a second listener, or one click would be handled
    // twice.
    if (!listening_) {
        listening_ = true;
        if (engine::Button* b = getRewadButton.Get())
            b->onClick.AddListener(engine::Callback<>::Make(this, &TaskItem::OnGetRewardClick));
    }
    // Without a task the widgets are bound but not filled, and OnGetRewardClick ignores clicks.
    if (!data) return;

    if (data->taskType == kTimeTask) {
        menuwidgets::SetText(timeTmp, TimeTargetText(data->taskNum));
        menuwidgets::Show(enemyTmp, false);
    } else if (data->taskType == kEnemyTask) {
        menuwidgets::SetText(enemyTmp, data->taskNum);
        menuwidgets::Show(timeTmp, false);
    }
    menuwidgets::SetText(rewardTmp, "奖励：" + std::to_string(data->rewardNum));

    auto show = [&](bool open, bool claimable, bool claimed) {
        menuwidgets::Show(unGetRewadButton, open);
        menuwidgets::Show(getRewadButton, claimable);
        menuwidgets::Show(alreadyGetImg, claimed);
    };
    // 1 is open, 2 claimable and 3 claimed, and each shows exactly one mark. Any other state
    // leaves the template's visibility untouched.
    switch (data->getState) {
        case 1: show(true, false, false); break;
        case 2: show(false, true, false); break;
        case 3: show(false, false, true); break;
        default: break;
    }
}

void TaskItem::OnGetRewardClick() {
    TaskPanel* panel = taskPanel.Get();
    // The state is tested again at the click: once claimed it is 3, so a second click neither
    // plays the sound nor reaches the panel.
    if (!taskData || !panel || taskData->getState != 2) return;
    GameAudioMgr::Instance()->PlayNormalClick();
    panel->OnTaskRewardClaimed(taskData);
}
