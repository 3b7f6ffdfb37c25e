/*
 * Shows the boost offer from the stored ad data and turns a completed ad request into a boost
 * event. Confirming raises a pending flag and hands two callbacks to the ad manager; success
 * lowers the flag and starts the boost, the other callback only lowers it. The boost itself is
 * left to the listeners of the event.
 */
#include "game/panels/production/ProductAdBoost.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ProductLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/services/AdManager.h"
#include "sdk/ads/LocalAdSdk.h"

namespace PanelScripts {

bool ProductAdBoost::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "productAdDescribe") return SetRef(productAdDescribe, v);
    if (name == "productAdLastTime") return SetRef(productAdLastTime, v);
    if (name == "adCardIconImg") return SetRef(adCardIconImg, v);
    if (name == "adIconImg") return SetRef(adIconImg, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    return BasePanel::SetField(name, v);
}

void ProductAdBoost::Awake() {
    BasePanel::Awake();
    InitButtons();
}

void ProductAdBoost::InitButtons() {
    // Guards against attaching the click listeners twice, which would run each handler twice per
    // tap.
    if (buttonsReady_) return;
    buttonsReady_ = true;
    if (auto* b = confirmBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &ProductAdBoost::OnConfirmClick));
    if (auto* b = closeBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &ProductAdBoost::OnCloseClick));
}

void ProductAdBoost::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    UpdateUI();
}

void ProductAdBoost::HideMe() { gameObject()->SetActive(false); }

void ProductAdBoost::InitData(engine::GameObject* adButton, engine::TextGraphic* buttonLastTimeText,
                              ::ProductLogic* logic) {
    productAdBoostBtn = engine::Ref<engine::GameObject>(adButton);
    btnLastTimeText = engine::Ref<engine::TextGraphic>(buttonLastTimeText);
    productLogic = engine::Ref<::ProductLogic>(logic);
    UpdateUI();
}

void ProductAdBoost::UpdateUI() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store ? store->AdData() : nullptr;
    // Without ad data the texts and icons keep what they showed before.
    if (!ad) return;
    const float effect = ad->productAdEffect();
    const float minutes = ad->productAdLastTime();
    if (auto* t = productAdDescribe.Get()) t->SetText(textformat::Fmt("加速效果：所有生产线加速{0:F0}%", effect * 100));
    // A game day lasts 5 real seconds, so 10 minutes are 600 seconds and read as 120 days.
    if (auto* t = productAdLastTime.Get())
        t->SetText(textformat::Fmt("加速持续时间：{0:F0}天（约{1:F0}min）", minutes * 60 / 5, minutes));
    // Exactly one icon is meant to show: the card while at least one is owned, otherwise the ad.
    if (auto* go = adCardIconImg.Get()) go->SetActive(ad->adCardNum > 0);
    if (auto* go = adIconImg.Get()) go->SetActive(ad->adCardNum <= 0);
}

void ProductAdBoost::OnConfirmClick() {
    if (requestPending_ || !gameObject()->activeInHierarchy()) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Raised before the request, so a callback that comes at once still finds the flag set and can
    // lower it.
    requestPending_ = true;
    // The panel may be destroyed while the ad runs, so the callbacks look it up again. Merely
    // closing it does not cancel the request: a success still starts the boost.
    engine::Ref<ProductAdBoost> self(this);
    ads->PlayAdWithCheck(
        [self] {
            if (ProductAdBoost* me = self.Get()) {
                me->requestPending_ = false;
                me->StartAdBoostEffect();
            }
        },
        [self] {
            if (ProductAdBoost* me = self.Get()) me->requestPending_ = false;
        },
        false);
}

void ProductAdBoost::OnCloseClick() { HideMe(); }

void ProductAdBoost::StartAdBoostEffect() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store ? store->AdData() : nullptr;
    if (!ad) return;
    // The list's order matters: first the duration in minutes, then the speed factor. The stored
    // effect is only the gain, so 0.5 is shown as 50% and sent as 1.5.
    EventCenter::Instance()->EventTrigger(E_EventType::E_AdBoost_Start,
                                          TaggedValueList{ad->productAdLastTime(), ad->productAdEffect() + 1.0f});
    HideMe();
}

}  // namespace PanelScripts
