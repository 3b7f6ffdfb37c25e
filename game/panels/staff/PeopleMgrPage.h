#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class RectTransform;
class Button;
class GameObject;
class Image;
class Slider;
class TemplateAsset;
class TextGraphic;
class Toggle;
class Transform;
}  // namespace engine
class CompanyPeopleLimit;
class HrPolicyLogic;
class PolicyData;

// The HR popup, opened from the staff page on one of three tabs: tab 0
// dismisses idle employees and sets the welfare plan and the cohesion
// limit, tab 1 buys company areas that raise the headcount limits, tab 2
// publishes and upgrades the HR policies. Every rule is the HR logic's: the
// popup carries its own HrPolicyLogic for dismissals and area purchases,
// and the switching cooldown (its timer, its saving and restoring) belongs
// to the logic alone; the popup only shows it.
//
// One tap, one action, one click sound: the buttons dispatched by name
// (ClickBtn) have no listener of their own, the area tiles and policy cards
// made at run time play their own click, and nothing sounds without a tap.
class PeopleMgrPage : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override {}
    void SetActiveTab(int index);
    void ShowPage(int index);

    // ---- tab 0 ----
    void UpdateHrUI();
    void InitializeWelfareUI();
    void UpdateWelfareUI(const std::array<float, 4>& values);
    void UpdateWelfarePlanState(const std::array<float, 2>& values);
    void OnWelfareSliderValueChanged(float value);
    // The price of one dismissal, as shown, checked and charged.
    double DismissPrice();

    // ---- tab 1 ----
    void OnCompanyTypeSelected(int index);
    void OnCompanyAreaSelected(CompanyPeopleLimit* area);
    void UpdateCompanyAreaSelection();
    void UpdateCompanyTypeButtons();
    void UpdatePeopleLimitUI();
    int CurrentCompanyTypeIndex() const { return currentCompanyTypeIndex; }
    size_t TileCount() const;

    // ---- tab 2 ----
    void OnPolicyCardSelected(PolicyData* policy);
    void UpdatePolicyUI();
    void UpdatePolicyCardSelection();
    void UpdatePolicyLevelUI();
    void UpdateCountdownDisplay();
    PolicyData* SelectedPolicy() const { return selectedPolicy; }

    ::HrPolicyLogic* hrPolicyLogicComponent() const { return hrPolicyLogic.Get(); }
    // Snaps a welfare value to whole steps of 0.05 (ties to even).
    static float SnapWelfare(float value);

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ClickBtn(const std::string& btnName) override;
    void ToggleValueChange(const std::string& toggleName, bool value) override;

private:
    void InitializeCompanyAreas();
    void SetupCompanyArea(engine::GameObject* tile, CompanyPeopleLimit* area);
    void InitializePolicyCards();
    void SetupWelfareListeners();
    void AddListeners();
    void RemoveListeners();
    void OnPolicyDataUpdated();
    void OnWelfareLevelUpdated(const std::array<float, 4>&) { UpdatePolicyLevelUI(); }
    void OnChangeWelfareBtnClicked();
    void ShowCohesionLimitUpgradePanel();
    void TryDismiss();
    void PublishPolicy();
    void ShowPolicyUpgradePanel();
    void UpdateBuyButton();
    void UpdateCurrentPolicyImage(int id);
    bool CheckAreaUnlockState(int areaProductLine);
    bool IsPolicyActive() const;
    // Shows or hides the welfare slider; without it the card closes up
    // around the rows above and below it instead of keeping its room empty.
    void ShowWelfareSlider(bool shown);

    std::array<engine::Ref<engine::Toggle>, 3> tabToggles;
    std::array<engine::Ref<engine::GameObject>, 3> pages;
    engine::Ref<engine::TextGraphic> dismissDescribe, dismissTips, dismissBtnText;
    engine::Ref<engine::Button> dismissBtn;
    engine::Ref<engine::Slider> welfareSlider;
    engine::Ref<engine::TextGraphic> welfareNumText, cohesionSpeedText, cohesionNumText;
    engine::Ref<engine::Button> changeWelfareBtn;
    engine::Ref<engine::TextGraphic> welfareBtnTmpText, welfarePlaneTips, cohesionSpeedDescribe;
    engine::Ref<engine::GameObject> welfareSliderObj;
    struct RestPlace {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 position, size;
    };
    std::vector<RestPlace> welfareCardRest_;  // the card and its rows as the template lays them out
    engine::Ref<engine::TextGraphic> totalPeopleLimitDescribe, companyDescribe;
    std::array<engine::Ref<engine::TextGraphic>, 4> departmentDescribe;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::TextGraphic> buyBtnText;
    std::array<engine::Ref<engine::GameObject>, 3> companyObjects;
    std::string companyAreaPrefabName, policyCardPrefabName;
    std::shared_ptr<engine::TemplateAsset> companyAreaPrefab, policyCardPrefab;
    std::array<engine::Ref<engine::Transform>, 3> companyContentTransforms;
    engine::Ref<engine::Transform> policyContent;
    engine::Ref<engine::TextGraphic> policyTipsText, currentPolicyTitle, currentPolicyDescribe, currentPolicyLastTime;
    engine::Ref<engine::Button> publishBtn, returnBtn, upgradeBtn, limitBtn;
    engine::Ref<engine::TextGraphic> publishStateTmp, upgradeTmp, lvTmp;
    engine::Ref<engine::Image> currentPolicyImage;
    std::vector<std::string> policySprites;
    engine::Ref<engine::GameObject> mostLevelTmp;
    std::array<engine::Ref<engine::Button>, 3> companyTypeButtons;
    std::array<engine::Ref<engine::GameObject>, 3> unlockAreas;
    std::array<engine::Ref<engine::TextGraphic>, 3> unlockTmpTexts;
    std::array<engine::Ref<engine::GameObject>, 3> selectedCompanyImgs;
    engine::Ref<engine::GameObject> GoldImg, DiamondImg, BuildCardImg, BuildCard;
    engine::Ref<engine::TextGraphic> TotalBuildCardNum;

    std::vector<engine::Ref<engine::GameObject>> policyCards;
    PolicyData* selectedPolicy = nullptr;
    engine::Ref<::HrPolicyLogic> hrPolicyLogic;
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> companyAreas;
    int currentCompanyTypeIndex = 0;
    int64_t shownCountdownSecond_ = -1;
    bool listening_ = false;
};
