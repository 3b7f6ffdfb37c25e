#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweener.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine
class AdData;
class BaseResource;
class EnemyData;
class PeopleData;
class ResearchData;

// The home page (third tab): the hub from which research, the ad shop, the
// battle chapters, settings, tasks, the rebuild and the leaderboard open. It
// shows research draws and ad cards owned, the battle progress as
// chapter-position, the rebuild lock or the rebuild cards, and two bobbing
// hints (research affordable, task reward waiting). It is set up once, when
// the tab bar's load delivers it, and kept current by events.
//
// Developer shortcuts (twelve keys and three buttons that change resources
// and progress directly) work only when the settings file turns on
// "developer.cheats"; otherwise the keys do nothing and the buttons are
// hidden.
class Main_Middle : public BasePanel {
public:
    static constexpr const char* kCheatSetting = "developer.cheats";

    int cheatGoldNum = 5000;
    int cheatDiamondNum = 200;
    int cheatResearchPoint = 100;
    int cheatCohesionNum = 10;

    void ShowMe() override;
    void HideMe() override;

    // "进度：" + chapter-position of the furthest rival to beat.
    static std::string BattleProgressText(const std::vector<::EnemyData>* enemies);
    static bool CheatsEnabled();
    bool IsRebuildOpen(std::string* enemyName = nullptr) const;

    // The developer shortcuts, one per key (and button).
    void OnCheatGoldClick();
    void OnCheatDiamondClick();
    void OnCheatResearchPointClick();
    void OnClearGold();
    void OnCheatGoldDoubleClick();
    void OnCheatCohesionClick();
    void OnCheatStockCardClick();
    void OnCheatBuildCardClick();
    void OnCheatRebuildCardClick();
    void OnCheatAdCardClick();
    void OnCheatToggleAllEnemiesClick();
    void OnCheatToggleAllResearchBuffsClick();

    engine::GameObject* ResearchTip() const { return researchTip.Get(); }
    engine::GameObject* TaskTip() const { return taskTipImg.Get(); }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void OnDestroy() override;

private:
    ::BaseResource* BaseResource() const;
    ::ResearchData* ResearchData() const;
    ::PeopleData* PeopleData() const;
    std::vector<::EnemyData>* EnemyDatas() const;

    void FindControls();
    void SetupCheatButtons();
    engine::Routine CheatKeys();
    void PollCheatKeys();
    void AddListeners();
    void RemoveListeners();

    void UpdateLockStates();
    void UpdateCardCounts();
    void UpdateBattleProgress();
    void UpdateRebuildDisplay();
    void UpdateResearchTip();
    void UpdateTaskTip();
    void OnBaseResourceTasks();
    void OnEnemyDataTasks();

    void OnResearchBtn();
    void OnShopBtn();
    void OnBattleBtn();
    void OnSettingBtn();
    void OnMissonBtn();
    void OnRebuildBtn();
    void OnLeaderboardBtn();

    struct Hint {
        engine::Ref<engine::GameObject> tip;
        engine::TweenerPtr tweener;
        engine::Vec2 rest{};
        bool recorded = false;
    };
    static void RecordHint(Hint& h);
    static void ShowHint(Hint& h);
    static void HideHint(Hint& h);
    static void StopBob(Hint& h);

    engine::Ref<engine::Button> researchBtn, shopBtn, battleBtn, settingBtn, missonBtn, rebuildBtn, leaderboardBtn;
    engine::Ref<engine::GameObject> researchLock, researchUnlock, battleLock, battleUnlock, rebuildLock, rebuildUnlock;
    engine::Ref<engine::TextGraphic> RebuildProgressTmp;
    engine::Ref<engine::TextGraphic> researchCardNumTmp, adCardNumTmp, battleProgressTmp, rebuildLockTmp;
    engine::Ref<engine::GameObject> researchTip;
    engine::Ref<engine::GameObject> taskTipImg;
    Hint researchHint, taskHint;

    bool setUp_ = false;
    bool listening_ = false;
    engine::RoutineHandle cheatRoutine_;
};
