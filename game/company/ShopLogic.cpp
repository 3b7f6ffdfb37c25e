/*
 * Converts ad cards and rewarded videos into cards, diamonds, gold, research points and the
 * automatic material purchase. A watched video for cards runs OnWatchAd, ForceWatchAdForReward and
 * OnWatchAdRewarded in turn, and the last of these starts the cool-down timer. The three reward
 * buttons meet in GetReward, which fixes an amount, packs the payout into a closure and hands it
 * to UseAdCard or WatchAdForReward. All of them share the save's ad record, which is fetched again
 * in each callback because a video ends long after the press. Changes to that record are saved
 * first and announced afterwards.
 */
#include "game/company/ShopLogic.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/company/CompanyStore.h"
#include "game/company/FiniteMoney.h"
#include "game/data/buff/ModifierType.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/framework/EventCenter.h"
#include "game/framework/PlayerNotice.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/services/AdManager.h"
// AdManager::Instance() makes the manager, whose ad service is only declared in its header.

namespace {

SaveLoadDatas* Store() { return CompanyStore(); }
::AdData* Ad() { return Store() ? Store()->AdData() : nullptr; }
void Raise(E_EventType e) { EventCenter::Instance()->EventTrigger(e); }

// Store() is used without a test here, so callers must have obtained a non-null Ad() first.
void SaveAdAndNotify() {
    Store()->SaveAdData();
    Raise(E_EventType::E_AdData_Updated);
}

// The ad's cards: a second one when the draw falls below the doubling
// chance. A chance of 1 or more always doubles, also on a draw of exactly 1.
int32_t CardsForOneAd() {
    const float chance = records::Modifier(ModifierType::AdWatchDoublechance);
    const float r = engine::Random::Value();
    return (chance >= 1.0f || r < chance) ? 2 : 1;
}

}  // namespace

// The cool-down belongs to this component and not to the save: its timer is removed here, and a
// new ShopLogic starts with the id at -1, free to watch at once.
void ShopLogic::OnDestroy() {
    if (watchAdCooldownTimerId == -1) return;
    if (TimerMgr* timers = TimerMgr::Instance()) timers->RemoveTimer(watchAdCooldownTimerId);
    watchAdCooldownTimerId = -1;
}

// ---- ad cards ----

void ShopLogic::OnWatchAd() {
    // The cool-down is tested when the button is pressed, not when the video pays out.
    if (IsWatchAdOnCooldown()) return;
    // The callback can outlive the shop, so it holds a Ref and asks for the object again instead
    // of capturing a bare this.
    engine::Ref<ShopLogic> self(this);
    ForceWatchAdForReward([self] {
        if (ShopLogic* shop = self.Get()) shop->OnWatchAdRewarded();
    });
}

bool ShopLogic::IsWatchAdOnCooldown() {
    if (watchAdCooldownTimerId == -1) return false;
    TimerMgr* timers = TimerMgr::Instance();
    // The id alone proves nothing, since the timer behind it may already be gone; the timer
    // manager has the last word. Without a manager no cool-down is reported.
    return timers && timers->IsTimerValid(watchAdCooldownTimerId);
}

float ShopLogic::GetWatchAdCooldownRemainingTime() {
    if (!IsWatchAdOnCooldown()) return 0.0f;
    TimerMgr* timers = TimerMgr::Instance();
    // The manager cannot be null here, because IsWatchAdOnCooldown answers true only when there is
    // one. Progress is the elapsed share and the interval is in milliseconds: at progress 0.25 of
    // 10000 ms, 0.75 * 10000 / 1000 leaves 7.5 seconds.
    const float left = 1.0f - timers->GetTimerProgress(watchAdCooldownTimerId);
    return left * static_cast<float>(timers->GetTimerInterval(watchAdCooldownTimerId)) / 1000.0f;
}

void ShopLogic::ForceWatchAdForReward(Action onComplete) {
    ::AdData* ad = Ad();
    if (!ad) return;
    // With a limit of 10, a count of 9 still starts a video and a count of 10 shows the notice.
    if (ad->adTodayGetNum >= ad->adDailyLimit) {
        PlayerNotice::Show("当日广告上限", textformat::Fmt("当日广告观看数量已达上限：{0}", ad->adDailyLimit));
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The count and the completion belong to the player's records: they are
    // kept even when the shop has gone by the time the video rewards.
    ads->ShowRewardedAd([onComplete = std::move(onComplete)] {
        ::AdData* record = Ad();
        if (!record) return;
        // The count rises only when the video rewards, so a video that is not rewarded uses up
        // none of the day's limit. It is saved before onComplete runs.
        record->adTodayGetNum += 1;
        SaveAdAndNotify();
        if (onComplete) onComplete();
    });
}

void ShopLogic::OnWatchAdRewarded() {
    ::AdData* ad = Ad();
    if (!ad) return;
    ad->adCardNum = records::AddClamped(ad->adCardNum, CardsForOneAd());
    SaveAdAndNotify();
    if (TimerMgr* timers = TimerMgr::Instance()) {
        // A second video's reward can arrive while a cool-down is running, as only the press is
        // checked. Without this removal the older timer would end first and clear the id of the
        // newer one.
        if (watchAdCooldownTimerId != -1) timers->RemoveTimer(watchAdCooldownTimerId);
        watchAdCooldownTimerId = timers->CreateTimer(true, WATCH_AD_COOLDOWN_MS,
                                                     engine::Callback<>::Make(this, &ShopLogic::OnWatchAdCooldownEnd));
    }
}

void ShopLogic::OnWatchAdCooldownEnd() {
    // Cleared before the event, so a listener that asks IsWatchAdOnCooldown in response already
    // gets false.
    watchAdCooldownTimerId = -1;
    Raise(E_EventType::E_AdData_Updated);
}

// ---- resource rewards ----

float ShopLogic::GetAdDiamondNum() {
    const ::AdData* ad = Ad();
    return ad ? static_cast<float>(ad->adDiamondNum) : 0.0f;
}

// Worth a stretch of the first production line's income: a speed of 500 and a time number of 600
// give 300000. With no ad record or no production line the reward is 0.
double ShopLogic::GetAdGoldNum() {
    const ::AdData* ad = Ad();
    const std::vector<ProductData>* lines = Store() ? Store()->ProductData() : nullptr;
    if (!ad || !lines || lines->empty()) return 0.0;
    return lines->front().moneyTotalSpeedMax * static_cast<double>(ad->adGoldTimeNum);
}

float ShopLogic::GetAdResearchPoint() {
    const ::AdData* ad = Ad();
    const ::ResearchData* research = Store() ? Store()->ResearchData() : nullptr;
    if (!ad || !research) return 0.0f;
    return ad->adResearchTimeNum * research->baseResearchSpeed;
}

// The modifier is a factor, not an amount to add: a base of 50 with a modifier of 1.2 pays 60. The
// gold and research versions work the same way.
float ShopLogic::GetFinalAdDiamondNum() {
    return GetAdDiamondNum() * records::Modifier(ModifierType::ShopGetDiamondAdd);
}

double ShopLogic::GetFinalAdGoldNum() {
    return GetAdGoldNum() * static_cast<double>(records::Modifier(ModifierType::ShopGetGoldAdd));
}

float ShopLogic::GetFinalAdResearchPoint() {
    return GetAdResearchPoint() * records::Modifier(ModifierType::ShopGetResearchAdd);
}

void ShopLogic::OnGetDiamond() { GetReward(Reward::Diamond); }
void ShopLogic::OnGetGold() { GetReward(Reward::Gold); }
void ShopLogic::OnGetResearchPoint() { GetReward(Reward::ResearchPoint); }

// Works out the amount and its text, builds the payout, then chooses how the player pays: a held
// ad card goes first, a video otherwise.
void ShopLogic::GetReward(Reward kind) {
    ::AdData* ad = Ad();
    if (!ad) return;
    // The amount is fixed when the button is pressed, not when the video ends.
    double amount = 0;
    std::string amountText;
    std::string typeText;
    switch (kind) {
        case Reward::Diamond:
            amount = GetFinalAdDiamondNum();
            amountText = textformat::DefaultText(records::ToInt64Clamped(amount));
            typeText = "钻石";
            break;
        case Reward::Gold:
            amount = KeepFinite(GetFinalAdGoldNum(), "[ShopLogic] ad gold reward");
            amountText = FormatNumData::Instance()->FormatNumber(amount);
            typeText = "金币";
            break;
        case Reward::ResearchPoint:
            amount = GetFinalAdResearchPoint();
            amountText = textformat::DefaultText(records::ToInt64Clamped(amount));
            typeText = "研究点";
            break;
    }
    // Captures only the kind and the amount, never this, so the payout still works if the shop is
    // destroyed during the video. The store is looked up again for the same reason.
    Action grant = [kind, amount] {
        SaveLoadDatas* store = Store();
        if (!store) return;
        switch (kind) {
            case Reward::Diamond:
                if (::BaseResource* base = store->BaseResource()) {
                    // Diamonds are whole numbers in the save, so the amount is converted first and
                    // the sum is clamped as well.
                    base->diamondNum = records::AddClamped(base->diamondNum, records::ToInt32Clamped(amount));
                    store->SaveBaseResource();
                    Raise(E_EventType::E_BaseResource_Updated);
                }
                break;
            case Reward::Gold:
                if (::BaseResource* base = store->BaseResource()) {
                    // Checked again although the amount already was: two finite doubles can still
                    // add up to infinity.
                    base->goldNum = KeepFinite(base->goldNum + amount, "[ShopLogic] goldNum");
                    store->SaveBaseResource();
                    Raise(E_EventType::E_BaseResource_Updated);
                }
                break;
            case Reward::ResearchPoint:
                // In full, also beyond the research limit.
                if (::ResearchData* research = store->ResearchData()) {
                    // Added with its fraction, while the notice shows a whole number. The sum is
                    // formed in double and narrowed afterwards.
                    research->researchPoint =
                        KeepFiniteFloat(static_cast<double>(research->researchPoint) + amount, "[ShopLogic] researchPoint");
                    store->SaveResearchData();
                    Raise(E_EventType::E_ResearchData_Updated);
                }
                break;
        }
    };
    // The card path pays at once and shows its own notice; on the video path the two texts go to
    // the ad manager instead.
    if (ad->adCardNum >= 1) {
        UseAdCard([grant, amountText, typeText] {
            grant();
            PlayerNotice::Show("获得资源", "获得 " + amountText + " " + typeText);
        });
        return;
    }
    WatchAdForReward(std::move(grant), amountText, typeText);
}

void ShopLogic::UseAdCard(Action onComplete) {
    ::AdData* ad = Ad();
    if (!ad || ad->adCardNum < 1) return;
    ad->adCardNum -= 1;
    // The spent card is saved and announced before the reward is granted, so listeners see the
    // lower card count first.
    SaveAdAndNotify();
    if (onComplete) onComplete();
}

// Unlike ForceWatchAdForReward, this does not touch adTodayGetNum itself. Without an ad manager
// nothing is granted and onComplete is dropped.
void ShopLogic::WatchAdForReward(Action onComplete, const std::string& rewardAmount, const std::string& rewardType) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->PlayAdWithRewardTips(std::move(onComplete), {}, false, rewardAmount, rewardType);
}

// ---- the automatic material purchase ----

void ShopLogic::OnAutoMaterialBuy() {
    ::AdData* ad = Ad();
    if (!ad) return;
    if (ad->hasAutoMaterial) {
        // Owned already: buying it again would charge for nothing.
        EnableAutoMaterial();
        return;
    }
    // Holding exactly the price is enough: 5 cards at a price of 5 leave 0. This test also keeps
    // the subtraction below from going under zero.
    if (ad->adCardNum < ad->AutoMaterualCardNum) {
        engine::Log::Info("广告卡数量不足");
        return;
    }
    ad->adCardNum -= ad->AutoMaterualCardNum;
    SaveAdAndNotify();
    EnableAutoMaterial();
}

// Sets both ownership and the switch, and charges nothing; the price is taken only in
// OnAutoMaterialBuy.
void ShopLogic::EnableAutoMaterial() {
    ::AdData* ad = Ad();
    if (!ad) return;
    ad->hasAutoMaterial = true;
    ad->autoMaterialEnabled = true;
    SaveAdAndNotify();
}

void ShopLogic::ToggleAutoMaterial() {
    ::AdData* ad = Ad();
    if (!ad) return;
    // Flips the switch only. hasAutoMaterial stays as it is, so switching off does not lose the
    // purchase.
    ad->autoMaterialEnabled = !ad->autoMaterialEnabled;
    SaveAdAndNotify();
}
