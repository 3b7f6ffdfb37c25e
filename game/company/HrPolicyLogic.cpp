/*
 * Applies welfare, dismissals, company areas and policies to the save records, then saves them and
 * raises the matching events. A policy change goes from HandlePolicyEffect to a handler that lists
 * the stored values concerned, and ChangeTargets scales them or puts the old ones back, with its
 * account in a ledger shared by the whole game. Policies 2, 8, 9 and 10 scale nothing here and
 * only save or notify. Ledger() must run before a policy's ownership or level changes, because its
 * first successful call reads both. The switching cooldown also lives in the ledger, and its
 * remaining time is kept on the policy record.
 */
#include "game/company/HrPolicyLogic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/company/ProductLogic.h"
#include "game/company/TimeManager.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/company/CompanyStore.h"
#include "game/framework/BaseManager.h"
#include "game/framework/EventCenter.h"
#include "game/framework/OfflineTimerMgr.h"
#include "game/framework/util/TextFormat.h"

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
PeopleData* People() {
    SaveLoadDatas* s = Store();
    return s ? s->PeopleData() : nullptr;
}
std::vector<PolicyData>* Policies() {
    SaveLoadDatas* s = Store();
    return s ? s->PolicyData() : nullptr;
}
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

// The production speed multiplier lives on the first line's record, which is
// saved with the lines.
ProductData* FirstLine() {
    SaveLoadDatas* s = Store();
    std::vector<ProductData>* lines = s ? s->ProductData() : nullptr;
    return lines && !lines->empty() ? &lines->front() : nullptr;
}
// The production logic when it runs (it restarts its cycles on a change);
// before the production page exists the multiplier is written on the record
// itself, so the policy never goes missing.
ProductLogic* Production() { return engine::FindObjectOfType<ProductLogic>(); }
// Without a running logic and without a line the answer is 1, the neutral factor.
float ProductionMultiplier() {
    if (const ProductLogic* logic = Production()) return logic->GetProductionSpeedMultiplier();
    const ProductData* first = FirstLine();
    return first ? first->productionSpeedMultiplier : 1.0f;
}
void SetProductionMultiplier(float multiplier) {
    // Zero, negative, infinite and NaN multipliers are dropped and the present one stays. This
    // holds for a value being put back as well.
    if (!(multiplier > 0) || !std::isfinite(multiplier)) return;
    if (ProductLogic* logic = Production()) {
        logic->SetProductionSpeedMultiplier(multiplier);
        return;
    }
    ProductData* first = FirstLine();
    if (!first) return;
    first->productionSpeedMultiplier = multiplier;
    Store()->SaveProductData();
}

// One stored value a policy changes.
struct Target {
    // Both work in double, so that float, integer and double fields can share one account.
    std::function<double()> get;
    std::function<void(double)> set;
};

// The direction of the buff: 0.2 gives a factor of 0.8 with OneMinus and 1.2 with OnePlus.
enum class Form { OneMinus, OnePlus };
// The two whole-number modes differ in the precision of the product, which can decide a rounding;
// Scaled has an example.
enum class Rounding { None, WholeDouble, WholeSingle };

// What the policies in force have changed, for the whole game: per policy id
// the buff it was applied with and the values its targets had before.
class PolicyLedger : public BaseManager<PolicyLedger> {
public:
    // The originals are stored by position. A handler must therefore list its targets in the same
    // order when it applies a policy and when it takes it off.
    struct Applied {
        float buff = 0;
        std::vector<double> originals;
    };
    // An id without an entry is not in force as far as the account goes, whatever ownState says on
    // the record.
    std::map<int32_t, Applied> applied;
    // −1 means that no countdown runs. The policy id below is kept when the timer ends, because
    // the end callback still needs it to find the record.
    int32_t cooldownTimerId = -1;
    int32_t cooldownPolicyId = 0;
    // The production multiplier is saved with policy 3 in it: an owned
    // policy 3 is already in force when the game starts.
    bool adoptedSaved = false;

private:
    friend class BaseManager<PolicyLedger>;
    PolicyLedger() = default;
};

// Gives the ledger and, once the store is ready, enters an owned policy 3 as already applied. Its
// original is worked back from the saved multiplier: 1.5 with a buff of 0.25 gives 1.5 / 1.25 =
// 1.2, which is what taking the policy off will restore.
PolicyLedger* Ledger() {
    PolicyLedger* ledger = PolicyLedger::Instance();
    SaveLoadDatas* store = Store();
    // The flag stays false while the store is not ready, so an early call does not use up the
    // single adoption.
    if (!ledger->adoptedSaved && store && store->IsInitialized()) {
        ledger->adoptedSaved = true;
        if (const PolicyData* p3 = records::FirstPolicy(3); p3 && p3->ownState) {
            const float b = p3->GetCurrentBuffValue();
            const float factor = 1.0f + b;
            // The factor is a divisor here, so zero or a value that is not finite would make a
            // useless original. Policy 3 then stays without an entry.
            if (factor > 0 && std::isfinite(factor))
                ledger->applied[3] = {b, {static_cast<double>(ProductionMultiplier()) / factor}};
        }
    }
    return ledger;
}

// The factor is a float even in the double modes, which shows at the halves. With 15 and a factor
// of 0.9f, the double product is about 13.4999996 and rounds to 13, while the single product is
// exactly 13.5 and rounds to the even 14. Changing a mode can therefore shift a stored value by
// one.
double Scaled(double original, float factor, Rounding rounding) {
    switch (rounding) {
        case Rounding::None: return original * static_cast<double>(factor);
        case Rounding::WholeDouble: return textformat::RoundHalfEven(original * static_cast<double>(factor));
        case Rounding::WholeSingle:
            return static_cast<double>(textformat::RoundHalfEven(static_cast<float>(original) * factor));
    }
    return original;
}

// Applies policy `id` with buff b to its targets, or takes it off, keeping
// the account: a policy is applied at most once, and taking it off puts back
// the values it started from (nothing when it is not applied).
void ChangeTargets(int32_t id, bool activate, float b, Form form, Rounding rounding,
                   const std::vector<Target>& targets) {
    auto& applied = Ledger()->applied;
    auto it = applied.find(id);
    // Stops at the shorter of the two lists, so targets added since the policy was applied keep
    // their values. Erasing the entry makes the iterator invalid, and it must not be used
    // afterwards.
    auto putBack = [&] {
        for (size_t i = 0; i < targets.size() && i < it->second.originals.size(); ++i)
            targets[i].set(it->second.originals[i]);
        applied.erase(it);
    };
    if (!activate) {
        if (it != applied.end()) putBack();
        return;
    }
    // The same buff again changes nothing, which lets a restore be repeated. Another buff starts
    // from the originals and not from the scaled values: 100 at 0.1 is 90, and a change to 0.2
    // puts 100 back and then gives 80, not 72.
    if (it != applied.end()) {
        if (it->second.buff == b) return;
        putBack();
    }
    const float factor = form == Form::OneMinus ? 1.0f - b : 1.0f + b;
    // With OneMinus, a buff of 1 or more would make costs or times zero or negative. The policy is
    // then not entered, and its targets hold their originals, since an earlier application has
    // been undone by this point.
    if (!(factor > 0) || !std::isfinite(factor)) {
        engine::Log::Error(textformat::Fmt("[HrPolicyLogic] 制度{0}的效果值{1}无效，已跳过", id, b));
        return;
    }
    PolicyLedger::Applied record{b, {}};
    // The originals are read before the first write, so the account holds the values from before
    // this policy.
    for (const Target& t : targets) record.originals.push_back(t.get());
    for (size_t i = 0; i < targets.size(); ++i) targets[i].set(Scaled(record.originals[i], factor, rounding));
    applied[id] = std::move(record);
}

// Both functions hold a reference to the field, so a target is valid only as long as the record
// stays in place. Build it for one ChangeTargets call and do not keep it.
Target DoubleField(double& field) {
    return {[&field] { return field; }, [&field](double v) { field = v; }};
}

}  // namespace

// ---- lifecycle ----

void HrPolicyLogic::Start() {
    PeopleData* p = People();
    if (!p) return;
    // The base speed is derived from welfare, so it is worked out anew from the loaded values
    // before the pages are told.
    p->BaseCohesionSpeed = p->CurrentWelfareValue * p->CohesionWelfareBuff;
    TriggerWelfareUpdateEvent();
    // A plan that was running when the game was saved goes on with the time it had left, not with
    // a full interval.
    if (p->IsWelfarePlanActive && p->WelfareRemainingTime > 0)
        if (TimeManager* clock = TimeManager::Instance()) clock->StartWelfarePlan(p->WelfareRemainingTime);
}

void HrPolicyLogic::OnDisable() { SaveWelfareState(); }

void HrPolicyLogic::OnApplicationPause(bool paused) {
    if (!paused) {
        // The countdown goes on from where it stood: the pause does not count.
        ResumePolicyCooldown();
        return;
    }
    PolicyLedger* ledger = PolicyLedger::Instance();
    if (ledger->cooldownTimerId == -1) return;
    // The order matters: the remaining time is read from the timer, so it must be on the record
    // before the timer is removed. Resuming then builds a new timer from the record.
    SavePolicyCooldownState();
    OfflineTimerMgr::Instance()->RemoveTimer(ledger->cooldownTimerId);
    ledger->cooldownTimerId = -1;
}

void HrPolicyLogic::OnApplicationQuit() {
    SaveWelfareState();
    SavePolicyCooldownState();
}

// ---- welfare and cohesion ----

float HrPolicyLogic::GetCurrentWelfareValue() {
    const PeopleData* p = People();
    return p ? p->CurrentWelfareValue : 0.0f;
}

// Keeps welfare between its minimum and maximum: with limits of 0 and 100, 130 is stored as 100.
// NaN counts as the minimum, because it would slip through both comparisons. The cohesion speed
// depends on the welfare and is updated with it.
void HrPolicyLogic::SetWelfareValue(float value) {
    PeopleData* p = People();
    if (!p) return;
    float v = std::isnan(value) ? p->WelfareMin : value;
    if (v > p->WelfareMax) v = p->WelfareMax;
    if (v < p->WelfareMin) v = p->WelfareMin;
    p->CurrentWelfareValue = v;
    p->BaseCohesionSpeed = p->CurrentWelfareValue * p->CohesionWelfareBuff;
    TriggerWelfareUpdateEvent();
    Store()->SavePeopleData();
    Raise(E_EventType::E_PeopleData_Updated);
}

// Works the speed out again and saves it without raising an event; a caller whose pages must
// follow has to tell them itself.
void HrPolicyLogic::UpdateCohesionSpeed() {
    PeopleData* p = People();
    if (!p) return;
    p->BaseCohesionSpeed = p->CurrentWelfareValue * p->CohesionWelfareBuff;
    Store()->SavePeopleData();
}

void HrPolicyLogic::StartWelfarePlan() {
    const PeopleData* p = People();
    if (!p) return;
    if (TimeManager* clock = TimeManager::Instance()) clock->StartWelfarePlan(p->WelfareIntervalTime * 5.0f);
    // The wage bill counts the welfare from the plan's first day on, not
    // from the countdown's first save.
    Raise(E_EventType::E_PeopleData_Updated);
}

bool HrPolicyLogic::IsWelfarePlanActive() {
    const PeopleData* p = People();
    return p && p->IsWelfarePlanActive;
}

float HrPolicyLogic::GetWelfarePlanRemainingTime() {
    const PeopleData* p = People();
    return p ? p->WelfareRemainingTime : 0.0f;
}

// Listeners of the welfare event get these by position: welfare, current cohesion speed, cohesion,
// cohesion limit. The speed comes from CohesionSpeed() and not from the stored base speed.
std::array<float, 4> HrPolicyLogic::GetWelfareValues() {
    const PeopleData* p = People();
    if (!p) return {0, 0, 0, 0};
    return {p->CurrentWelfareValue, p->CohesionSpeed(), p->CohesionNum, static_cast<float>(p->CohesionNumLimit)};
}

void HrPolicyLogic::TriggerWelfareUpdateEvent() {
    // Without a people record no event goes out, so the pages are not handed four zeros.
    if (!People()) return;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Welfare_Updated, GetWelfareValues());
}

// ---- dismissal and company areas ----

double HrPolicyLogic::CalculateDismissCost() {
    // Uses the cost of free staff as it stands, so a policy 1 or 6 in force makes dismissals
    // cheaper too. A cost of 200 and 3 days give 600.
    const PeopleData* p = People();
    return p ? p->Free_PeopleCost * p->DismissDayNum : 0.0;
}

// Only a free employee can be dismissed; staff assigned to a department do not count here. A
// refusal leaves the money and the people untouched.
bool HrPolicyLogic::TryDismiss() {
    PeopleData* p = People();
    BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    if (!p || !money) return false;
    const double cost = CalculateDismissCost();
    // Written as a negated comparison so that a NaN amount or cost refuses the dismissal.
    if (!(money->goldNum >= cost) || p->Free_People <= 0) return false;
    money->goldNum -= cost;
    // The place returns to the trainable count, so total and trainable together stay the same: 10
    // and 5 become 9 and 6.
    p->Train_People += 1;
    p->Total_People -= 1;
    p->Free_People -= 1;
    Store()->SavePeopleData();
    Store()->SaveBaseResource();
    Raise(E_EventType::E_PeopleData_Updated);
    Raise(E_EventType::E_BaseResource_Updated);
    return true;
}

// Buys the selected area once, paid in the one currency its buyType names. The refusals, an
// unknown buyType included, return before the first change, so a failed purchase costs nothing and
// grants nothing.
bool HrPolicyLogic::TryBuySelectedArea() {
    CompanyPeopleLimit* area = selectedArea;
    BaseResource* money = Store() ? Store()->BaseResource() : nullptr;
    if (!area || area->ownState || !money || !People()) return false;
    switch (area->buyType) {
        case 1:
            if (!(money->goldNum >= area->buyNum)) return false;
            money->goldNum -= area->buyNum;
            break;
        case 2:
            if (money->diamondNum < area->buyNum) return false;
            money->diamondNum -= area->buyNum;
            break;
        case 3:
            if (money->buildCardNum < area->buyNum) return false;
            money->buildCardNum -= area->buyNum;
            break;
        default: return false;
    }
    // Set before the save, because the ownership test above is what keeps the area from being paid
    // for and counted twice.
    area->ownState = true;
    ApplyCompanyAreaBuffs(*area);
    Store()->SaveBaseResource();
    Store()->SaveCompanyPeopleLimits();
    Store()->SavePeopleData();
    Raise(E_EventType::E_BaseResource_Updated);
    Raise(E_EventType::E_PeopleData_Updated);
    Raise(E_EventType::E_CompanyPeopleLimits_Updated);
    return true;
}

// Adds the area's gains to the limits for good. There is no account of it as there is for
// policies, so call it once per area. The sums are clamped and cannot wrap around.
void HrPolicyLogic::ApplyCompanyAreaBuffs(const CompanyPeopleLimit& area) {
    PeopleData* p = People();
    if (!p) return;
    p->Total_PeopleLimit = records::AddClamped(p->Total_PeopleLimit, area.totalLimitBuff);
    p->Product_PeopleLimit = records::AddClamped(p->Product_PeopleLimit, area.productLimitBuff);
    p->Transport_PeopleLimit = records::AddClamped(p->Transport_PeopleLimit, area.transportLimitBuff);
    p->Sell_PeopleLimit = records::AddClamped(p->Sell_PeopleLimit, area.sellLimitBuff);
    p->Design_PeopleLimit = records::AddClamped(p->Design_PeopleLimit, area.designLimitBuff);
    // A higher total limit also makes room for as many new trainees: a gain of 10 raises both by
    // 10.
    p->Train_People = records::AddClamped(p->Train_People, area.totalLimitBuff);
}

std::string HrPolicyLogic::GetBuffDescription(const CompanyPeopleLimit* area) const {
    if (!area) return {};
    std::string text;
    // Gains below 1 are left out, and the separator goes in only between parts. A total gain of 5
    // and a sales gain of 2 read "总人口上限+5，销售部门上限+2".
    auto add = [&text](const char* pattern, int32_t buff) {
        if (buff < 1) return;
        if (!text.empty()) text += "，";
        text += textformat::Fmt(pattern, buff);
    };
    add("总人口上限+{0}", area->totalLimitBuff);
    add("各生产部门上限+{0}", area->productLimitBuff);
    add("运输部门上限+{0}", area->transportLimitBuff);
    add("销售部门上限+{0}", area->sellLimitBuff);
    add("设计部门上限+{0}", area->designLimitBuff);
    return text;
}

// ---- policy effects ----

void HrPolicyLogic::HandlePolicyEffect(PolicyData* policy, bool isActivate, float buffValue) {
    // Puts one policy's effect on or takes it off; ownState is not changed here, so the caller
    // keeps it in step with the effect.
    if (!policy || !People()) return;
    switch (policy->id) {
        case 1: HandleFreePeopleCostPolicy(isActivate, buffValue); break;
        // The fashion readers are only told that something changed; no stored value is scaled for
        // this policy.
        case 2: Raise(E_EventType::E_FashionData_Updated); break;
        case 3: HandleProductionSpeedPolicy(isActivate, buffValue); break;
        case 4: HandleTransportSpeedPolicy(isActivate, buffValue); break;
        case 5: HandleSellSpeedPolicy(isActivate, buffValue); break;
        case 6: HandleAllPeopleCostPolicy(isActivate, buffValue); break;
        case 7: HandleTrainingTimePolicy(isActivate, buffValue); break;
        case 8: HandleInventoryLimitPolicy(isActivate, buffValue); break;
        case 9: HandleResearchSpeedPolicy(isActivate, buffValue); break;
        case 10: HandleResearchLimitPolicy(isActivate, buffValue); break;
        default: break;
    }
    Store()->SavePeopleData();
    Raise(E_EventType::E_PeopleData_Updated);
}

void HrPolicyLogic::HandleFreePeopleCostPolicy(bool isActivate, float buffValue) {
    PeopleData* p = People();
    if (!p) return;
    ChangeTargets(1, isActivate, buffValue, Form::OneMinus, Rounding::WholeDouble, {DoubleField(p->Free_PeopleCost)});
    Store()->SavePeopleData();
    Raise(E_EventType::E_PeopleData_Updated);
}

void HrPolicyLogic::HandleProductionSpeedPolicy(bool isActivate, float buffValue) {
    // Without a line the multiplier would read as 1 and could not be written, and the ledger would
    // keep a wrong original for later.
    if (!FirstLine()) return;
    ChangeTargets(3, isActivate, buffValue, Form::OnePlus, Rounding::None,
                  {{[] { return static_cast<double>(ProductionMultiplier()); },
                    [](double v) { SetProductionMultiplier(static_cast<float>(v)); }}});
}

namespace {
void ScaleSellLines(int32_t id, bool isActivate, float buffValue, double SellLineData::*field) {
    SaveLoadDatas* store = Store();
    std::vector<SellLineData>* lines = store ? store->SellLineData() : nullptr;
    if (!lines) return;
    std::vector<Target> targets;
    // One target per sell line, in list order. The originals are matched by that position, so the
    // lines must not be reordered while the policy is in force.
    for (SellLineData& line : *lines) targets.push_back(DoubleField(line.*field));
    ChangeTargets(id, isActivate, buffValue, Form::OnePlus, Rounding::None, targets);
    store->SaveSellLineData();
    Raise(E_EventType::E_SellLine_Updated);
}
}  // namespace

void HrPolicyLogic::HandleTransportSpeedPolicy(bool isActivate, float buffValue) {
    ScaleSellLines(4, isActivate, buffValue, &SellLineData::transportSpeed);
}

void HrPolicyLogic::HandleSellSpeedPolicy(bool isActivate, float buffValue) {
    ScaleSellLines(5, isActivate, buffValue, &SellLineData::sellSpeed);
}

void HrPolicyLogic::HandleAllPeopleCostPolicy(bool isActivate, float buffValue) {
    PeopleData* p = People();
    if (!p) return;
    // The cost of free staff is also the target of policy 1. The two accounts fit together only
    // while one of them is in force, because each puts back the value it found; PublishPolicy
    // takes the other owned policies off first for this reason.
    ChangeTargets(6, isActivate, buffValue, Form::OneMinus, Rounding::WholeDouble,
                  {DoubleField(p->Free_PeopleCost), DoubleField(p->Design_PeopleCost),
                   DoubleField(p->Product_PeopleCost), DoubleField(p->Transport_PeopleCost),
                   DoubleField(p->Sell_PeopleCost)});
    Store()->SavePeopleData();
    Raise(E_EventType::E_PeopleData_Updated);
}

void HrPolicyLogic::HandleTrainingTimePolicy(bool isActivate, float buffValue) {
    TrainData* train = Store() ? Store()->TrainData() : nullptr;
    if (!train) return;
    // The times are integers, so the product is rounded before it is written and then clamped to
    // the 32-bit range.
    auto intField = [](int32_t& field) {
        return Target{[&field] { return static_cast<double>(field); },
                      [&field](double v) { field = records::ToInt32Clamped(v); }};
    };
    ChangeTargets(7, isActivate, buffValue, Form::OneMinus, Rounding::WholeSingle,
                  {intField(train->NormalOnceTime), intField(train->HighOnceTime)});
    Store()->SaveTrainData();
    Raise(E_EventType::E_TrainData_Updated);
}

void HrPolicyLogic::HandleInventoryLimitPolicy(bool, float) {
    // The factory and shop stock caps read policy 8 themselves while it is
    // owned; scaling their bases as well would count it twice.
    if (Store() && Store()->ProductData()) Store()->SaveProductData();
}

// The research record reads policies 9 (speed) and 10 (limit) itself while
// they are owned: a change only needs saving and telling its readers.
void HrPolicyLogic::HandleResearchSpeedPolicy(bool, float) { ResearchPolicyChanged(); }

void HrPolicyLogic::HandleResearchLimitPolicy(bool, float) { ResearchPolicyChanged(); }

// Both research policies end here, for switching on and off alike, and without a research record
// nothing is saved or announced.
void HrPolicyLogic::ResearchPolicyChanged() {
    if (!Store() || !Store()->ResearchData()) return;
    Store()->SaveResearchData();
    Raise(E_EventType::E_ResearchData_Updated);
}

// Pays with cohesion and raises the level by one step. An owned policy is taken off with its old
// buff and applied again with the new one; for a policy that is not owned only the level changes,
// and the effect waits until it is published.
bool HrPolicyLogic::UpgradePolicy(PolicyData* policy, int32_t requiredCohesion) {
    PeopleData* p = People();
    if (!policy || !p || policy->IsMaxLevel()) return false;
    // A negative price would add cohesion instead of taking it, and the negated comparison also
    // refuses a NaN balance.
    if (requiredCohesion < 0 || !(p->CohesionNum >= static_cast<float>(requiredCohesion))) return false;
    // Called for its side effect: a saved policy 3 must be entered with its present buff, because
    // after the upgrade the original would be worked back with the wrong factor.
    Ledger();
    p->CohesionNum = std::max(0.0f, p->CohesionNum - static_cast<float>(requiredCohesion));
    if (policy->ownState) {
        HandlePolicyEffect(policy, false, policy->GetCurrentBuffValue());
        policy->Upgrade();
        HandlePolicyEffect(policy, true, policy->GetCurrentBuffValue());
    } else {
        policy->Upgrade();
    }
    Store()->SavePolicyData();
    Store()->SavePeopleData();
    Raise(E_EventType::E_PolicyData_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Welfare_Updated, GetWelfareValues());
    return true;
}

// Applies the owned policies after loading and picks up a stored cooldown. Calling it again does
// no harm to the values, since a policy already applied with the same buff is skipped.
void HrPolicyLogic::RestoreActivePolicies() {
    std::vector<PolicyData>* policies = Policies();
    if (!policies) return;
    // The saved multiplier already contains policy 3; entering it first keeps the loop from
    // scaling it a second time.
    Ledger();
    for (PolicyData& policy : *policies)
        if (policy.ownState) HandlePolicyEffect(&policy, true, policy.GetCurrentBuffValue());
    ResumePolicyCooldown();
}

// ---- publishing and the switching cooldown ----

bool HrPolicyLogic::IsAnyPolicyCoolingDown() {
    // Goes by the flags on the records and not by the timer, so a cooldown still blocks publishing
    // before its timer has been restored.
    const std::vector<PolicyData>* policies = Policies();
    if (!policies) return false;
    return std::any_of(policies->begin(), policies->end(), [](const PolicyData& p) { return p.isInCooldown; });
}

// Makes one policy the only one in force and starts its cooldown; while another cooldown runs it
// refuses. Publishing the policy that is already owned leaves its values alone and only starts the
// cooldown anew.
bool HrPolicyLogic::PublishPolicy(PolicyData* policy) {
    std::vector<PolicyData>* policies = Policies();
    if (!policy || !policies || !People() || IsAnyPolicyCoolingDown()) return false;
    // Must come before ownState is set below. Otherwise a policy 3 published just now would be
    // adopted as already applied, and its effect would be skipped.
    Ledger();
    // The old effects come off in a loop of their own, while ownState still tells which policies
    // are in force; the next loop clears it.
    for (PolicyData& owned : *policies)
        if (owned.ownState && &owned != policy) HandlePolicyEffect(&owned, false, owned.GetCurrentBuffValue());
    for (PolicyData& other : *policies) {
        if (&other == policy) continue;
        other.ownState = false;
        other.ClearCooldownState();
    }
    // An interval of 3 gives 15. ResumePolicyCooldown uses the same product as its upper bound, so
    // the two must change together.
    const double cooldown = static_cast<double>(policy->policyIntervalTime) * 5.0;
    policy->SaveCooldownState(cooldown);
    policy->ownState = true;
    HandlePolicyEffect(policy, true, policy->GetCurrentBuffValue());
    Store()->SavePolicyData();
    PolicyLedger* ledger = Ledger();
    // An old timer must go first, or its end would clear the cooldown of the policy published now.
    if (ledger->cooldownTimerId != -1) OfflineTimerMgr::Instance()->RemoveTimer(ledger->cooldownTimerId);
    ledger->cooldownTimerId = -1;
    // The timer follows the flag on the record, so a policy that SaveCooldownState left without a
    // cooldown gets no timer.
    if (policy->isInCooldown) {
        ledger->cooldownPolicyId = policy->id;
        ledger->cooldownTimerId = OfflineTimerMgr::Instance()->CreateTimer(
            cooldown, engine::Callback<>::FromFunction(&HrPolicyLogic::OnPolicyCooldownEnd), {}, "PolicyCooldown");
    }
    Raise(E_EventType::E_PolicyData_Updated);
    return true;
}

// Uses only the ledger and the records and no instance, so a cooldown can end while the page that
// started it is gone.
void HrPolicyLogic::OnPolicyCooldownEnd() {
    PolicyLedger* ledger = Ledger();
    ledger->cooldownTimerId = -1;
    std::vector<PolicyData>* policies = Policies();
    if (!policies) return;
    // Only the policy the timer was started for is released, and only if it is still owned.
    for (PolicyData& p : *policies)
        if (p.id == ledger->cooldownPolicyId && p.ownState) p.ClearCooldownState();
    Store()->SavePolicyData();
    // The cards unlock and the publish button returns.
    Raise(E_EventType::E_PolicyData_Updated);
}

void HrPolicyLogic::ResumePolicyCooldown() {
    std::vector<PolicyData>* policies = Policies();
    PolicyLedger* ledger = Ledger();
    // Loading and the end of a pause both lead here; a timer that already runs is left alone, so
    // the countdown is not started twice.
    if (!policies || ledger->cooldownTimerId != -1) return;
    for (PolicyData& p : *policies) {
        if (!p.isInCooldown) continue;
        // A countdown with nothing left, on a policy not in force, or with
        // more left than the whole interval (a damaged save) is over.
        const double whole = static_cast<double>(p.policyIntervalTime) * 5.0;
        // With an interval of 3 the whole is 15: 9 left goes on for 9, while 0 or 20 left clears
        // the cooldown and frees the cards.
        if (!p.ownState || p.remainingTime <= 0 || p.remainingTime > whole) {
            p.ClearCooldownState();
            Store()->SavePolicyData();
            Raise(E_EventType::E_PolicyData_Updated);
            continue;
        }
        ledger->cooldownPolicyId = p.id;
        ledger->cooldownTimerId = OfflineTimerMgr::Instance()->CreateTimer(
            p.remainingTime, engine::Callback<>::FromFunction(&HrPolicyLogic::OnPolicyCooldownEnd), {},
            "PolicyCooldown_Restored");
        // There is one timer for the whole game, so the search ends with the first cooldown that
        // can go on.
        return;
    }
}

// Brings the record up to date from the timer without saving it; SavePolicyCooldownState does
// both.
void HrPolicyLogic::WritePolicyCooldownRemaining() {
    PolicyLedger* ledger = PolicyLedger::Instance();
    std::vector<PolicyData>* policies = Policies();
    if (!ledger || ledger->cooldownTimerId == -1 || !policies) return;
    const double left = OfflineTimerMgr::Instance()->GetRemainingTime(ledger->cooldownTimerId);
    for (PolicyData& p : *policies)
        if (p.id == ledger->cooldownPolicyId && p.isInCooldown) p.SaveCooldownState(left);
}

void HrPolicyLogic::SavePolicyCooldownState() {
    PolicyLedger* ledger = PolicyLedger::Instance();
    // Without a running timer the time on the record is already the latest, and there is nothing
    // to write.
    if (!ledger || ledger->cooldownTimerId == -1 || !Policies()) return;
    WritePolicyCooldownRemaining();
    Store()->SavePolicyData();
}

bool HrPolicyLogic::HasPolicyCooldownTimer() { return PolicyLedger::Instance()->cooldownTimerId != -1; }

// The timer is exact while it runs. Without one, as during a pause, the time stored on the first
// cooling policy is given, and 0 when none is cooling.
double HrPolicyLogic::PolicyCooldownRemaining() {
    PolicyLedger* ledger = PolicyLedger::Instance();
    if (ledger->cooldownTimerId != -1) return OfflineTimerMgr::Instance()->GetRemainingTime(ledger->cooldownTimerId);
    if (const std::vector<PolicyData>* policies = Policies())
        for (const PolicyData& p : *policies)
            if (p.isInCooldown) return p.GetRemainingTime();
    return 0;
}
