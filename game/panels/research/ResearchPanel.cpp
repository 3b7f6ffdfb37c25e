/*
 * Fills and refreshes the research screen from the saved research data and the buff counts, and
 * runs the paid draws. Awake binds the controls, ShowMe brings the screen up to date, and from
 * then on events registered in OnEnable lead back to UpdateUI or the boost handlers. A draw goes
 * from ClickBtn to ShowResearchChoose, which pays and then opens the draw panel, while
 * WatchDrawOpening refunds it if that panel never comes. The flags drawOpening_ and drawArrived_
 * and the counter drawTicket_ tie these steps together.
 */
#include "game/panels/research/ResearchPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ResearchLogic.h"
#include "game/data/buff/BuffSystem.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/framework/util/FormatNumData.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/research/ResearchShared.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/research/ResearchAdBoost.h"
#include "game/panels/research/ResearchChoose.h"
#include "game/panels/research/ResearchedList.h"

namespace PanelScripts {

namespace {
const char* TierName(ResearchType t) {
    switch (t) {
        case ResearchType::Silver: return "白银";
        case ResearchType::Gold: return "黄金";
        case ResearchType::Diamond: return "钻石";
    }
    return "";
}

using researchshared::Show;
void SetText(const engine::Ref<engine::TextGraphic>& r, const std::string& s) {
    if (engine::TextGraphic* t = r.Get()) t->SetText(s);
}
std::string Num(float v) { return FormatNumData::Instance()->FormatNumber(v); }
}  // namespace

// Binds a named reference to its member. Tier icons and captions go into the slots of tiers_,
// whose buttons, sliders and counts Awake fills, so a Tier is complete only after both have run.
// Unknown names fall through to BasePanel.
bool ResearchPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "diamondUnLockState") return SetRef(diamondUnLockState, v);
    if (name == "diamondLockState") return SetRef(diamondLockState, v);
    if (name == "lockBattleConditionText") return SetRef(lockBattleConditionText, v);
    if (name == "SilverImg") return SetRef(TierOf(ResearchType::Silver).costIcon, v);
    if (name == "GoldImg") return SetRef(TierOf(ResearchType::Gold).costIcon, v);
    if (name == "DiamondImg") return SetRef(TierOf(ResearchType::Diamond).costIcon, v);
    if (name == "SilverResearchTmp") return SetRef(TierOf(ResearchType::Silver).costCaption, v);
    if (name == "GoldResearchTmp") return SetRef(TierOf(ResearchType::Gold).costCaption, v);
    if (name == "DiamondResearchTmp") return SetRef(TierOf(ResearchType::Diamond).costCaption, v);
    return BasePanel::SetField(name, v);
}

::ResearchLogic* ResearchPanel::Logic() const { return researchshared::Logic(); }

::ResearchData* ResearchPanel::Research() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    return store ? store->ResearchData() : nullptr;
}

void ResearchPanel::Awake() {
    BasePanel::Awake();
    auto text = [this](const char* n) { return engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>(n)); };
    researchPointText = text("ResearchPoint");
    researchPointLimitText = text("ResearchPointLimit");
    researchSpeedText = text("ResearchSpeed");
    researchCardNumText = text("ResearchCardNum");
    adBoostLastTimeTmp = text("AdBoostLastTimeTmp");
    researchAdTmp = text("ResearchAdTmp");
    ResearchAdBoostBtn = engine::Ref<engine::Button>(GetControl<engine::Button>("ResearchAdBoostBtn"));
    // The three arrays run in parallel, and TierOf later indexes tiers_ by the numeric value of
    // ResearchType, so their order must match that enum. The strings are lookup keys for
    // GetControl, so spellings such as "SliverSlider" must agree with the control names.
    const char* buttons[3] = {"SilverResearchBtn", "GoldResearchBtn", "DiamondResearchBtn"};
    const char* sliders[3] = {"SliverSlider", "GoldSlider", "DiamondSlider"};
    const char* nums[3] = {"SliverNum", "GoldNum", "DiamondNum"};
    for (size_t i = 0; i < 3; ++i) {
        tiers_[i].button = engine::Ref<engine::Button>(GetControl<engine::Button>(buttons[i]));
        tiers_[i].slider = engine::Ref<engine::Slider>(GetControl<engine::Slider>(sliders[i]));
        tiers_[i].numText = text(nums[i]);
    }
    Show(adBoostLastTimeTmp, false);
    Show(researchAdTmp, true);
    // Needs the references bound above. This call sets the idle or running look, and the next one
    // adds the remaining time if a boost is still under way.
    UpdateAdBoostButton();
    RestoreResearchAdBoostState();
}

void ResearchPanel::OnEnable() {
    using E = E_EventType;
    EventCenter* ec = EventCenter::Instance();
    ec->AddEventListener(E::E_ResearchData_Updated, this, &ResearchPanel::UpdateUI);
    ec->AddEventListener(E::E_BuffData_Updated, this, &ResearchPanel::UpdateUI);
    ec->AddEventListener(E::E_ResearchAdBoost_Start, this, &ResearchPanel::OnAdBoostStart);
    ec->AddEventListener(E::E_ResearchAdBoost_End, this, &ResearchPanel::OnAdBoostEnd);
    ec->AddEventListener(E::E_ResearchAdBoost_TimeUpdate, this, &ResearchPanel::OnBoostTimeUpdate);
}

// Mirrors OnEnable listener for listener. An event added there needs its removal here, or its
// handler stays registered while the panel is disabled.
void ResearchPanel::OnDisable() {
    using E = E_EventType;
    if (EventCenter* ec = EventCenter::Instance()) {
        ec->RemoveEventListener(E::E_ResearchData_Updated, this, &ResearchPanel::UpdateUI);
        ec->RemoveEventListener(E::E_BuffData_Updated, this, &ResearchPanel::UpdateUI);
        ec->RemoveEventListener(E::E_ResearchAdBoost_Start, this, &ResearchPanel::OnAdBoostStart);
        ec->RemoveEventListener(E::E_ResearchAdBoost_End, this, &ResearchPanel::OnAdBoostEnd);
        ec->RemoveEventListener(E::E_ResearchAdBoost_TimeUpdate, this, &ResearchPanel::OnBoostTimeUpdate);
    }
    // The shake returns through SetBoostShown(false), which ShowMe calls when no boost is active.
    if (engine::Button* b = ResearchAdBoostBtn.Get()) ButtonUtils::RemoveShakeEffect(b);
}

void ResearchPanel::ClickBtn(const std::string& btnName) {
    if (btnName == "SilverResearchBtn" || btnName == "GoldResearchBtn" || btnName == "DiamondResearchBtn") {
        // Plays before the draw is checked, so a click that ShowResearchChoose refuses is still
        // heard.
        GameAudioMgr::Instance()->PlayUpgradeClick();
        MarkSoundPlayed();
        ShowResearchChoose(btnName == "SilverResearchBtn" ? ResearchType::Silver
                           : btnName == "GoldResearchBtn" ? ResearchType::Gold
                                                          : ResearchType::Diamond);
    } else if (btnName == "ResearchAlready") {
        UIMgr::Instance()->ShowPanel<ResearchedList>(E_UILayer::Top);
    } else if (btnName == "ResearchAdBoostBtn") {
        OnAdBoostClick();
    } else if (btnName == "ReturnBtn") {
        UIMgr::Instance()->HidePanel<ResearchPanel>();
    }
}

// ---- showing ----------------------------------------------------------------

void ResearchPanel::ShowMe() {
    // Closed while its draw panel failed to arrive: that draw is given back now.
    if (drawOpening_ && !UIMgr::Instance()->HasRecord("ResearchChoose")) {
        // Unless this is cleared, ShowResearchChoose would go on refusing every click.
        drawOpening_ = false;
        if (::ResearchLogic* logic = Logic()) logic->RefundOpenDraw();
    }
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Research);
    if (::ResearchLogic* logic = Logic()) logic->ActivateResearchSystem();
    EventCenter::Instance()->EventTrigger(E_EventType::E_HideTopResource);
    // Must come before UpdateUI, which reads the unlock flag to choose between the locked and
    // unlocked diamond views.
    CheckDiamondResearchUnlock();
    UpdateUI();
    const ::ResearchData* r = Research();
    if (r && r->isAdBoostActive) {
        SetBoostShown(true);
        // The active flag can still be set when no time is left. In that case OnAdBoostEnd puts
        // the display back to idle; the flag itself is not changed here.
        const float left = Logic() ? Logic()->GetRemainingBoostTime() : 0.0f;
        if (left > 0)
            SetText(adBoostLastTimeTmp, CountdownText(left));
        else
            OnAdBoostEnd();
    } else {
        SetBoostShown(false);
    }
    // Comes last, so a panel that was inactive already has its texts and buttons filled when it
    // appears.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

// Undoes what ShowMe did to its surroundings: the common music comes back and the top resource
// display is asked to show again.
void ResearchPanel::HideMe() {
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Common);
    EventCenter::Instance()->EventTrigger(E_EventType::E_ShowTopResource);
    gameObject()->SetActive(false);
}

// Redraws the whole screen from current data and can be called at any time; without research data
// it leaves the screen as it was. It serves as the handler for both the research and the buff
// update events, since the card counts and limits come from BuffSystem and the points from
// ResearchData.
void ResearchPanel::UpdateUI() {
    const ::ResearchData* r = Research();
    if (!r) return;
    SetText(researchPointText, "当前研究点：" + Num(r->researchPoint));
    SetText(researchPointLimitText, "研究上限：" + Num(static_cast<float>(r->CurrentResearchLimit())));
    SetText(researchSpeedText, "研究速度：" + Num(r->CurrentResearchSpeed()) + "点/天");
    int32_t cards = 0;
    if (BuffSystem* buffs = BuffSystem::Instance())
        for (BuffType t : {BuffType::Silver, BuffType::Gold, BuffType::Diamond}) cards += buffs->GetBuffTypeAcquiredCount(t);
    SetText(researchCardNumText, textformat::Fmt("当前拥有研究卡：{0}", cards));
    const bool unlocked = r->isDiamondResearchUnlock;
    Show(diamondUnLockState, unlocked);
    Show(diamondLockState, !unlocked);
    if (!unlocked) SetText(lockBattleConditionText, "击败敌人 " + r->diamondLockBattleCondition);
    UpdateResearchButtonUI();
    ::ResearchLogic* logic = Logic();
    for (ResearchType t : {ResearchType::Silver, ResearchType::Gold, ResearchType::Diamond}) {
        engine::Button* b = TierOf(t).button.Get();
        if (!b) continue;
        // A locked diamond tier is disabled whatever the points, and the continue keeps the cost
        // update below from overriding that.
        if (t == ResearchType::Diamond && !unlocked) {
            ButtonUtils::UpdateButtonState(b, false);
            continue;
        }
        // A tier at its limit gets no cost update, so the limit caption written by
        // UpdateResearchButtonUI stands. Its button state is not changed here; ShowResearchChoose
        // refuses the draw in any case.
        if (CheckBuffTypeReachedLimit(BuffSystem::ResearchTypeToBuffType(t))) continue;
        // The logic's cost is the one ShowResearchChoose checks against, so it is preferred; the
        // data's own figure serves only while no logic is reachable.
        const float cost = logic ? static_cast<float>(logic->GetCurrentResearchCost(t)) : r->GetCurrentResearchCost(t);
        ButtonUtils::UpdateCostButton(b, r->researchPoint, cost, "{0}");
    }
    UpdateResearchProgress();
}

// Switches each tier between its cost look and its limit look. Caption text is written only at the
// limit, where the icon is hidden as there is no cost to show. A locked diamond tier is left
// alone.
void ResearchPanel::UpdateResearchButtonUI() {
    if (!BuffSystem::Instance()) return;
    const ::ResearchData* r = Research();
    for (ResearchType t : {ResearchType::Silver, ResearchType::Gold, ResearchType::Diamond}) {
        if (t == ResearchType::Diamond && r && !r->isDiamondResearchUnlock) continue;
        Tier& tier = TierOf(t);
        const bool atLimit = CheckBuffTypeReachedLimit(BuffSystem::ResearchTypeToBuffType(t));
        Show(tier.costIcon, !atLimit);
        Show(tier.costCaption, true);
        if (atLimit) SetText(tier.costCaption, "已达上限");
    }
}

// Sets slider and count from acquired over total: 3 of 12 gives 0.25 and "3/12". A total of zero
// gives an empty slider instead of a division by zero. The diamond tier is included even while
// locked.
void ResearchPanel::UpdateResearchProgress() {
    BuffSystem* buffs = BuffSystem::Instance();
    if (!buffs) return;
    for (ResearchType t : {ResearchType::Silver, ResearchType::Gold, ResearchType::Diamond}) {
        const BuffType bt = BuffSystem::ResearchTypeToBuffType(t);
        const int32_t acquired = buffs->GetBuffTypeAcquiredCount(bt);
        const int32_t total = buffs->GetBuffTypeTotalCount(bt);
        Tier& tier = TierOf(t);
        if (engine::Slider* s = tier.slider.Get())
            s->SetValue(total > 0 ? static_cast<float>(acquired) / static_cast<float>(total) : 0.0f);
        SetText(tier.numText, textformat::Fmt("{0}/{1}", acquired, total));
    }
}

// A tier with no cards at all does not count as full: 5 of 5 is true, 0 of 0 is false.
// ShowResearchChoose catches the empty tier separately through its list of available cards.
// Without a BuffSystem the answer is also false.
bool ResearchPanel::CheckBuffTypeReachedLimit(BuffType type) const {
    BuffSystem* buffs = BuffSystem::Instance();
    if (!buffs) return false;
    const int32_t acquired = buffs->GetBuffTypeAcquiredCount(type);
    const int32_t total = buffs->GetBuffTypeTotalCount(type);
    return acquired >= total && total > 0;
}

// Unlocks the diamond tier once and saves it; later calls return at the first check. The condition
// is an enemy name compared exactly with EnemyName, and an enemy that is missing or not yet
// defeated keeps the lock. An empty condition skips the lookup and unlocks at once.
void ResearchPanel::CheckDiamondResearchUnlock() {
    ::ResearchData* r = Research();
    if (!r || r->isDiamondResearchUnlock) return;
    const std::string& condition = r->diamondLockBattleCondition;
    if (!condition.empty()) {
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        const std::vector<::EnemyData>* enemies = store->EnemyData();
        const ::EnemyData* found = nullptr;
        if (enemies)
            for (const ::EnemyData& e : *enemies)
                if (e.EnemyName == condition) {
                    found = &e;
                    break;
                }
        if (!found || !found->IsDefeated) return;
        engine::Log::Info("[ResearchPanel] 钻石研究解锁条件达成: 击败敌人 " + condition + "。");
    }
    r->isDiamondResearchUnlock = true;
    SaveLoadDatas::Instance()->SaveResearchData();
}

// ---- draws ------------------------------------------------------------------

void ResearchPanel::ShowResearchChoose(ResearchType type) {
    ::ResearchData* r = Research();
    ::ResearchLogic* logic = Logic();
    // The checks from here down to the payment must all stay ahead of PayForDraw, so that a
    // refused click costs nothing.
    if (!r || !logic) return;
    // One click, one draw: nothing more while a paid draw is opening or shown.
    if (drawOpening_) return;
    UIMgr* ui = UIMgr::Instance();
    // A record alone does not mean the draw panel is visible, since it may be hidden, so its
    // object's active state decides. The lambda writes to a local by reference and must therefore
    // run before this block ends.
    if (ui->HasRecord("ResearchChoose") && !ui->IsLoading("ResearchChoose")) {
        bool open = false;
        ui->GetPanel<ResearchChoose>([&open](ResearchChoose* p) { open = p->gameObject()->activeInHierarchy(); });
        if (open) return;
    }
    if (type == ResearchType::Diamond && !r->isDiamondResearchUnlock) return;
    if (CheckBuffTypeReachedLimit(BuffSystem::ResearchTypeToBuffType(type))) {
        engine::Log::Infof("[ResearchPanel] {} 研究已达上限，无法进行研究", TierName(type));
        return;
    }
    // Having exactly the cost is enough: 100 points pay for a draw costing 100. Too few points end
    // the click without a notice.
    if (r->researchPoint < static_cast<float>(logic->GetCurrentResearchCost(type))) return;
    BuffSystem* buffs = BuffSystem::Instance();
    if (!buffs || buffs->GetAvailableBuffsByType(type).empty()) {
        engine::Log::Infof("[ResearchPanel] {} 研究暂无可抽取的研究卡", TierName(type));
        TipsPanel::ShowTips("无法研究", std::string(TierName(type)) + "研究暂无可抽取的研究卡");
        return;
    }
    logic->PayForDraw(type);
    // Both flags are set before ShowPanel because its callback may run before that call returns.
    // Set afterwards, they would overwrite the arrival and make a delivered draw look as if it
    // were still opening.
    drawOpening_ = true;
    drawArrived_ = false;
    // Numbers this draw. A callback or watcher holding an older number can no longer change the
    // flags of a newer draw.
    const uint64_t ticket = ++drawTicket_;
    engine::Ref<ResearchPanel> self(this);
    // Holds a Ref and checks it, because this panel may be gone when the draw panel arrives. The
    // chosen tier is captured by value, so Initialize still runs without this panel.
    ui->ShowPanel<ResearchChoose>(E_UILayer::Top, [self, type, ticket](ResearchChoose* choose) {
        ResearchPanel* me = self.Get();
        if (me && me->drawTicket_ == ticket) {
            me->drawOpening_ = false;
            me->drawArrived_ = true;
        }
        choose->Initialize(type);
    });
    // If the callback has already run, drawOpening_ is false again and there is nothing to watch.
    if (drawOpening_) engine::StartRoutine(this, WatchDrawOpening(ticket));
}

// A draw panel that never arrives (its template cannot be loaded) gives the
// draw back instead of keeping what was paid.
engine::Routine ResearchPanel::WatchDrawOpening(uint64_t ticket) {
    for (;;) {
        co_await engine::NextFrame();
        // Checked after each wait, as a frame may have brought the panel or a newer draw. In both
        // cases the refund below must not happen.
        if (ticket != drawTicket_ || drawArrived_) co_return;
        UIMgr* ui = UIMgr::Instance();
        // As long as the record exists the panel may still arrive, so waiting goes on without a
        // time limit. A record that disappears with no arrival is taken as failure.
        if (!ui->HasRecord("ResearchChoose")) break;
    }
    drawOpening_ = false;
    engine::Log::Warning("[ResearchPanel] 研究卡面板无法打开");
    if (::ResearchLogic* logic = Logic()) logic->RefundOpenDraw();
    TipsPanel::ShowTips("研究失败", "研究卡无法显示，已返还研究点");
}

// ---- the ad boost -----------------------------------------------------------

std::string ResearchPanel::CountdownText(double r) {
    // Non-finite or negative input becomes zero, which also keeps the integer casts below defined
    // for such values. Fractions are cut and minutes never roll over into hours: 125.9 gives 02:05
    // and 3725 gives 62:05.
    if (!std::isfinite(r) || r < 0) r = 0;
    const int64_t minutes = static_cast<int64_t>(r / 60);
    const int64_t seconds = static_cast<int64_t>(std::fmod(r, 60.0));
    return textformat::Fmt("{0:D2}:{1:D2}", minutes, seconds);
}

// The single switch between the two boost looks: countdown with a disabled, still button, or
// caption with an enabled, shaking one. It does not write the countdown text, so callers passing
// true set that themselves where they know the time.
void ResearchPanel::SetBoostShown(bool running) {
    Show(adBoostLastTimeTmp, running);
    Show(researchAdTmp, !running);
    if (engine::Button* b = ResearchAdBoostBtn.Get()) {
        ButtonUtils::UpdateButtonState(b, !running);
        if (running)
            ButtonUtils::RemoveShakeEffect(b);
        else
            ButtonUtils::AddShakeEffect(b, 15, 0.2f, 3);
    }
}

void ResearchPanel::UpdateAdBoostButton() {
    const ::ResearchData* r = Research();
    SetBoostShown(r && r->isAdBoostActive);
}

// The boost is restored once, at start-up, by the research logic (its timer
// raises the countdown and the end); the panel only shows where it stands.
void ResearchPanel::RestoreResearchAdBoostState() {
    const ::ResearchData* r = Research();
    // Any missing piece leaves the look chosen by UpdateAdBoostButton as it is.
    if (!r || !r->isAdBoostActive || r->adBoostStartTimestamp <= 0) return;
    const float left = Logic() ? Logic()->GetRemainingBoostTime() : 0.0f;
    if (left <= 0) return;
    SetBoostShown(true);
    SetText(adBoostLastTimeTmp, CountdownText(left));
}

void ResearchPanel::OnAdBoostClick() {
    const ::ResearchData* r = Research();
    // The button is disabled during a boost, but this check also covers direct calls, as the
    // method is public.
    if (r && r->isAdBoostActive) return;
    UIMgr::Instance()->ShowPanel<ResearchAdBoost>(E_UILayer::Top);
}

void ResearchPanel::OnAdBoostStart() {
    // The speed changes with the boost, and a full pool raises no growth
    // event that would show it.
    UpdateUI();
    SetBoostShown(true);
    const float left = Logic() ? Logic()->GetRemainingBoostTime() : 0.0f;
    SetText(adBoostLastTimeTmp, CountdownText(left));
}

void ResearchPanel::OnAdBoostEnd() {
    // Redraws the speed line, which changes when the boost stops.
    UpdateUI();
    SetBoostShown(false);
}

void ResearchPanel::OnBoostTimeUpdate(const TaggedValueList& parameters) {
    if (parameters.empty()) return;
    // Only the first parameter is read, whichever type it holds. The visitor is compiled for every
    // alternative of the value, so each one must convert to double.
    const double r = std::visit([](auto v) { return static_cast<double>(v); }, parameters.front());
    SetText(adBoostLastTimeTmp, CountdownText(r));
}

}  // namespace PanelScripts
