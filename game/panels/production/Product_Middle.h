#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventPayload.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class TemplateAsset;
class TextGraphic;
class Transform;
}  // namespace engine
class GuideManager;
class GuideTaskConfig;
class Materials;
class PeopleData;
class ProductData;
class ProductLogic;
class ScrollViewAdapter;

// The production page, the first tab: the twelve products in six lines of
// two slots (product index = line × 2 + slot − 3), with stock, capacity,
// staff, money speed, upgrade button and progress; the first locked product
// offered as the next one to unlock; the strip of raw materials with the
// purchase gear; the hand-made production and the guide box of the
// tutorial; and the ad boost of every line. The page carries the production
// logic on its own object for the whole game: it is loaded once by the tab
// bar and never hidden.
class Product_Middle : public BasePanel {
public:
    static constexpr int kLineCount = 6;
    static constexpr int kProductCount = 12;
    static constexpr int kMaterialCount = 6;
    static constexpr int kGearCount = 16;
    static constexpr float ANIMATION_COOLDOWN = 0.1f;
    static constexpr float MANUAL_PRODUCTION_TIME = 2.0f;

    // ---- layout rule ----
    static int ProductIndex(int line, int slot) { return line * 2 + slot - 3; }
    static int LineOf(int productIndex) { return productIndex / 2 + 1; }
    static int SlotOf(int productIndex) { return productIndex % 2 + 1; }

    // ---- purchase gear ----
    // The sixteen batch sizes, gear 1 first.
    static const std::array<double, kGearCount>& GearValues();
    static double GetGearValueByIndex(int gearIndex);
    static int GetGearIndexByValue(double gearValue);
    double currentBuyChoice() const { return GetCurrentBuyChoice(); }
    double GetCurrentBuyChoice() const;

    void ShowMe() override;
    void HideMe() override {}

    // Refreshes the page, at once; asked while the timers' pass runs (lines
    // ending their cycles each ask three times), once when the pass is over.
    void UpdateUI();
    // The times the page was refreshed, for checks.
    uint64_t refreshes() const { return refreshes_; }
    void UpdateMaterialsUI();
    void UpdateMaterialGearDisplay();
    void SetProductionButtonState();
    void HandleAutoProductionUnlock();
    void ForceUpdateAllProductionStates();
    void UpdateAllProductionProgress();
    void PlayFactoryBounceAnimation(int factoryIndex);
    void StopFactoryAnimation(int factoryIndex);
    bool IsFirstFalseUnlock(int productIndex) const;
    bool CheckMaterialShortage(int materialIndex) const;
    bool HasProductLineNeedingMaterial(int materialId) const;

    // The guide box's check, 0.1 s after ShowMe and after a finished box.
    void NotifyGuideTaskManagerToStart();
    void ShowLocalGuide();

    ::ProductLogic* productLogicComponent() const { return productLogic.Get(); }
    engine::GameObject* GuideBox() const;
    bool IsManualProducing() const { return isManualProducing; }
    int AdShowTimerId() const { return adShowTimerId; }
    int AdIntervalTimerId() const { return adIntervalTimerId; }
    int AdBoostTimerId() const { return adBoostTimerId; }
    float MaterialItemsBaseHeight() const { return materialItemsBaseHeight; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:

    std::vector<::ProductData>* ProductData() const;
    ::PeopleData* PeopleData() const;
    std::vector<::Materials>* MaterialList() const;
    GuideManager* Guide() const;

    // ---- controls ----
    void RegisterControls();
    template <class T>
    T* FindControl(const std::string& name) const;
    void SetText(const std::string& key, const std::string& value);
    void SetButtonText(const std::string& key, const std::string& value);
    void UpdateButtonState(const std::string& key, bool interactable);
    void SetActivePanel(const std::string& panelName, bool active);
    void ShowText(const std::string& key, bool shown);
    engine::TextGraphic* TextOf(const std::string& key) const;
    engine::Button* ButtonOf(const std::string& key) const;
    engine::Slider* SliderOf(const std::string& key) const;
    void SetSlider(const std::string& key, float value);

    void AddListeners();
    void RemoveListeners();

    // ---- lines and slots ----
    void UpdateProductionUI();
    void UpdateActiveProductionUI(int lineIndex, int slot, const ::ProductData& product);
    void UpdateUnlockUI(int lineIndex, int slot, const ::ProductData& product);
    void UpdateCostImages(int line, int slot, const ::ProductData& product);
    void UpdateButtonStates();
    void UpdateProductionSlider(const TaggedValueList& parameters);
    void OnProductionEvent() { UpdateUI(); }

    // ---- materials and gear ----
    void UpdateMaterialTextColor(const std::string& textKey, bool isShortage);
    void OnMaterialsStatusChanged(const bool& anyShortage);
    void OnChangeMaterialGearClick();
    void OnMaterialGearSelected(const double& newGearValue);

    // ---- manual production and the guide box ----
    bool IsManualPhase() const;
    void HandleManualProduction();
    void StartManualProduction();
    void UpdateManualProductionProgress();
    void CompleteManualProduction();
    void StopManualProduction();
    void NotifyGuideManualProduction();
    engine::Routine DelayedGuideCheck();
    engine::Routine ForceStartFirstLineNextFrame();
    engine::Routine ForceUpdateNextFrame();
    void SetupGuideBoxContent(engine::GameObject* box, const GuideTaskConfig& taskConfig);
    void CompleteGuideBox(engine::GameObject* box);
    void UpdateGuideProgressIfNeeded();

    // ---- ad boost ----
    bool IsWorkClothReachedLevel10() const;
    void InitAdButton();
    void CheckWorkClothLevelForAdUnlock();
    void StartAdIntervalTimer();
    void StartAdShowTimer();
    void OnAdIntervalEnd();
    void OnAdShowEnd();
    void StopAdCycleTimers();
    void OnAdBoostButtonClick();
    void OnAdBoostStart(const TaggedValueList& parameters);
    void OnAdBoostEnd();
    void OnAdBoostFinished();
    void OnAdBoostCountdown(double remaining);
    void RestoreAdBoostState();
    void ShowBoostingButton(double remaining);
    static std::string CountdownText(double remaining);

    // ---- scene ----
    std::array<engine::Ref<engine::GameObject>, kLineCount> productLines;
    std::array<engine::Ref<engine::GameObject>, kProductCount> productionMakePanels;
    std::array<engine::Ref<engine::GameObject>, kProductCount> productionUnlockPanels;
    std::array<engine::Ref<engine::GameObject>, kMaterialCount> materialPanels;
    engine::Ref<engine::RectTransform> materialItems;
    float materialItemsBaseHeight = 300;
    std::vector<engine::Sprite> materialSprites;
    engine::Ref<engine::GameObject> productAdBoostBtn;
    engine::Ref<engine::TextGraphic> adLastTimeText;
    engine::Ref<engine::TextGraphic> boostTmp;
    int adShowTimerId = -1, adIntervalTimerId = -1;
    int adBoostTimerId = -1;
    engine::Ref<::ProductLogic> productLogic;
    bool refreshAfterPass_ = false;
    uint64_t refreshes_ = 0;
    void RefreshAfterPass();
    void RefreshNow();
    // Looked up by name on every refresh of the page (several a second while
    // lines produce), never walked: hashed, not ordered.
    std::unordered_map<std::string, engine::Ref<engine::TextGraphic>> textComponents;
    std::unordered_map<std::string, engine::Ref<engine::Button>> buttonComponents;
    std::unordered_map<std::string, engine::Ref<engine::Slider>> sliderComponents;
    std::unordered_map<std::string, engine::Ref<engine::Image>> imageComponents;
    engine::Ref<ScrollViewAdapter> scrollViewAdapter;
    std::array<engine::Ref<engine::Transform>, kProductCount> factoryImages;
    std::array<engine::SequencePtr, kProductCount> factoryAnimationTweeners;
    std::array<engine::Vec3, kProductCount> originalScales{};
    std::array<float, kProductCount> lastAnimationTime{};
    bool isManualProducing = false;
    int manualProductionTimerId = -1;
    bool hasAdButtonUnlocked = false;
    engine::Ref<engine::TextGraphic> currentMaterialGearTmp;
    engine::Ref<engine::Button> changeMaterialGearBtn;
    std::string guideTaskPrefabName;
    std::shared_ptr<engine::TemplateAsset> guideTaskPrefab;
    engine::Ref<engine::Transform> guideObject;

    mutable engine::Ref<GuideManager> guide_;
    bool listening_ = false;
    // A guide box that is leaving: its button and refreshes are done with.
    engine::Ref<engine::GameObject> leavingBox_;
    // The production list ends above the guide box while one stands there,
    // so no line is hidden behind it; without a box it reaches down to where
    // the box would stand.
    void FitListToGuideBox(bool boxUp);
    float listRestBottom_ = -1;
    // The guide step the box on show belongs to.
    int boxTaskId_ = 0;
};
