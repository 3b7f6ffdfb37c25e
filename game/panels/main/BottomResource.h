#pragma once
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweener.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class RectTransform;
class TextGraphic;
class Toggle;
}  // namespace engine
class GuideTaskSaveData;

// The bottom tab bar. It loads the five pages of the game once (production
// first, the others 0.2 s and then 0.1 s apart, all on layer Middle), keeps
// them alive, and switches between them by moving them between anchored
// x 0 (on screen) and 2000 (off screen). Locked systems refuse their tab
// with the system's lock notice and the previous tab comes back a frame
// later. Small badges bob above the tabs: materials short, design finished,
// task reward waiting, a newly unlocked system (shown once per save).
class BottomResource : public BasePanel {
public:
    struct AnimatedTipState {
        engine::TweenerPtr Tweener;
        engine::Vec2 OriginalPosition{};
        bool IsPositionRecorded = false;
    };

    static constexpr int TOTAL_PANELS = 5;
    static constexpr float OFF_SCREEN_DISTANCE = 2000;

    void ShowMe() override {}
    void HideMe() override {}

    // The page on screen ("" until the first placement).
    const std::string& CurrentActivePanel() const { return currentActivePanel; }
    int InitializedPanelCount() const { return initializedPanelCount; }
    engine::RectTransform* PageTransform(const std::string& key) const;
    engine::Toggle* Tab(int number) const;
    // Tab toggle name ↔ page key.
    static std::string PageKeyOf(const std::string& toggleName);
    static std::string TabNameOf(const std::string& pageKey);

    engine::GameObject* MaterialsTip() const { return materialsTip.Get(); }
    engine::GameObject* DesignTip() const { return DesignFinishTip.Get(); }
    engine::GameObject* TaskTip() const { return TaskFinishTip.Get(); }
    engine::GameObject* UnlockTip(const std::string& systemKey) const;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void ToggleValueChange(const std::string& toggleName, bool isOn) override;

private:
    engine::Routine LoadPanels();
    engine::Routine RestoreTabNextFrame(std::string tabName);
    template <class T>
    void RequestPage(const std::string& key);
    void PlacePage(const std::string& key, engine::RectTransform* rt);
    void InitialPlacement();
    void MoveOnScreen(const std::string& key);
    void Park(engine::RectTransform* rt, bool parked);
    void CallReallyShown(const std::string& key, engine::GameObject* page);
    void ApplyTabVisual(int index);

    void OnMaterialsStatusChanged(const bool& isShort);
    void UpdateMaterialsTip();
    void UpdateTabLockStates();
    void CheckNewUnlocks();
    void OnDesignFinishShow();
    void OnDesignFinishHide();
    void UpdateTaskTip();
    void HideUnlockTip(const std::string& key);

    void ShowTipWithBob(engine::GameObject* tip);
    void HideTip(engine::GameObject* tip);
    static bool IsListed(const std::string& list, const std::string& key);

    std::map<std::string, engine::Ref<engine::RectTransform>> panelTransforms;
    std::array<engine::Ref<engine::GameObject>, 5> chooseBkImgs;
    std::map<std::string, engine::Ref<engine::GameObject>> toggleBkImages;
    std::array<engine::Ref<engine::TextGraphic>, 5> normalLabels;
    std::array<engine::Ref<engine::TextGraphic>, 5> selectedLabels;
    engine::Ref<engine::GameObject> materialsTip;
    bool currentMaterialShortage = false;
    engine::Ref<engine::GameObject> DesignFinishTip;
    engine::Ref<engine::GameObject> SellUnlockTip, ResearchUnlockTip, BattleUnlockTip, PeopleUnlockTip, DesignUnlockTip;
    engine::Ref<engine::GameObject> TaskFinishTip;
    std::map<const engine::GameObject*, AnimatedTipState> animatedTipStates;
    // In the order new unlocks are examined.
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> systemUnlockTips;
    GuideTaskSaveData* guideTaskData = nullptr;
    std::map<std::string, engine::Ref<engine::Toggle>> systemToggles;
    static const std::map<std::string, std::string> toggleToSystemMap;
    std::set<std::string> activePanels;
    engine::Vec2 screenSize{};
    int initializedPanelCount = 0;
    std::string currentActivePanel;
    bool isInitializing = true;
    bool listening_ = false;
};
