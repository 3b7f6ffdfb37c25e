/*
 * Edits a draft of the promotion plan and writes it back on confirm. ShowMe loads the draft from
 * the first sell line, ClickBtn steps it within its bounds, and UpdateUI redraws the labels and
 * buttons from it. The stored line changes in SaveSettings alone, whose event makes the sales page
 * redraw, since Sell_Middle listens for it. Awake has to fetch the controls by name first, because
 * a label without a control is skipped silently.
 */
#include "game/panels/sales/SaleSetting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/production/PageLabels.h"

namespace {
// Float steps land a hair beside their bounds; a bound is a bound.
constexpr float kSlack = 1e-4f;

// Null when there is no store or no line. The pointer goes into the store's vector, so fetch it
// afresh rather than keep it: growth of the vector would leave it dangling.
SellLineData* FirstLine() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    return lines && !lines->empty() ? &lines->front() : nullptr;
}

void SetLabel(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* t = label.Get()) t->SetText(text);
}
}  // namespace

void SaleSetting::Awake() {
    BasePanel::Awake();
    InitializeComponents();
}

void SaleSetting::InitializeComponents() {
    auto text = [this](const char* name) { return engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>(name)); };
    auto button = [this](const char* name) { return engine::Ref<engine::Button>(GetControl<engine::Button>(name)); };
    discountDescribe = text("DiscountDescribe");
    discountNum = text("DiscountNum");
    diamondPutIn = text("DiamondPutIn");
    diamondPutInNum = text("DiamondPutInNum");
    saleEffect = text("SaleEffect");
    saleLastTime = text("SaleLastTime");
    confirmBtn = button("ConfirmBtn");
    discountAddBtn = button("DiscountAddBtn");
    discountReduceBtn = button("DiscountReduceBtn");
}

void SaleSetting::ShowMe() {
    // Without a line the draft keeps its earlier values, at first 0.8 and 20.
    if (const SellLineData* line = FirstLine()) {
        currentDiscount = line->discountNum;
        currentDiamond = line->salePutInDiamond;
    }
    UpdateUI();
}

void SaleSetting::HideMe() { gameObject()->SetActive(false); }

void SaleSetting::ClickBtn(const std::string& btnName) {
    if (btnName == "DiscountAddBtn") {
        // The clamp absorbs float drift and uneven starting values: 0.78 plus 0.05 gives 0.8, not
        // 0.83.
        currentDiscount = std::min(currentDiscount + kDiscountStep, kMaxDiscount);
    } else if (btnName == "DiscountReduceBtn") {
        currentDiscount = std::max(currentDiscount - kDiscountStep, kMinDiscount);
    } else if (btnName == "DiamondAddBtn") {
        currentDiamond = std::min(currentDiamond + kDiamondStep, kMaxDiamond);
    } else if (btnName == "DiamondReduceBtn") {
        currentDiamond = std::max(currentDiamond - kDiamondStep, kMinDiamond);
    } else if (btnName == "ConfirmBtn") {
        // One plan per showing: a second press while the dialog goes is not another.
        if (gameObject()->activeInHierarchy()) {
            SaveSettings();
            UIMgr::Instance()->HidePanel<SaleSetting>();
        }
        return;
    } else if (btnName == "CloseBtn") {
        UIMgr::Instance()->HidePanel<SaleSetting>();
        return;
    }
    UpdateUI();
}

// Works on a copy of the line, so previewing an amount leaves the stored plan alone. With no line,
// the plain rate per diamond is used, without a modifier.
double SaleSetting::PromotionSeconds(int32_t diamonds) {
    if (const SellLineData* line = FirstLine()) {
        SellLineData plan = *line;
        plan.salePutInDiamond = diamonds;
        return plan.SaleLastTime();
    }
    return static_cast<double>(diamonds) * SellLineData::PROMOTION_SECONDS_PER_DIAMOND;
}

void SaleSetting::UpdateUI() {
    SetLabel(discountDescribe, "打折比例：");
    SetLabel(discountNum, textformat::Fmt("{0:F1}折", currentDiscount * 10));
    SetLabel(diamondPutIn, "投入钻石：");
    SetLabel(diamondPutInNum, textformat::DefaultText(currentDiamond));
    if (const SellLineData* line = FirstLine())
        SetLabel(saleEffect,
                 textformat::Fmt("预计促销效果：运输及销售速度*{0:F1}倍", line->GetPreviewSpeedBuff(currentDiscount)));
    double seconds = PromotionSeconds(currentDiamond);
    // Has to precede the cast below, because converting NaN or infinity to an integer is
    // undefined. A game day is 5 seconds: 620 seconds give 124 days, and 103.33 tenths of a minute
    // round to 10.3 min.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const int64_t days = static_cast<int64_t>(std::floor(seconds / 5));
    const double minutes = textformat::RoundHalfEven(seconds / 60 * 10) / 10;
    SetLabel(saleLastTime, textformat::Fmt("促销持续时间：{0}天（约{1}min）", days, minutes));
    UpdateDiscountButtonStates();
    if (engine::Button* b = confirmBtn.Get()) {
        ButtonUtils::UpdateButtonState(b, true);
        pagelabels::SetFirstLabel(b->gameObject(), "确认方案");
    }
}

void SaleSetting::UpdateDiscountButtonStates() {
    // With the slack, 0.79995 already counts as the maximum, since it is not below 0.7999.
    ButtonUtils::UpdateButtonState(discountAddBtn.Get(), currentDiscount < kMaxDiscount - kSlack);
    ButtonUtils::UpdateButtonState(discountReduceBtn.Get(), currentDiscount > kMinDiscount + kSlack);
}

void SaleSetting::SaveSettings() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    if (!lines || lines->empty()) return;
    // Both values are written before the event, so a listener that reads the line finds the whole
    // plan.
    lines->front().discountNum = currentDiscount;
    lines->front().salePutInDiamond = currentDiamond;
    EventCenter::Instance()->EventTrigger(E_EventType::E_SellLine_Updated);
}
