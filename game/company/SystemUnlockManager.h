#pragma once
// Which of the game's systems the player may use: the five tab pages, the
// battle mode, research and four features of the sales and staff pages.
// A key opens by default, at a guide step or when a production line reaches
// a level. The four feature keys, once reached, are written into the save
// and stay open for good, so a rebuild that resets the lines does not lock
// them again; every other key is worked out anew on each question.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/company/SystemUnlockInfo.h"
#include "game/framework/SingletonAutoMono.h"

class SystemUnlockManager : public SingletonAutoMono<SystemUnlockManager> {
public:
    bool IsSystemUnlocked(const std::string& systemKey);
    bool IsSellSystemUnlocked() { return IsSystemUnlocked("Sell_Middle"); }
    bool IsPeopleSystemUnlocked() { return IsSystemUnlocked("People_Middle"); }
    bool IsResearchSystemUnlocked() { return IsSystemUnlocked("Research"); }
    bool IsBattleSystemUnlocked() { return IsSystemUnlocked("Battle"); }
    bool IsSalesPromotionUnlocked() { return IsSystemUnlocked("SalesPromotion"); }
    bool IsWelfareAndFireUnlocked() { return IsSystemUnlocked("WelfareAndFire"); }
    bool IsCompanyExpansionUnlocked() { return IsSystemUnlocked("CompanyExpansion"); }
    bool IsCompanyPolicyUnlocked() { return IsSystemUnlocked("CompanyPolicy"); }

    // The row of a key, or null.
    const SystemUnlockInfo* GetSystemUnlockInfo(const std::string& systemKey) const;
    // The common notice with the row's title and description.
    void ShowSystemUnlockTips(const std::string& systemKey);
    // Makes reached feature keys permanent (saving the whole state at once
    // when one was added) and always raises E_SystemUnlock_Updated.
    void CheckAllSystemUnlocks();

    bool IsGuideCompleted();
    int32_t GetCurrentTaskId();
    void DevResetGuide();
    void DebugPrintSystemStates();

    // The keys in table order.
    const std::vector<std::pair<std::string, SystemUnlockInfo>>& Configs() const { return systemUnlockConfigs; }

protected:
    void SingletonAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The rule of a row alone (no permanent list, no default answer).
    bool RulePasses(const SystemUnlockInfo& info);
    bool IsPermanent(const std::string& systemKey);

    std::vector<std::pair<std::string, SystemUnlockInfo>> systemUnlockConfigs;
    const std::vector<std::string> permanentUnlockableSystems{"SalesPromotion", "WelfareAndFire", "CompanyExpansion",
                                                              "CompanyPolicy"};
    bool listening_ = false;
};
