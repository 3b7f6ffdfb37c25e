/*
 * Decides which systems are open from a table of keys and rules that SingletonAwake fills. A
 * question goes first to the list of permanent keys in the save, then to the key's rule, which
 * reads the guide step or a production line's level at that moment. Resource and guide events
 * drive CheckAllSystemUnlocks, which copies reached feature keys into the save and tells listeners
 * to ask again. The table must be filled before questions arrive, because a key without a row
 * counts as open.
 */
#include "game/company/SystemUnlockManager.h"

#include <algorithm>

#include "game/company/GuideManager.h"
#include "game/company/SellLogic.h"
#include "game/company/CompanyStore.h"
#include "game/framework/EventCenter.h"
#include "game/framework/PlayerNotice.h"

namespace {

// The three numbers come in the order step, line, level, and each rule type reads only its own.
// GuideRow and LevelRow exist so that table entries cannot mix them up.
SystemUnlockInfo Row(const char* name, const char* title, const char* text, UnlockType type, int32_t step = 0,
                     int32_t line = 0, int32_t level = 0) {
    SystemUnlockInfo info;
    info.systemName = name;
    info.unlockTitle = title;
    info.unlockDescription = text;
    info.unlockType = type;
    info.isDefaultUnlocked = type == UnlockType::DefaultUnlocked;
    info.requiredTaskId = step;
    info.productLineIndex = line;
    info.requiredLevel = level;
    return info;
}
SystemUnlockInfo GuideRow(const char* name, const char* title, const char* text, int32_t step) {
    return Row(name, title, text, UnlockType::GuideTask, step);
}
SystemUnlockInfo DefaultRow(const char* name, const char* title, const char* text) {
    return Row(name, title, text, UnlockType::DefaultUnlocked);
}
SystemUnlockInfo LevelRow(const char* name, const char* title, const char* text, int32_t line, int32_t level) {
    return Row(name, title, text, UnlockType::ProductionLevel, 0, line, level);
}

}  // namespace

void SystemUnlockManager::SingletonAwake() {
    // The sales logic asks before every sale and trip.
    SellLogic::SetSellSystemUnlockedQuery([] {
        SystemUnlockManager* self = SystemUnlockManager::Instance();
        return self && self->IsSellSystemUnlocked();
    });
    // The descriptions are display text and are never evaluated; the trailing numbers are the
    // rule. A changed requirement therefore has to be edited in both. Line numbers count from 0:
    // SalesPromotion's 2, 30 means the third production line at level 30.
    systemUnlockConfigs = {
        {"Sell_Middle", GuideRow("销售系统", "销售系统未解锁", "T恤产线达到10级后解锁销售系统", 4)},
        {"Main_Middle", DefaultRow("主页系统", "主页系统", "主页系统默认开放")},
        {"Product_Middle", DefaultRow("生产系统", "生产系统", "生产系统默认开放")},
        {"People_Middle", GuideRow("人员系统", "人员系统未解锁", "工装产线达到5级后解锁", 5)},
        {"Fashion_Middle", GuideRow("设计系统", "设计系统未解锁", "工装产线达到15级后解锁时装设计", 6)},
        {"Battle", GuideRow("商战系统", "商战系统未解锁", "解锁礼服生产线后解锁商战系统", 7)},
        {"Research", GuideRow("研究中心", "研究中心未解锁", "礼服产线达到15级后解锁研究中心", 8)},
        {"SalesPromotion", LevelRow("促销功能", "促销功能未解锁", "礼服产线达到30级", 2, 30)},
        {"WelfareAndFire", LevelRow("福利与解雇功能", "福利与解雇功能未解锁", "毛衫产线达到10级后解锁", 4, 10)},
        {"CompanyExpansion", LevelRow("公司扩展功能", "公司扩展功能未解锁", "睡衣产线达到1级后解锁", 3, 1)},
        {"CompanyPolicy", LevelRow("公司制度功能", "公司制度功能未解锁", "睡衣产线达到15级后解锁", 3, 15)},
    };
}

void SystemUnlockManager::Start() {
    EventCenter* events = EventCenter::Instance();
    // Levels have no event of their own here; a newly reached level is noticed at the next
    // resource or guide update.
    events->AddEventListener(E_EventType::E_BaseResource_Updated, this, &SystemUnlockManager::CheckAllSystemUnlocks);
    events->AddEventListener(E_EventType::E_GuideTaskData_Updated, this, &SystemUnlockManager::CheckAllSystemUnlocks);
    listening_ = true;
}

void SystemUnlockManager::OnDestroy() {
    // Start may never have run, in which case there is nothing to remove.
    if (!listening_) return;
    listening_ = false;
    EventCenter* events = EventCenter::Instance();
    events->RemoveEventListener(E_EventType::E_BaseResource_Updated, this, &SystemUnlockManager::CheckAllSystemUnlocks);
    events->RemoveEventListener(E_EventType::E_GuideTaskData_Updated, this,
                                &SystemUnlockManager::CheckAllSystemUnlocks);
}

// The pointer leads into the table itself, so it is valid only as long as the table is not
// refilled.
const SystemUnlockInfo* SystemUnlockManager::GetSystemUnlockInfo(const std::string& systemKey) const {
    for (const auto& [key, info] : systemUnlockConfigs)
        if (key == systemKey) return &info;
    return nullptr;
}

bool SystemUnlockManager::IsPermanent(const std::string& systemKey) {
    SaveLoadDatas* store = CompanyStore();
    GameSaveData* save = store ? store->gameSaveData() : nullptr;
    // Without a save nothing counts as permanent, and the rule alone decides.
    if (!save) return false;
    const auto& keys = save->SystemUnlockSave.PermanentlyUnlockedSystemKeys;
    return std::find(keys.begin(), keys.end(), systemKey) != keys.end();
}

bool SystemUnlockManager::RulePasses(const SystemUnlockInfo& info) {
    SaveLoadDatas* store = CompanyStore();
    switch (info.unlockType) {
        case UnlockType::DefaultUnlocked: return true;
        case UnlockType::GuideTask: {
            const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
            // Later steps pass too: a rule of step 4 stays open at step 7. A missing guide record
            // keeps the system locked.
            return guide && guide->currentTaskId >= info.requiredTaskId;
        }
        case UnlockType::ProductionLevel: {
            const std::vector<ProductData>* lines = store ? store->ProductData() : nullptr;
            // The negative test must come before the cast, which would turn -1 into a huge index.
            // A line the player does not have yet means locked: index 4 needs at least five lines.
            if (!lines || info.productLineIndex < 0 || static_cast<size_t>(info.productLineIndex) >= lines->size())
                return false;
            return (*lines)[static_cast<size_t>(info.productLineIndex)].upgradeLevel >= info.requiredLevel;
        }
    }
    // Reached only when unlockType holds a value outside the enum; such a row stays locked.
    return false;
}

bool SystemUnlockManager::IsSystemUnlocked(const std::string& systemKey) {
    // Asked before the rule, so a feature stays open even when its line's level has dropped below
    // the requirement.
    if (IsPermanent(systemKey)) return true;
    const SystemUnlockInfo* info = GetSystemUnlockInfo(systemKey);
    // An unknown key is open, so a misspelt key unlocks its system instead of blocking it.
    if (!info) return true;
    return RulePasses(*info);
}

// A feature becomes permanent only if a check runs while its rule passes; IsSystemUnlocked never
// writes to the save.
void SystemUnlockManager::CheckAllSystemUnlocks() {
    SaveLoadDatas* store = CompanyStore();
    GameSaveData* save = store ? store->gameSaveData() : nullptr;
    bool added = false;
    if (save) {
        auto& keys = save->SystemUnlockSave.PermanentlyUnlockedSystemKeys;
        for (const std::string& key : permanentUnlockableSystems) {
            // Keeps the saved list free of duplicates however often the events fire.
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            const SystemUnlockInfo* info = GetSystemUnlockInfo(key);
            if (!info || info->unlockType == UnlockType::DefaultUnlocked) continue;
            if (!RulePasses(*info)) continue;
            keys.push_back(key);
            added = true;
        }
    }
    // Saving only on a new key matters because this runs on each resource update. The store needs
    // no test: added can be true only if the save was found through it.
    if (added) store->SaveAllData();
    // Raised even when nothing was added, since guide-based keys may have opened without leaving a
    // trace in the saved list.
    EventCenter::Instance()->EventTrigger(E_EventType::E_SystemUnlock_Updated);
}

void SystemUnlockManager::ShowSystemUnlockTips(const std::string& systemKey) {
    if (const SystemUnlockInfo* info = GetSystemUnlockInfo(systemKey))
        PlayerNotice::Show(info->unlockTitle, info->unlockDescription);
    else
        PlayerNotice::Show("系统未找到", "未找到该系统的解锁信息");
}

bool SystemUnlockManager::IsGuideCompleted() {
    SaveLoadDatas* store = CompanyStore();
    const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    return guide && guide->isGuideCompleted;
}

// Without a guide record the answer is step 1, which is below the step of each guide row in the
// table.
int32_t SystemUnlockManager::GetCurrentTaskId() {
    SaveLoadDatas* store = CompanyStore();
    const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    return guide ? guide->currentTaskId : 1;
}

void SystemUnlockManager::DevResetGuide() {
    if (GuideManager* guide = GuideManager::Instance()) guide->ResetGuide();
}

void SystemUnlockManager::DebugPrintSystemStates() {
    for (const auto& entry : systemUnlockConfigs) (void)IsSystemUnlocked(entry.first);
}
