/*
 * Sells time off the running fashion design in return for an ad or a card. A click on confirm
 * checks that a design is still running, then hands AdManager three callbacks: reward, failure,
 * and a last check of whether the offer still stands. The reward path shortens the stored design,
 * restarts or completes it through FashionLogic, saves it, raises the fashion data event and
 * closes the dialog. The design is looked up afresh at each of these points instead of being kept,
 * because it can finish while the dialog or a video is open.
 */
#include "game/panels/fashion/DesignAdBoost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/FashionLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/fashion/FashionCloth.h"
#include "game/services/AdManager.h"

void DesignAdBoost::Awake() {
    BasePanel::Awake();
    engine::GameObject* root = gameObject();
    confirmBtn = engine::Ref(fashioncloth::FindDeep<engine::Button>(root, "DesignAdConfirmBtn"));
    closeBtn = engine::Ref(fashioncloth::FindDeep<engine::Button>(root, "CloseBtn"));
    remainTimeText = engine::Ref(fashioncloth::FindDeep<engine::TextGraphic>(root, "RemainTime"));
    adSpeedUpText = engine::Ref(fashioncloth::FindDeep<engine::TextGraphic>(root, "AdSpeedUp"));
    if (auto* img = fashioncloth::FindDeep<engine::Image>(root, "AdIcon")) adIconImg = engine::Ref(img->gameObject());
    if (auto* img = fashioncloth::FindDeep<engine::Image>(root, "AdCardIcon"))
        adCardIconImg = engine::Ref(img->gameObject());
    if (engine::Button* b = confirmBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &DesignAdBoost::OnConfirmClick));
    if (engine::Button* b = closeBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &DesignAdBoost::OnCloseClick));
}

// The design's timer raises a data update each time it ticks.
void DesignAdBoost::OnEnable() {
    EventCenter::Instance()->AddEventListener(E_EventType::E_FashionData_Updated, this, &DesignAdBoost::UpdateUI);
}

void DesignAdBoost::OnDisable() {
    // The removal mirrors the arguments given in OnEnable. The event centre is tested for null
    // here because a panel can be disabled while the game is being torn down.
    if (EventCenter* ec = EventCenter::Instance())
        ec->RemoveEventListener(E_EventType::E_FashionData_Updated, this, &DesignAdBoost::UpdateUI);
}

void DesignAdBoost::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // OnEnable only subscribes and fills in nothing, so without this call the texts would keep
    // their old values until the next data event.
    UpdateUI();
}

void DesignAdBoost::HideMe() { gameObject()->SetActive(false); }

// Returns a pointer into the store's own vector, so use it at once and do not keep it across
// anything that could resize the list. `out` receives the logic even when the result is null, and
// may itself be null, so callers test both.
FashionDesignData* DesignAdBoost::DesignToSpeedUp(::FashionLogic** out) const {
    ::FashionLogic* logic = engine::FindObjectOfType<::FashionLogic>(true);
    if (out) *out = logic;
    std::vector<FashionDesignData>* list = SaveLoadDatas::Instance()->FashionDesigns();
    if (!logic || !list) return nullptr;
    const int32_t i = logic->GetDesigningIndex();
    if (i < 0 || i >= static_cast<int32_t>(list->size())) return nullptr;
    FashionDesignData& design = (*list)[static_cast<size_t>(i)];
    return design.isDesigning && !design.isCompleted ? &design : nullptr;
}

void DesignAdBoost::UpdateUI() {
    ::FashionLogic* logic = engine::FindObjectOfType<::FashionLogic>(true);
    std::vector<FashionDesignData>* list = SaveLoadDatas::Instance()->FashionDesigns();
    const AdData* ad = SaveLoadDatas::Instance()->AdData();
    // With data missing, or no valid design index, the texts and icons keep what they last showed.
    if (!logic || !list || !ad) return;
    const int32_t i = logic->GetDesigningIndex();
    if (i < 0 || i >= static_cast<int32_t>(list->size())) return;
    // The remaining time is in seconds. Five seconds make one game day, so 300 reads as 60 days
    // and 5.0 min.
    const double R = (*list)[static_cast<size_t>(i)].designRemainTime;
    if (engine::TextGraphic* t = remainTimeText.Get())
        t->SetText(textformat::Fmt("剩余时间：{0:F0}天（{1:F1}min）", R / 5.0, R / 60.0));
    if (engine::TextGraphic* t = adSpeedUpText.Get())
        t->SetText("加速：-" + textformat::DefaultText(ad->designAdReduceTime) + "min");
    // The two icons exclude each other: no card left shows the ad icon, one or more shows the card
    // icon.
    if (engine::GameObject* go = adIconImg.Get()) go->SetActive(ad->adCardNum < 1);
    if (engine::GameObject* go = adCardIconImg.Get()) go->SetActive(ad->adCardNum > 0);
}

void DesignAdBoost::OnConfirmClick() {
    // One request at a time. The flag outlives closing and reopening the dialog, since only the
    // callbacks clear it, so a second click cannot start another request while the first is
    // unanswered.
    if (requestPending_ || !gameObject()->activeInHierarchy()) return;
    // The design may have finished, or been claimed, while the dialog stood
    // open: then there is nothing to buy, and no ad or card is spent.
    if (!DesignToSpeedUp(nullptr)) {
        HideMe();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Set before the call: a callback that ran inside it would clear the flag, and setting it
    // afterwards would then block the button for good.
    requestPending_ = true;
    engine::Ref<DesignAdBoost> self(this);
    ads->PlayAdWithCheck(
        [self] {
            if (DesignAdBoost* me = self.Get()) {
                me->requestPending_ = false;
                me->ApplyAdBoostEffect();
            }
        },
        [self] {
            DesignAdBoost* me = self.Get();
            if (!me) return;
            me->requestPending_ = false;
            // The design finished during the video: the offer has nothing left to buy.
            if (!me->DesignToSpeedUp(nullptr)) me->HideMe();
        },
        false,
        // Asked again when the video's reward arrives: a design that
        // finished while it played is not sped up, so the view is not counted.
        [self] {
            const DesignAdBoost* me = self.Get();
            return me && me->DesignToSpeedUp(nullptr) != nullptr;
        });
}

void DesignAdBoost::ApplyAdBoostEffect() {
    ::FashionLogic* logic = nullptr;
    FashionDesignData* design = DesignToSpeedUp(&logic);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store->AdData();
    if (design && logic && ad) {
        // The countdown is stopped before its numbers change, and started again below only if time
        // is left.
        logic->StopFashionTimer();
        const double R = design->designRemainTime, T = design->designTotalDuration;
        const double r = static_cast<double>(ad->designAdReduceTime * 60.0f);
        // The total shrinks by the time really taken off, so the time already worked stays the
        // same. With 900 s left of 3600 and a cut of 600, 300 s remain of 3000, and 2700 s are
        // worked both before and after. With 400 s left only 400 are cut, never below zero.
        const double left = std::max(0.0, R - r);
        design->designRemainTime = left;
        design->designTotalDuration = std::max(left, T - (R - left));
        if (left <= 0) {
            design->designRemainTime = 0;
            design->CompleteDesign();
            logic->OnDesignComplete();
        } else {
            logic->RestartDesignTimer(*design);
        }
        // Written now: the ad or card is spent already, so the time bought
        // must not wait for the autosave.
        store->SaveFashionDesigns();
        // Raised before HideMe, while this dialog still listens, and after the save, so listeners
        // read the figures that were written.
        EventCenter::Instance()->EventTrigger(E_EventType::E_FashionData_Updated);
    }
    HideMe();
}
