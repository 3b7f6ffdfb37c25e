#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class TemplateAsset;
class TextGraphic;
class Transform;
}  // namespace engine
class PeopleLogic;
class ScrollViewAdapter;
class SystemUnlockManager;
class TrainLogic;

// The staff page, the fourth tab: the headcounts, the daily wages of every
// department, idle employees moved into and out of the departments with
// held add and reduce buttons, the training button, and the three entries
// of the HR popup (dismissal and welfare, company areas, policies), each
// shown only once its feature is unlocked. It carries the staff and the
// training logic on its own object for the whole game (the tab bar never
// hides it), so wages are paid and courses run off screen too. It also
// presents the guide's one-time introduction of the page.
class People_Middle : public BasePanel {
public:
    enum class TrainBtnState { Ready = 0, Training = 1, Complete = 2 };

    void ShowMe() override;
    void HideMe() override;
    // Called by the tab bar once it has moved the page on screen.
    void OnPanelReallyShown();
    void UpdateUI();

    ::PeopleLogic* peopleLogicComponent() const { return peopleLogic.Get(); }
    ::TrainLogic* trainLogicComponent() const { return trainLogic.Get(); }
    TrainBtnState CurrentTrainBtnState() const { return currentTrainBtnState; }
    engine::GameObject* GuideBox() const;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitializeLogics();
    void InitializeComponents();
    void InitializeUI();
    void SetupLongPressButton(const std::string& name, std::function<void()> action);
    void SetupJobButtons();
    void AddListeners();
    void RemoveListeners();

    void SetText(const std::string& key, const std::string& value);
    void SetInteractable(const std::string& key, bool interactable);
    void SetButtonShown(const std::string& key, bool shown);
    void UpdateProductMgrPanels();
    void UpdateJobUnlockStatus();
    void CheckAndSyncTrainingState();
    TrainBtnState DerivedTrainState();
    void UpdateTrainBtnState(TrainBtnState state);
    void OnTrainBtnClick();
    void OnTrainingStarted();
    void OnTrainingProgress();
    void OnTrainingCompleted();
    void AddStaff(const std::string& kind, int index);
    void ReduceStaff(const std::string& kind, int index);

    void CheckAndShowPeopleSpecialTask();
    void ShowPeopleSpecialTask();
    engine::Routine EnsureLayoutIsCorrect();

    std::array<engine::Ref<engine::GameObject>, 6> productMgrs;
    engine::Ref<engine::GameObject> ProductManager;
    engine::Ref<engine::Button> trainBtn;
    engine::Ref<engine::Slider> trainSlider;
    engine::Ref<engine::TextGraphic> trainBtnText;
    engine::Ref<ScrollViewAdapter> scrollViewAdapter;
    engine::Ref<engine::TextGraphic> DesignTipTmp;
    engine::Ref<::PeopleLogic> peopleLogic;
    engine::Ref<::TrainLogic> trainLogic;
    std::map<std::string, engine::Ref<engine::TextGraphic>> textComponents;
    std::map<std::string, engine::Ref<engine::Button>> buttons;
    std::map<TrainBtnState, std::string> trainBtnStateText{
        {TrainBtnState::Ready, "员工培训"}, {TrainBtnState::Training, "加速培训"}, {TrainBtnState::Complete, "培训完成"}};
    TrainBtnState currentTrainBtnState = TrainBtnState::Ready;
    engine::Ref<engine::TextGraphic> WelfareNumTmp, PeopleLimitTmp, NowPolicyTmp, TrainProgressTime, TotalWageTmp;
    engine::Ref<engine::GameObject> peopleBuySell;
    std::string guideTaskPrefabName;
    std::shared_ptr<engine::TemplateAsset> guideTaskPrefab;
    engine::Ref<engine::Transform> guideObject;
    std::array<engine::Ref<engine::GameObject>, 3> jobUnlock, jobLock;
    std::array<engine::Ref<engine::TextGraphic>, 3> jobLockTmp;
    bool hasShownSpecialTask = false;

    engine::Ref<SystemUnlockManager> unlocks_;
    bool listening_ = false;
};
