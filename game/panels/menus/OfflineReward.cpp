/*
 * Shows the gold and research earned while away and pays them out once, singly or doubled after an
 * ad. SetOfflineRewardData stores the offer and draws it; the two pay buttons both end in Pay, the
 * ad button by way of AdManager's callbacks. Four flags decide whether a payment may start: reward
 * already paid, ad pending, network check pending and tampering detected. Pay changes the records,
 * saves them, raises the events and hides the popup.
 */
#include "game/panels/common/ChildSearch.h"
#include "game/panels/menus/OfflineReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/menus/MenuWidgets.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

using menuwidgets::SetText;
using menuwidgets::Show;

namespace {
SaveLoadDatas* Store() { return SaveLoadDatas::Instance(); }
}  // namespace

// The part of the reward that still fits under the cap: pool 95, cap 100 and reward 20 give 5. A
// pool already over the cap gives 0, not a negative number.
float OfflineReward::ClaimableResearch(float pool, float cap, float reward) {
    return std::max(0.0f, std::min(reward, cap - pool));
}

// Fills the pool up to the cap, so 95 + 20 with a cap of 100 gives 100. A pool already above the
// cap is kept: 120 stays 120 and is not cut down to 100.
float OfflineReward::PoolAfterClaim(float pool, float cap, float reward) {
    if (pool >= cap) return pool;
    return std::min(pool + std::max(0.0f, reward), cap);
}

void OfflineReward::Awake() {
    BasePanel::Awake();
    // Optional returns null for a control the template leaves out, and the later steps test each
    // reference before using it.
    auto label = [this](const char* name) {
        return engine::Ref<engine::TextGraphic>(menuwidgets::Optional<engine::TextGraphic>(*this, name));
    };
    auto button = [this](const char* name) {
        return engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, name));
    };
    goldNumTmp = label("GoldNumTmp");
    researchNumTmp = label("ResearchNumTmp");
    offlineTimeTmp = label("OfflineTimeTmp");
    researchLimitTmp = label("ResearchLimitTmp");
    cheatTmp = label("CheatTmp");
    getRewardBtn = button("GetRewardBtn");
    offlineAdConfirmBtn = button("OfflineAdConfirmBtn");
    closeBtn = button("CloseBtn");
    noCheat = engine::Ref<engine::GameObject>(childsearch::FindDepthFirst(gameObject(), "NoCheat"));
    // Both icons are searched for under the ad button, so without that button they stay empty and
    // UpdateAdButtonDisplay has no effect.
    if (engine::Button* ad = offlineAdConfirmBtn.Get()) {
        adIcon = engine::Ref<engine::GameObject>(childsearch::FindDepthFirst(ad->gameObject(), "AdIcon"));
        adCardIcon = engine::Ref<engine::GameObject>(childsearch::FindDepthFirst(ad->gameObject(), "AdCardIcon"));
    }
    if (engine::Button* b = getRewardBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &OfflineReward::OnGetRewardClick));
    if (engine::Button* b = offlineAdConfirmBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &OfflineReward::OnAdRewardClick));
    if (engine::Button* b = closeBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &OfflineReward::OnCloseClick));
    Show(researchLimitTmp, false);
}

void OfflineReward::OnEnable() {
    // The flag keeps the listener single and pairs it with OnDisable. Card changes made while the
    // popup is disabled are not heard, which is why SetOfflineRewardData also refreshes the icons.
    if (listening_) return;
    listening_ = true;
    EventCenter::Instance()->AddEventListener(E_EventType::E_AdData_Updated, this,
                                              &OfflineReward::UpdateAdButtonDisplay);
}

void OfflineReward::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::Instance()->RemoveEventListener(E_EventType::E_AdData_Updated, this,
                                                 &OfflineReward::UpdateAdButtonDisplay);
}

void OfflineReward::SetOfflineRewardData(double goldReward, float researchReward, float timeSeconds,
                                         bool cheatDetected) {
    if (rewardPaid_) {
        // This launch's offer has been taken: a later answer of the network
        // check must not offer it again.
        engine::Log::Info("[OfflineReward] 离线收益已领取，忽略新的离线数据");
        if (gameObject()->activeSelf()) Hide();
        return;
    }
    // NaN, infinite and negative rewards become 0, so a bad input can neither reduce the gold nor
    // spoil the total.
    offlineGoldReward = std::isfinite(goldReward) ? std::max(0.0, goldReward) : 0.0;
    offlineResearchReward = std::isfinite(researchReward) && researchReward > 0 ? researchReward : 0.0f;
    offlineTimeSeconds = timeSeconds;
    isCheatDetected = cheatDetected;
    UpdateUI();
    UpdateAdButtonDisplay();
}

// While the check is pending both pay buttons are greyed out, and the click handlers refuse as
// well.
void OfflineReward::SetWaitingForNetworkCheck(bool waiting) {
    waitingForNetwork_ = waiting;
    UpdatePayButtons();
}

// Without research data the cap is 0, so nothing counts as claimable.
float OfflineReward::ResearchCap() const {
    auto* research = Store() ? Store()->ResearchData() : nullptr;
    return research ? static_cast<float>(research->CurrentResearchLimit()) : 0.0f;
}

void OfflineReward::UpdateUI() {
    engine::Log::Info(textformat::Fmt("[OfflineReward] 开始更新UI - 时间:{0}秒, 作弊:{1}", offlineTimeSeconds,
                                      isCheatDetected));
    // Only the message remains, with the pay buttons hidden; the close button is not touched, so
    // the popup can still be dismissed.
    if (isCheatDetected) {
        Show(noCheat, false);
        Show(cheatTmp, true);
        SetText(cheatTmp, "检测到时间异常，请检查网络和系统时间。\n本次无法获得离线收益");
        Show(researchLimitTmp, false);
        Show(getRewardBtn, false);
        Show(offlineAdConfirmBtn, false);
        return;
    }
    // Shown again explicitly, because an earlier call with tampering detected may have hidden
    // them.
    Show(noCheat, true);
    Show(cheatTmp, false);
    Show(getRewardBtn, true);
    Show(offlineAdConfirmBtn, true);
    UpdatePayButtons();

    if (goldNumTmp)
        goldNumTmp->SetText(FormatNumData::Instance()->FormatNumber(offlineGoldReward));
    else
        engine::Log::Warning("[OfflineReward] goldNumTmp 为 null！");

    auto* research = Store() ? Store()->ResearchData() : nullptr;
    const float pool = research ? research->researchPoint : 0.0f;
    const float cap = ResearchCap();
    if (researchNumTmp)
        researchNumTmp->SetText(textformat::Fmt("{0:F1}", ClaimableResearch(pool, cap, offlineResearchReward)));
    else
        engine::Log::Warning("[OfflineReward] researchNumTmp 为 null！");

    // From one hour up the time is shown in hours, below that in minutes: 5400 seconds reads 1.5
    // hours and 1800 seconds reads 30 minutes.
    const float hours = offlineTimeSeconds / 3600.0f;
    if (offlineTimeTmp)
        offlineTimeTmp->SetText(hours >= 1 ? textformat::Fmt("离线时间：{0:F1}小时", hours)
                                           : textformat::Fmt("离线时间：{0:F0}分钟", hours * 60.0f));
    else
        engine::Log::Warning("[OfflineReward] offlineTimeTmp 为 null！");

    if (research && research->isResearchSystemActivated) {
        // A reward that exactly fills the pool counts as reaching the limit: 80 + 20 with a cap of
        // 100 shows the note, although all 20 points are claimable.
        const bool full = pool + offlineResearchReward >= cap;
        Show(researchLimitTmp, full);
        if (full) SetText(researchLimitTmp, "（已达上限）");
    } else {
        Show(researchLimitTmp, true);
        SetText(researchLimitTmp, "（未解锁）");
    }
}

void OfflineReward::UpdateAdButtonDisplay() {
    auto* ad = Store() ? Store()->AdData() : nullptr;
    // Holding at least one ad card swaps the video icon for the card icon.
    const bool cards = ad && ad->adCardNum > 0;
    Show(adCardIcon, cards);
    Show(adIcon, !cards);
}

void OfflineReward::UpdatePayButtons() {
    // Tampering is not part of this test because UpdateUI hides both buttons in that case.
    const bool usable = !waitingForNetwork_ && !adPending_ && !rewardPaid_;
    menuwidgets::SetUsable(getRewardBtn, usable);
    menuwidgets::SetUsable(offlineAdConfirmBtn, usable);
}

void OfflineReward::OnGetRewardClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    if (rewardPaid_ || adPending_ || waitingForNetwork_ || isCheatDetected) return;
    Pay(1);
}

void OfflineReward::OnAdRewardClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    if (rewardPaid_ || adPending_ || waitingForNetwork_ || isCheatDetected) return;
    // Set before the ad is requested, so that a second click or the single claim cannot pay while
    // the ad is open, and so that a callback arriving during the call finds the flag already set.
    adPending_ = true;
    UpdatePayButtons();
    // The callbacks can arrive after the popup is destroyed; the reference is then empty and they
    // do nothing.
    engine::Ref<OfflineReward> self(this);
    AdManager::Instance()->PlayAdWithCheck(
        [self] {
            if (OfflineReward* me = self.Get()) {
                me->adPending_ = false;
                me->ClaimDoubleReward();
            }
        },
        [self] {
            // No ad was completed, so the buttons return and the player can try again or take the
            // single reward.
            if (OfflineReward* me = self.Get()) {
                me->adPending_ = false;
                me->UpdatePayButtons();
            }
        },
        false);
}

void OfflineReward::ClaimDoubleReward() {
    // The offer may have been withdrawn (tampering) while the video played.
    if (rewardPaid_ || isCheatDetected) {
        UpdatePayButtons();
        return;
    }
    Pay(2);
}

// Pays the offer times the factor, 1 for the plain claim and 2 after an ad.
void OfflineReward::Pay(int factor) {
    auto* store = Store();
    auto* res = store ? store->BaseResource() : nullptr;
    auto* research = store ? store->ResearchData() : nullptr;
    // Leaving before the flag is set keeps the offer open when the records are not available.
    if (!res || !research) return;
    // Set before the events are raised, so nothing they trigger can start a second payment.
    rewardPaid_ = true;
    const double gold = factor * offlineGoldReward;
    const float poolBefore = research->researchPoint;
    res->goldNum += gold;
    // Only the research is capped. With a pool of 90, a cap of 100 and a reward of 8, a doubled
    // claim offers 16 but the pool stops at 100, and the tip reports 10.
    research->researchPoint =
        PoolAfterClaim(research->researchPoint, ResearchCap(), static_cast<float>(factor) * offlineResearchReward);
    store->SaveBaseResource();
    store->SaveResearchData();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_ResearchData_Updated);
    // What the claim paid, as the popup counted it.
    std::string paid = textformat::Fmt("获得 {0} 金币", FormatNumData::Instance()->FormatNumber(gold));
    // Measured from the pool itself, so the tip names the points really added and leaves them out
    // when the pool was already full.
    if (const float points = research->researchPoint - poolBefore; points > 0)
        paid += textformat::Fmt("、{0:F1} 研究点", points);
    TipsPanel::ShowTips("离线收益", paid);
    Hide();
}

// Closing pays nothing and leaves the offer unmarked, so a later SetOfflineRewardData can still
// fill the popup.
void OfflineReward::OnCloseClick() {
    GameAudioMgr::Instance()->PlayNormalClick();
    Hide();
}

void OfflineReward::Hide() { UIMgr::Instance()->HidePanel<OfflineReward>(); }
