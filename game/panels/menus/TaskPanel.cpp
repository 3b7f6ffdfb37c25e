/*
 * Moves tasks from open to claimable to claimed, pays their rewards and shows them as rows. The
 * static rules read the save store directly and need no open panel; the other methods work on
 * allTasks, a list of pointers into the store that LoadTasks rebuilds. ShowMe binds the widgets,
 * loads and checks the tasks, builds the rows and only then listens for events. After that, events
 * rerun the checks, and a check that changes something saves the tasks and rebuilds the rows.
 */
#include "game/panels/common/ChildSearch.h"
#include "game/panels/menus/TaskPanel.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/TimeManager.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/menus/MenuWidgets.h"
#include "game/panels/menus/TaskItem.h"

namespace {
constexpr int kTimeTask = 1, kEnemyTask = 2;
// The saved getState values. Tasks only move forward through them here, and TaskItem compares
// against the same numbers written out, so the two have to change together.
constexpr int kOpen = 1, kClaimable = 2, kClaimed = 3;
// Comes to 1825: a year of 365 days at 5 seconds of game time each.
constexpr double kGameSecondsPerYear = 365.0 * 5.0;

SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }

// Returns a view into the caller's text without copying, so the result must not outlive that text.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    // std::from_chars does not accept a leading plus, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number has to fill the whole text: " 12 " gives 12, while "12a" is refused. A value too
    // large for an int also fails.
    return ec == std::errc() && end == s.data() + s.size();
}

// Follows the same rules as ParseInt. std::from_chars always reads a point as the decimal mark,
// whatever the locale.
bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Whether an open task's target has been reached.
bool IsReached(const TaskData& task, const BaseResource& res, const std::vector<EnemyData>& enemies) {
    if (task.taskType == kEnemyTask) {
        int enemyId = 0;
        if (!TaskPanel::ParseEnemyTaskNumStatic(task.taskNum, enemyId)) return false;
        for (const auto& e : enemies)
            if (e.id == enemyId) return e.IsDefeated;
        return false;
    }
    if (task.taskType == kTimeTask) {
        // A target of "2" years is 3650 seconds, and the task is reached as soon as timeNum equals
        // that.
        double target = 0;
        return TaskPanel::ParseTimeTaskNumStatic(task.taskNum, target) && res.timeNum >= target;
    }
    return false;
}
}  // namespace

// ---- the task rules ----------------------------------------------------------

bool TaskPanel::ParseTaskYears(const std::string& taskNum, double& years) {
    years = 0;
    return ParseDouble(taskNum, years);
}

bool TaskPanel::ParseTimeTaskNumStatic(const std::string& taskNum, double& targetTimeInSeconds) {
    // Zeroed first, so a failed parse does not leave an old target behind. On success "1.5" gives
    // 1.5 * 1825 = 2737.5.
    targetTimeInSeconds = 0;
    double years = 0;
    if (!ParseTaskYears(taskNum, years)) return false;
    targetTimeInSeconds = years * kGameSecondsPerYear;
    return true;
}

// Reads "chapter-index", where the index counts from 1 through the chapter's enemies in order of
// id. If chapter 2 holds ids 14, 11 and 12, "2-3" gives 14.
bool TaskPanel::ParseEnemyTaskNumStatic(const std::string& taskNum, int& enemyId) {
    enemyId = 0;
    if (taskNum.empty()) return false;
    const auto hyphen = taskNum.find('-');
    // Exactly one hyphen is allowed, so "5" and "1-2-3" are both refused.
    if (hyphen == std::string::npos || taskNum.find('-', hyphen + 1) != std::string::npos) return false;
    int chapter = 0, index = 0;
    if (!ParseInt(std::string_view(taskNum).substr(0, hyphen), chapter) ||
        !ParseInt(std::string_view(taskNum).substr(hyphen + 1), index))
        return false;
    auto* enemies = Store() ? Store()->EnemyData() : nullptr;
    if (!enemies) return false;
    std::vector<const EnemyData*> inChapter;
    for (const auto& e : *enemies)
        if (e.ChapterId == chapter) inChapter.push_back(&e);
    std::stable_sort(inChapter.begin(), inChapter.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // With three enemies in the chapter, 1 to 3 pass; this keeps the index - 1 below within the
    // list.
    if (index < 1 || index > static_cast<int>(inChapter.size())) return false;
    enemyId = inChapter[static_cast<size_t>(index - 1)]->id;
    return true;
}

// Checks both kinds of task on the store itself, so it works without a panel. It saves once at the
// end, and only if a task changed; it raises no event.
void TaskPanel::CheckAllTaskCompletion() {
    auto* store = Store();
    if (!store || !store->TaskData() || !store->BaseResource() || !store->EnemyData()) return;
    bool changed = false;
    for (auto& task : *store->TaskData())
        if (task.getState == kOpen && IsReached(task, *store->BaseResource(), *store->EnemyData())) {
            task.getState = kClaimable;
            changed = true;
        }
    if (changed) store->SaveTaskData();
}

bool TaskPanel::HasClaimableRewards() {
    // This query can change and save data: it first promotes reached tasks, so the answer also
    // covers targets met since the last check.
    CheckAllTaskCompletion();
    auto* tasks = Store() ? Store()->TaskData() : nullptr;
    if (!tasks) return false;
    return std::any_of(tasks->begin(), tasks->end(), [](const TaskData& t) { return t.getState == kClaimable; });
}

// ---- the panel ---------------------------------------------------------------

bool TaskPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    // Only the names are kept here. Awake loads the templates from them, so they have to be set
    // before it runs.
    if (name == "taskItem1Prefab" || name == "taskItem2Prefab") {
        if (!v.IsString()) return false;
        (name == "taskItem1Prefab" ? taskItem1Name : taskItem2Name) = v.AsString();
        return true;
    }
    return BasePanel::SetField(name, v);
}

void TaskPanel::Awake() {
    BasePanel::Awake();
    // The row templates sit in the same archive as the panel, which is open by now.
    auto load = [](const std::string& name, std::shared_ptr<engine::TemplateAsset>& slot) {
        // Without a name the template stays null, and GenerateTaskItems skips the tasks of that
        // kind.
        if (name.empty()) return;
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", name, [&slot](std::shared_ptr<engine::TemplateAsset> t) { slot = std::move(t); }, true);
    };
    load(taskItem1Name, taskItem1Prefab);
    load(taskItem2Name, taskItem2Prefab);
}

// Covers a panel destroyed without HideMe; if the listeners are already gone, this does nothing.
void TaskPanel::OnDestroy() { RemoveListeners(); }

void TaskPanel::ShowMe() {
    timeTmp = engine::Ref<engine::TextGraphic>(menuwidgets::Optional<engine::TextGraphic>(*this, "TimeTmp"));
    taskContent = engine::Ref<engine::GameObject>(gameObject()->FindChild("TaskScroll/Viewport/Content"));
    // If the fixed path does not match, the scroll view is searched for at any depth and its
    // content is taken from there.
    if (!taskContent)
        if (auto* scroll = childsearch::FindDepthFirst(gameObject(), "TaskScroll"))
            taskContent = engine::Ref<engine::GameObject>(scroll->FindChild("Viewport/Content"));
    returnBtn = engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, "ReturnBtn"));
    allRewardGetBtn = engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, "AllRewardGetBtn"));
    // ShowMe can run many times on the same buttons, and a second listener would handle each click
    // twice.
    if (!buttonsAttached_) {
        buttonsAttached_ = true;
        if (auto* b = returnBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &TaskPanel::OnReturnBtnClick));
        if (auto* b = allRewardGetBtn.Get())
            b->onClick.AddListener(engine::Callback<>::Make(this, &TaskPanel::OnAllRewardGetBtnClick));
    }
    // Comes first, because the checks and the rows below walk allTasks.
    LoadTasks();
    UpdateTimeDisplay();
    CheckTimeTaskCompletion();
    CheckEnemyTaskCompletion();
    GenerateTaskItems();
    UpdateAllRewardGetBtnStatus();
    // Triggered before this panel listens, so its own announcement does not rebuild the rows that
    // were just made.
    EventCenter::Instance()->EventTrigger(E_EventType::E_TaskData_Updated);
    AddListeners();
}

void TaskPanel::HideMe() {
    // Listeners go first, so no later event can build rows for a hidden panel.
    RemoveListeners();
    DestroyRows();
}

void TaskPanel::AddListeners() {
    if (listening_) return;
    listening_ = true;
    auto* ec = EventCenter::Instance();
    ec->AddEventListener(E_EventType::E_TaskData_Updated, this, &TaskPanel::OnTaskDataUpdated);
    // UpdateTimeDisplay also checks the time tasks, so a resource update needs no second listener
    // for them.
    ec->AddEventListener(E_EventType::E_BaseResource_Updated, this, &TaskPanel::UpdateTimeDisplay);
    ec->AddEventListener(E_EventType::E_EnemyData_Updated, this, &TaskPanel::CheckEnemyTaskCompletion);
}

void TaskPanel::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    auto* ec = EventCenter::Instance();
    ec->RemoveEventListener(E_EventType::E_TaskData_Updated, this, &TaskPanel::OnTaskDataUpdated);
    ec->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &TaskPanel::UpdateTimeDisplay);
    ec->RemoveEventListener(E_EventType::E_EnemyData_Updated, this, &TaskPanel::CheckEnemyTaskCompletion);
}

void TaskPanel::LoadTasks() {
    allTasks.clear();
    // These are addresses of the store's own entries, so changing a task here changes the save
    // data. The list has to be rebuilt whenever the store's entries may have moved.
    if (auto* tasks = Store() ? Store()->TaskData() : nullptr)
        for (auto& t : *tasks) allTasks.push_back(&t);
}

void TaskPanel::UpdateTimeDisplay() {
    if (timeTmp) {
        auto [years, days] = TimeManager::Instance()->GetFormattedTimeComponents();
        // Zero days are left out: 3 years and 0 days is written with the year alone, 3 years and
        // 12 days with both.
        timeTmp->SetText(days == 0 ? textformat::Fmt("{0}年", years) : textformat::Fmt("{0}年{1}天", years, days));
    }
    CheckTimeTaskCompletion();
}

// Promotes the open tasks of one kind and reports whether any changed. It neither saves nor
// redraws; its callers do that through AfterPanelPass.
bool TaskPanel::CheckKind(int taskType) {
    auto* store = Store();
    if (!store || !store->BaseResource() || !store->EnemyData()) return false;
    bool changed = false;
    for (TaskData* task : allTasks)
        if (task->taskType == taskType && task->getState == kOpen &&
            IsReached(*task, *store->BaseResource(), *store->EnemyData())) {
            task->getState = kClaimable;
            changed = true;
        }
    return changed;
}

void TaskPanel::AfterPanelPass() {
    // The store is not tested here, because this runs only after CheckKind returned true, which
    // requires a store.
    Store()->SaveTaskData();
    GenerateTaskItems();
    UpdateAllRewardGetBtnStatus();
}

void TaskPanel::CheckTimeTaskCompletion() {
    if (CheckKind(kTimeTask)) AfterPanelPass();
}

void TaskPanel::CheckEnemyTaskCompletion() {
    if (CheckKind(kEnemyTask)) AfterPanelPass();
}

void TaskPanel::DestroyRows() {
    for (auto& row : taskItemObjects)
        if (engine::GameObject* go = row.Get()) engine::Destroy(go);
    taskItemObjects.clear();
}

void TaskPanel::GenerateTaskItems() {
    engine::GameObject* content = taskContent.Get();
    if (!content) return;
    DestroyRows();
    // A copy is sorted, so allTasks keeps the store's order.
    std::vector<TaskData*> ordered = allTasks;
    std::stable_sort(ordered.begin(), ordered.end(), [](const TaskData* a, const TaskData* b) {
        const bool ca = a->getState == kClaimed, cb = b->getState == kClaimed;
        // Claimed tasks sink to the bottom and the rest go by id: with 1 claimed, 2 open and 3
        // claimable, the order is 2, 3, 1.
        if (ca != cb) return cb;
        return a->id < b->id;
    });
    for (TaskData* task : ordered) {
        // The nullptr branch makes the whole expression a temporary shared pointer, which the
        // const reference keeps alive for this pass of the loop. A task of any other kind gets no
        // row.
        const auto& prefab = task->taskType == kTimeTask    ? taskItem1Prefab
                             : task->taskType == kEnemyTask ? taskItem2Prefab
                                                            : nullptr;
        if (!prefab) continue;
        engine::GameObject* row = prefab->Instantiate(content);
        if (!row) continue;
        row->SetName("Task" + std::to_string(task->id));
        TaskItem* item = row->GetComponent<TaskItem>();
        // A template without the component gets one, so every row can be initialized the same way.
        if (!item) item = row->AddComponent<TaskItem>();
        item->InitializeTask(task, this);
        taskItemObjects.emplace_back(row);
    }
}

void TaskPanel::UpdateAllRewardGetBtnStatus() {
    // HasClaimableRewards looks at the whole store and may promote tasks, so this step can also
    // save.
    const bool shown = HasClaimableRewards();
    menuwidgets::Show(allRewardGetBtn, shown);
    FitListToButton(shown);
}

void TaskPanel::FitListToButton(bool buttonShown) {
    engine::GameObject* content = taskContent.Get();
    // The list is reached through the content's parents, so it does not matter which search in
    // ShowMe found the content.
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    engine::GameObject* scroll = viewport ? viewport->parent() : nullptr;
    auto* list = scroll ? dynamic_cast<engine::RectTransform*>(scroll->transform()) : nullptr;
    engine::Button* button = allRewardGetBtn.Get();
    auto* place = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
    if (!list || !place) return;
    // The list's original bottom edge is recorded before the code below can move it, so it can be
    // restored when the button returns.
    if (listBottomWithButton_ < 0) listBottomWithButton_ = list->offsetMin().y;
    // No empty band where the button was: the rows run down to its place.
    const float bottom = buttonShown ? listBottomWithButton_ : std::min(listBottomWithButton_, place->anchoredPosition().y);
    // With a recorded edge of 160 and the button at 60, the edge is 160 while the button shows and
    // 60 while it is hidden. It is written only when it differs.
    if (list->offsetMin().y != bottom) list->SetOffsetMin({list->offsetMin().x, bottom});
}

void TaskPanel::OnTaskDataUpdated() {
    // The pointers are renewed before the rows, which would otherwise be built from the old list.
    LoadTasks();
    GenerateTaskItems();
}

void TaskPanel::OnTaskRewardClaimed(TaskData* task) {
    // Only a claimable task pays, so a repeated call for the same task ends here.
    if (!task || task->getState != kClaimable) return;
    auto* store = Store();
    if (!store || !store->BaseResource()) return;
    // Claimed first: whatever the events below set off cannot pay it again.
    task->getState = kClaimed;
    // The payment is ActualRewardNum, while the row prints rewardNum, so the two figures can
    // differ.
    const int32_t reward = task->ActualRewardNum();
    store->BaseResource()->diamondNum += reward;
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    store->SaveTaskData();
    TipsPanel::ShowTips("任务奖励", textformat::Fmt("恭喜完成任务！\n获得 {0} 钻石", reward));
    LoadTasks();
    GenerateTaskItems();
    UpdateAllRewardGetBtnStatus();
    // Announced last, when the state, rows and button are up to date. This panel listens too, so
    // its own rows are built once more.
    EventCenter::Instance()->EventTrigger(E_EventType::E_TaskData_Updated);
}

void TaskPanel::OnAllRewardGetBtnClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    auto* store = Store();
    if (!store || !store->BaseResource()) return;
    std::vector<TaskData*> claimable;
    for (TaskData* t : allTasks)
        if (t->getState == kClaimable) claimable.push_back(t);
    // With nothing to claim there is no save, no message and no event.
    if (claimable.empty()) return;
    // Rewards are added up so that one message and one resource event cover them all: 10, 20 and
    // 30 are paid as 60.
    int64_t total = 0;
    for (TaskData* t : claimable) {
        t->getState = kClaimed;
        total += t->ActualRewardNum();
    }
    store->BaseResource()->diamondNum += static_cast<int32_t>(total);
    // Both the diamonds and the claimed states are saved before listeners are told.
    store->SaveBaseResource();
    store->SaveTaskData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    TipsPanel::ShowTips("一键领取所有奖励", textformat::Fmt("领取所有奖励，获得 {0} 钻石", total));
    GenerateTaskItems();
    UpdateAllRewardGetBtnStatus();
    EventCenter::Instance()->EventTrigger(E_EventType::E_TaskData_Updated);
}

void TaskPanel::OnReturnBtnClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    UIMgr::Instance()->HidePanel<TaskPanel>();
}
