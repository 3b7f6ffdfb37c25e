/*
 * Draws the ad shop from the saved ad data and hands its clicks to a ShopLogic component that
 * Awake adds to the panel's own object. While the panel is enabled, two data events redraw
 * everything, and two repeating timers refresh the reset countdown and the ad button's cool-down.
 * Awake has to run first, because it resolves the widgets and the logic that the refresh methods
 * read. When the countdown runs out, a one-frame routine asks AdManager for the reset and then
 * redraws.
 */
#include "game/panels/menus/ShopPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ShopLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameSettings.h"
#include "game/framework/TimerMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/FormatNumData.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/menus/MenuWidgets.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

using menuwidgets::SetText;
using menuwidgets::Show;

namespace {
::AdData* Ad() {
    // Gives null when the store does not exist, so callers test the result before reading
    // counters.
    auto* store = SaveLoadDatas::Instance();
    return store ? store->AdData() : nullptr;
}
}  // namespace

// Each known name binds one template reference, and SetRef's result is passed on as the answer.
// Any other name goes to BasePanel.
bool ShopPanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "watchAdBtn") return SetRef(watchAdBtn, v);
    if (name == "CheatDailyAdNumBtn") return SetRef(CheatDailyAdNumBtn, v);
    if (name == "watchAdTextGo") return SetRef(watchAdTextGo, v);
    if (name == "intervalTimeTmp") return SetRef(intervalTimeTmp, v);
    if (name == "diamondAdCardIcon") return SetRef(diamondAdCardIcon, v);
    if (name == "diamondWatchAd") return SetRef(diamondWatchAd, v);
    if (name == "goldAdCardIcon") return SetRef(goldAdCardIcon, v);
    if (name == "goldWatchAd") return SetRef(goldWatchAd, v);
    if (name == "researchAdCardIcon") return SetRef(researchAdCardIcon, v);
    if (name == "researchWatchAd") return SetRef(researchWatchAd, v);
    if (name == "autoAdCard") return SetRef(autoAdCard, v);
    if (name == "autoAdIcon") return SetRef(autoAdIcon, v);
    if (name == "autoMaterialCostText") return SetRef(autoMaterialCostText, v);
    return BasePanel::SetField(name, v);
}

void ShopPanel::Awake() {
    BasePanel::Awake();
    shopLogic = engine::Ref<ShopLogic>(gameObject()->AddComponent<ShopLogic>());
    // These widgets are looked up by name and may be absent, so later code tests the references
    // before using them.
    auto button = [this](const char* name) {
        return engine::Ref<engine::Button>(menuwidgets::Optional<engine::Button>(*this, name));
    };
    auto label = [this](const char* name) {
        return engine::Ref<engine::TextGraphic>(menuwidgets::Optional<engine::TextGraphic>(*this, name));
    };
    diamondGetBtn = button("DiamondGetBtn");
    goldGetBtn = button("GoldGetBtn");
    researchPointGetBtn = button("ResearchPointGetBtn");
    ReturnBtn = button("ReturnBtn");
    autoMaterialBuyBtn = button("AutoMaterialBuyBtn");
    autoMaterialSwitchBtn = button("AutoMaterialSwitchBtn");
    // The switch's caption has no name of its own here; it is taken from the text found beneath
    // the button.
    if (engine::Button* sw = autoMaterialSwitchBtn.Get())
        autoMaterialSwitchText =
            engine::Ref<engine::TextGraphic>(sw->gameObject()->GetComponentInChildren<engine::TextGraphic>(true));
    AdLimitDescribe = label("AdLimitDescribe");
    AdLimitTime = label("AdLimitTime");
    AdCardNumTmp = label("AdCardNumTmp");
    DiamondNumTmp = label("DiamondNumTmp");
    GoldNumTmp = label("GoldNumTmp");
    ResearchPointNumTmp = label("ResearchPointNumTmp");
    // A developer shortcut: not for players.
    if (!GameSettings::Instance()->GetBool("developer.cheats", false)) Show(CheatDailyAdNumBtn, false);
    UpdateAutoMaterialButtons();
}

void ShopPanel::OnEnable() {
    // The flag keeps a repeated enable from registering UpdateUI twice, which would redraw the
    // panel twice for each event. OnDisable clears it and removes the same two listeners.
    if (!listening_) {
        listening_ = true;
        auto* ec = EventCenter::Instance();
        ec->AddEventListener(E_EventType::E_AdData_Updated, this, &ShopPanel::UpdateUI);
        ec->AddEventListener(E_EventType::E_BuffData_Updated, this, &ShopPanel::UpdateUI);
    }
    // Any timers still running are removed before their ids are overwritten; once an id is lost,
    // its timer could no longer be stopped.
    StopTimers();
    auto* timers = TimerMgr::Instance();
    // Both displays are drawn once by hand next to creating their timers, so the panel does not
    // open with stale text while it waits for a tick.
    UpdateAdResetTimeDisplay();
    resetTimerId_ = timers->CreateTimer(true, kResetTickMs, engine::Callback<>::Make(this, &ShopPanel::UpdateAdResetTimeDisplay),
                                        0, {}, true);
    UpdateWatchAdCooldownStatus();
    cooldownTimerId_ = timers->CreateTimer(
        true, kCooldownTickMs, engine::Callback<>::Make(this, &ShopPanel::UpdateWatchAdCooldownStatus), 0, {}, true);
    UpdateUI();
}

void ShopPanel::OnDisable() {
    if (listening_) {
        listening_ = false;
        auto* ec = EventCenter::Instance();
        ec->RemoveEventListener(E_EventType::E_AdData_Updated, this, &ShopPanel::UpdateUI);
        ec->RemoveEventListener(E_EventType::E_BuffData_Updated, this, &ShopPanel::UpdateUI);
    }
    StopTimers();
}

void ShopPanel::StopTimers() {
    if (auto* timers = TimerMgr::Instance()) {
        // An id of -1 means no timer. Since both ids go back to -1 below, calling this again
        // without new timers does nothing.
        if (resetTimerId_ > 0) timers->RemoveTimer(resetTimerId_);
        if (cooldownTimerId_ > 0) timers->RemoveTimer(cooldownTimerId_);
    }
    resetTimerId_ = cooldownTimerId_ = -1;
}

void ShopPanel::ClickBtn(const std::string& btnName) {
    ShopLogic* logic = shopLogic.Get();
    // Closing and the developer reset come before the check on the logic, so they still work when
    // ShopLogic is absent.
    if (btnName == "ReturnBtn") {
        UIMgr::Instance()->HidePanel<ShopPanel>();
        return;
    }
    if (btnName == "CheatDailyAdNumBtn") {
        OnCheatDailyAdNum();
        return;
    }
    if (!logic) return;
    if (btnName == "DiamondGetBtn") logic->OnGetDiamond();
    else if (btnName == "GoldGetBtn") logic->OnGetGold();
    else if (btnName == "ResearchPointGetBtn") logic->OnGetResearchPoint();
    else if (btnName == "WatchAdBtn") logic->OnWatchAd();
    else if (btnName == "AutoMaterialBuyBtn") logic->OnAutoMaterialBuy();
    else if (btnName == "AutoMaterialSwitchBtn") {
        // The toggle changes saved state, so the caption is redrawn right after it instead of
        // relying on an event to arrive.
        logic->ToggleAutoMaterial();
        UpdateAutoMaterialButtons();
    }
}

// Redraws everything that depends on ad data; without that data the widgets keep what they last
// showed. It runs on both events, at enable, and after either kind of reset.
void ShopPanel::UpdateUI() {
    ::AdData* ad = Ad();
    if (!ad) return;
    SetText(AdLimitDescribe, textformat::Fmt("当前看广告上限次数：{0}/{1}次", ad->adTodayGetNum, ad->adDailyLimit));
    SetText(AdCardNumTmp, textformat::Fmt("拥有广告卡：{0}", ad->adCardNum));
    UpdateAdResetTimeDisplay();
    auto* numbers = FormatNumData::Instance();
    // The amounts come from the logic, not from the ad data, so without it they are blanked and no
    // old figure stays on screen.
    if (ShopLogic* logic = shopLogic.Get()) {
        SetText(DiamondNumTmp, numbers->FormatNumber(logic->GetFinalAdDiamondNum()));
        SetText(GoldNumTmp, numbers->FormatNumber(logic->GetFinalAdGoldNum()));
        SetText(ResearchPointNumTmp, numbers->FormatNumber(logic->GetFinalAdResearchPoint()));
    } else {
        SetText(DiamondNumTmp, "");
        SetText(GoldNumTmp, "");
        SetText(ResearchPointNumTmp, "");
    }
    // Owning at least one card turns all three rewards to the card icon; with 0 cards the watch-ad
    // mark shows instead. The two are always opposites.
    const bool cards = ad->adCardNum > 0;
    Show(diamondAdCardIcon, cards);
    Show(diamondWatchAd, !cards);
    Show(goldAdCardIcon, cards);
    Show(goldWatchAd, !cards);
    Show(researchAdCardIcon, cards);
    Show(researchWatchAd, !cards);
    UpdateAutoMaterialButtons();
    Show(autoAdCard, cards);
    Show(autoAdIcon, !cards);
    SetText(autoMaterialCostText, textformat::Fmt("{0}张", ad->AutoMaterualCardNum));
    // Buying needs the full price in cards: at a price of 5, the button is disabled with 4 cards
    // and enabled with 5.
    if (engine::Button* buy = autoMaterialBuyBtn.Get()) buy->SetInteractable(ad->adCardNum >= ad->AutoMaterualCardNum);
    // This has to follow the general icon switch above, because it overrides it: with 0 cards that
    // switch would have shown the video icon.
    if (!ad->hasAutoMaterial) {
        // Bought with cards, never by video.
        Show(autoAdIcon, false);
        Show(autoAdCard, true);
    }
}

// Exactly one of the two buttons is meant to show: buy before the purchase, switch after it. The
// caption is written only once the switch is in use.
void ShopPanel::UpdateAutoMaterialButtons() {
    ::AdData* ad = Ad();
    if (!ad) return;
    Show(autoMaterialBuyBtn, !ad->hasAutoMaterial);
    Show(autoMaterialSwitchBtn, ad->hasAutoMaterial);
    if (ad->hasAutoMaterial) SetText(autoMaterialSwitchText, ad->autoMaterialEnabled ? "自动购买：开启" : "自动购买：关闭");
}

void ShopPanel::UpdateAdResetTimeDisplay() {
    if (!AdLimitTime) return;
    const float t = AdManager::Instance()->GetTimeUntilReset();
    if (t > 0) {
        // Fractions are cut off, not rounded. For 3725.9 seconds the hours are 1, the rest of
        // 125.9 gives 2 minutes, and the seconds are 5, so the label reads 01:02:05.
        const auto hours = static_cast<int32_t>(t / 3600);
        const auto minutes = static_cast<int32_t>(std::fmod(t, 3600.0f) / 60);
        const auto seconds = static_cast<int32_t>(std::fmod(t, 60.0f));
        AdLimitTime->SetText(textformat::Fmt("({0:D2}:{1:D2}:{2:D2}后重置)", hours, minutes, seconds));
        return;
    }
    // The one-second timer and UpdateUI both come through here, so the flag lets only the first of
    // them start a reset while one is waiting.
    if (resetPending_) return;
    resetPending_ = true;
    engine::Log::Info("[ShopPanel] 倒计时结束，自动重置广告次数");
    AdLimitTime->SetText("(正在重置...)");
    engine::StartRoutine(this, ResetNextFrame());
}

engine::Routine ShopPanel::ResetNextFrame() {
    // Waiting a frame moves the reset out of the display call that noticed the end of the
    // countdown.
    co_await engine::NextFrame();
    AdManager::Instance()->CheckAndResetAdCountIfNeeded();
    engine::Log::Info("[ShopPanel] 触发自动重置检查");
    // Cleared before UpdateUI, which calls the countdown display again: if the time left is still
    // not positive, that call can schedule another try.
    resetPending_ = false;
    UpdateUI();
}

void ShopPanel::UpdateWatchAdCooldownStatus() {
    ShopLogic* logic = shopLogic.Get();
    if (!logic) return;
    const bool cooling = logic->IsWatchAdOnCooldown();
    // The label's own active state serves as the memory of what is on screen, so no separate flag
    // has to be kept in step with it.
    const bool showing = intervalTimeTmp && intervalTimeTmp->gameObject()->activeSelf();
    // With the label in place, the button and the two texts are switched only when the cool-down
    // starts or ends; the ticks between only rewrite the time.
    if (cooling != showing) {
        if (engine::Button* b = watchAdBtn.Get()) b->SetInteractable(!cooling);
        Show(watchAdTextGo, !cooling);
        Show(intervalTimeTmp, cooling);
    }
    if (cooling && intervalTimeTmp) {
        // Whole seconds, cut down: 75.8 seconds left becomes 75 and is shown as 01:15.
        const auto left = static_cast<int32_t>(logic->GetWatchAdCooldownRemainingTime());
        intervalTimeTmp->SetText(textformat::Fmt("{0:D2}:{1:D2}", left / 60, left % 60));
    }
}

void ShopPanel::OnCheatDailyAdNum() {
    ::AdData* ad = Ad();
    // Logged before the reset, so the message holds the old count; it prints 0 when there is no ad
    // data.
    engine::Log::Info(
        textformat::Fmt("[ShopPanel] 作弊按钮被点击，手动重置每日广告次数：{0} -> 0", ad ? ad->adTodayGetNum : 0));
    AdManager::Instance()->ForceResetAdCount();
    engine::Log::Info("[ShopPanel] 触发手动重置");
    UpdateUI();
}
