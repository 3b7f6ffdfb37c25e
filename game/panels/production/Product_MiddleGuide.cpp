// The tutorial on the production page: the first product made by hand during
// the first two guide steps, and the guide box that shows each step and
// completes it once its target is reached.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/GuideManager.h"
#include "game/company/ProductLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/production/GuideBoxMotion.h"
#include "game/panels/production/PageLabels.h"
#include "game/panels/production/Product_Middle.h"

namespace {
constexpr const char* kManualBtn = "Production1ManualBtn";
constexpr const char* kFirstUpgradeBtn = "Production_1_1_UpgrdeBtn";
constexpr const char* kFirstSlider = "Production_1_1_Slider";
constexpr const char* kFirstStatus = "Production_1_1_StatusText";

// The progress of a step as a whole number, its decimals cut. Gold reaches
// far past what an int holds (and a cast to int there is undefined), so the
// figure is cut as a double; a value that is not a number reads 0.
std::string WholeProgress(float progress) {
    if (!std::isfinite(progress)) return "0";
    // Adding 0 turns the -0 of a small negative cut into 0.
    return textformat::Fixed(std::trunc(static_cast<double>(progress)) + 0.0, 0);
}

}  // namespace

bool Product_Middle::IsManualPhase() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const GuideTaskSaveData* guide = store ? store->GuideTaskData() : nullptr;
    return guide && guide->currentTaskId < 3 && !guide->isGuideCompleted;
}

// ---- production buttons of the first product -------------------------------

void Product_Middle::SetProductionButtonState() {
    const bool manual = IsManualPhase();
    engine::Button* manualBtn = ButtonOf(kManualBtn);
    engine::Button* upgradeBtn = ButtonOf(kFirstUpgradeBtn);
    const bool manualShown = manualBtn && manualBtn->gameObject()->activeSelf();
    const bool upgradeShown = upgradeBtn && upgradeBtn->gameObject()->activeSelf();
    if ((manual && manualShown) || (!manual && upgradeShown)) return;
    if (!manual && manualProductionTimerId != -1) {
        TimerMgr::Instance()->RemoveTimer(manualProductionTimerId);
        manualProductionTimerId = -1;
        isManualProducing = false;
        SetSlider(kFirstSlider, 0);
    }
    if (manualBtn) manualBtn->gameObject()->SetActive(manual);
    if (upgradeBtn) upgradeBtn->gameObject()->SetActive(!manual);
    const std::vector<::ProductData>* products = ProductData();
    if (!manual && products && !products->empty() && products->front().upgradeLevel >= 1)
        if (ProductLogic* logic = productLogic.Get()) logic->ForceStartProductionTimer(0);
}

void Product_Middle::HandleAutoProductionUnlock() {
    if (manualProductionTimerId != -1) {
        StopManualProduction();
        SetText(kFirstStatus, "");
        engine::Log::Info("[Product_Middle] 自动生产解锁时，已清理手动生产状态");
    }
    std::vector<::ProductData>* products = ProductData();
    if (products && !products->empty() && products->front().upgradeLevel == 0) {
        ::ProductData& first = products->front();
        first.upgradeLevel = 1;
        first.CalculateCapacity(PeopleData());
        SaveLoadDatas::Instance()->SaveProductData();
    }
    SetProductionButtonState();
    engine::StartRoutine(this, ForceStartFirstLineNextFrame());
}

engine::Routine Product_Middle::ForceStartFirstLineNextFrame() {
    co_await engine::NextFrame();
    if (ProductLogic* logic = productLogic.Get()) logic->ForceStartProductionTimer(0);
}

// ---- manual production -----------------------------------------------------

void Product_Middle::HandleManualProduction() {
    if (isManualProducing) {
        // One shirt at a time: a tap during the cycle says so instead of vanishing.
        TipsPanel::ShowTips("手动生产", "正在生产中，完成后可再次生产");
        return;
    }
    const std::vector<::ProductData>* products = ProductData();
    const std::vector<Materials>* materials = MaterialList();
    if (!products || products->empty() || !materials) return;
    const ::ProductData& first = products->front();
    const size_t n = std::min(first.costMaterialId.size(), first.costMaterialNum.size());
    for (size_t k = 0; k < n; ++k) {
        const int id = first.costMaterialId[k];
        if (id < 1 || id > static_cast<int>(materials->size())) return;
        if ((*materials)[static_cast<size_t>(id - 1)].ActualNum() < static_cast<double>(first.costMaterialNum[k])) return;
    }
    PlayFactoryBounceAnimation(0);
    StartManualProduction();
}

void Product_Middle::StartManualProduction() {
    isManualProducing = true;
    TimerMgr* timers = TimerMgr::Instance();
    if (manualProductionTimerId != -1) timers->RemoveTimer(manualProductionTimerId);
    manualProductionTimerId = timers->CreateTimer(
        false, static_cast<int32_t>(MANUAL_PRODUCTION_TIME * 1000),
        engine::Callback<>::Make(this, &Product_Middle::CompleteManualProduction), 100,
        engine::Callback<>::Make(this, &Product_Middle::UpdateManualProductionProgress));
    timers->StartTimer(manualProductionTimerId);
}

void Product_Middle::StopManualProduction() {
    if (manualProductionTimerId != -1) TimerMgr::Instance()->RemoveTimer(manualProductionTimerId);
    manualProductionTimerId = -1;
    isManualProducing = false;
    SetSlider(kFirstSlider, 0);
}

void Product_Middle::UpdateManualProductionProgress() {
    if (manualProductionTimerId == -1) return;
    if (!IsManualPhase()) {
        // The guide moved on: the production is dropped, its materials untouched.
        StopManualProduction();
        return;
    }
    SetSlider(kFirstSlider, TimerMgr::Instance()->GetTimerProgress(manualProductionTimerId));
}

void Product_Middle::CompleteManualProduction() {
    // A production abandoned in the same pass makes nothing.
    if (manualProductionTimerId == -1 || !IsManualPhase()) {
        StopManualProduction();
        return;
    }
    std::vector<::ProductData>* products = ProductData();
    std::vector<Materials>* materials = MaterialList();
    if (products && !products->empty() && materials) {
        ::ProductData& first = products->front();
        const size_t n = std::min(first.costMaterialId.size(), first.costMaterialNum.size());
        for (size_t k = 0; k < n; ++k) {
            const int id = first.costMaterialId[k];
            if (id < 1 || id > static_cast<int>(materials->size())) continue;
            Materials& m = (*materials)[static_cast<size_t>(id - 1)];
            const double amount = static_cast<double>(first.costMaterialNum[k]);
            m.SetActualNum(m.ActualNum() >= amount ? m.ActualNum() - amount : 0.0);
        }
        first.stockNum += 1;
    }
    isManualProducing = false;
    manualProductionTimerId = -1;
    SetSlider(kFirstSlider, 0);
    SetText(kFirstStatus, "");
    NotifyGuideManualProduction();
    EventCenter::Instance()->EventTrigger(E_EventType::E_Production_Completed);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Materials_Updated);
}

void Product_Middle::NotifyGuideManualProduction() {
    if (GuideManager* guide = Guide()) guide->IncrementManualProduction();
}

// ---- guide box -------------------------------------------------------------

engine::GameObject* Product_Middle::GuideBox() const {
    engine::Transform* parent = guideObject.Get();
    if (!parent) return nullptr;
    for (engine::GameObject* child : parent->gameObject()->children()) return child;
    return nullptr;
}

engine::Routine Product_Middle::DelayedGuideCheck() {
    co_await engine::WaitSeconds(0.1f);
    NotifyGuideTaskManagerToStart();
}

void Product_Middle::NotifyGuideTaskManagerToStart() {
    GuideManager* guide = Guide();
    if (guide && guide->ShouldShowGuide("Product_Middle")) ShowLocalGuide();
}

void Product_Middle::ShowLocalGuide() {
    GuideManager* guide = Guide();
    const GuideTaskConfig* config = guide ? guide->GetCurrentTaskConfig() : nullptr;
    engine::Transform* parent = guideObject.Get();
    if (!config || !guideTaskPrefab || !parent) return;
    for (engine::GameObject* child : parent->gameObject()->children()) engine::Destroy(child);
    engine::GameObject* box = guideTaskPrefab->Instantiate(parent->gameObject());
    if (!box) return;
    leavingBox_.Reset();
    SetupGuideBoxContent(box, *config);
    guidebox::SlideIn(box);
    FitListToGuideBox(true);
}

void Product_Middle::FitListToGuideBox(bool boxUp) {
    engine::GameObject* scrollObject = gameObject()->FindChild("ProductScroll");
    auto* list = scrollObject ? dynamic_cast<engine::RectTransform*>(scrollObject->transform()) : nullptr;
    auto* holder = dynamic_cast<engine::RectTransform*>(guideObject.Get());
    if (!list || !holder) return;
    if (listRestBottom_ < 0) listRestBottom_ = list->offsetMin().y;
    // The holder stands on the page's bottom edge; a small margin above it.
    const float bottom = boxUp ? holder->anchoredPosition().y + holder->sizeDelta().y + 10 : listRestBottom_;
    if (list->offsetMin().y != bottom) list->SetOffsetMin({list->offsetMin().x, bottom});
}

void Product_Middle::SetupGuideBoxContent(engine::GameObject* box, const GuideTaskConfig& taskConfig) {
    if (!box) return;
    GuideManager* guide = Guide();
    boxTaskId_ = taskConfig.id;
    pagelabels::SetChildText(box, "GuideDescribeTmp", taskConfig.description);
    pagelabels::SetChildText(box, "GuideTaskTmp", taskConfig.taskText);
    pagelabels::SetChildText(box, "GuideRewardTmp", taskConfig.reward);
    const GuideTaskType type = taskConfig.GetTaskType();
    const bool measured =
        type == GuideTaskType::ManualProduction || type == GuideTaskType::ProductionLevel || type == GuideTaskType::Money;
    pagelabels::ShowChild(box, "GuideTaskTmp", measured);
    pagelabels::ShowChild(box, "GuideTaskSlider", measured);
    pagelabels::ShowChild(box, "GuideProgressTmp", measured);

    engine::GameObject* btnObject = guidebox::Child(box, "GuideBtn");
    engine::Button* btn = btnObject ? btnObject->GetComponent<engine::Button>() : nullptr;
    const float progress = guide ? guide->GetCurrentProgress(taskConfig) : 0.0f;
    const bool reached = progress >= static_cast<float>(taskConfig.targetValue);
    if (btnObject) {
        // Hidden only when it goes: a refresh of a box whose step is still
        // reached (every game day) switches nothing.
        if (!reached) btnObject->SetActive(false);
        guidebox::StopBreathing(btnObject);
    }
    // Every filling starts from no listener, so a re-shown box never
    // completes a step twice.
    if (btn) btn->onClick.RemoveAllListeners();

    if (reached && btnObject) {
        btnObject->SetActive(true);
        guidebox::StartBreathing(btnObject);
        if (btn)
            btn->onClick.AddListener(engine::Callback<>::FromFunction(
                [this, ref = engine::Ref<engine::GameObject>(box)] { CompleteGuideBox(ref.Get()); }, this));
    }
    if (measured) {
        if (engine::GameObject* go = guidebox::Child(box, "GuideTaskSlider"))
            if (auto* s = go->GetComponent<engine::Slider>())
                s->SetValueWithoutNotify(
                    taskConfig.targetValue > 0 ? std::clamp(progress / static_cast<float>(taskConfig.targetValue), 0.0f, 1.0f)
                                               : 1.0f);
        // Past the target the step is done: the count stops at the target
        // (a "32/15" reads like an error).
        const float target = static_cast<float>(taskConfig.targetValue);
        const float shown = taskConfig.targetValue > 0 ? std::min(progress, target) : progress;
        pagelabels::SetChildText(box, "GuideProgressTmp", textformat::Fmt("{0}/{1}", WholeProgress(shown), taskConfig.targetValue));
    }
}

void Product_Middle::CompleteGuideBox(engine::GameObject* box) {
    GuideManager* guide = Guide();
    // A leaving box needs no check of its own here: its button was disarmed
    // when it started to leave, and refreshes skip it.
    if (!box || !guide) return;
    // Only the step this box shows, and only once it is reached.
    const GuideTaskConfig* current = guide->GetCurrentTaskConfig();
    if (!current || current->id != boxTaskId_ ||
        guide->GetCurrentProgress(*current) < static_cast<float>(current->targetValue))
        return;
    leavingBox_ = engine::Ref<engine::GameObject>(box);
    guidebox::DisarmButton(box);
    guide->CompleteCurrentTask();
    engine::Ref<engine::GameObject> ref(box);
    guidebox::SlideOut(box, [self = engine::Ref<Product_Middle>(this), ref] {
        if (engine::GameObject* gone = ref.Get()) engine::Destroy(gone);
        Product_Middle* me = self.Get();
        if (!me) return;
        // A next step brings its own box at once: the list keeps its room
        // above it instead of stretching down for a tenth of a second.
        GuideManager* next = me->Guide();
        me->FitListToGuideBox(next && next->ShouldShowGuide("Product_Middle"));
        me->SetProductionButtonState();
        engine::StartRoutine(me, me->DelayedGuideCheck());
    });
}

void Product_Middle::UpdateGuideProgressIfNeeded() {
    engine::GameObject* box = GuideBox();
    if (box && !leavingBox_.SameAs(box))
        if (GuideManager* guide = Guide())
            if (const GuideTaskConfig* config = guide->GetCurrentTaskConfig()) SetupGuideBoxContent(box, *config);
    UpdateProductionUI();
}
