/*
 * Offers a timed research speed boost and starts it once an ad request succeeds. InitUI redraws
 * the texts, icons and button from the saved ad data; Start, ShowMe and a failed request all go
 * through it. A confirmation sets requestPending_ and hands two callbacks to the ad manager.
 * Either one clears the flag: success applies the boost and hides the panel, failure redraws it so
 * that the player can try again.
 */
#include "game/panels/research/ResearchAdBoost.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ResearchLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/ButtonUtils.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/TipsPanel.h"
#include "game/panels/research/ResearchShared.h"
#include "game/services/AdManager.h"

namespace PanelScripts {

bool ResearchAdBoost::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "researchAdDescribe") return SetRef(researchAdDescribe, v);
    if (name == "researchAdLastTime") return SetRef(researchAdLastTime, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "adIconImg") return SetRef(adIconImg, v);
    if (name == "adCardIconImg") return SetRef(adCardIconImg, v);
    return BasePanel::SetField(name, v);
}

::ResearchLogic* ResearchAdBoost::Logic() const { return researchshared::Logic(); }

// A missing store or missing research data counts as no boost running. The answer comes from the
// saved data, not from a flag of this panel, so it holds across closing and reopening.
bool ResearchAdBoost::BoostRunning() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const ::ResearchData* r = store ? store->ResearchData() : nullptr;
    return r && r->isAdBoostActive;
}

void ResearchAdBoost::Start() {
    InitUI();
    // The redraw above runs on each call, but the listeners are added once: a second set would
    // make one tap run its handler twice.
    if (listenersReady_) return;
    listenersReady_ = true;
    if (auto* b = confirmBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &ResearchAdBoost::OnConfirmClick));
    if (auto* b = closeBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &ResearchAdBoost::OnCloseClick));
}

void ResearchAdBoost::ShowMe() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    InitUI();
}

void ResearchAdBoost::HideMe() { gameObject()->SetActive(false); }

void ResearchAdBoost::InitUI() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store ? store->AdData() : nullptr;
    // Without ad data the texts, icons and button keep the state they already had.
    if (!ad) return;
    const float effect = ad->researchAdEffect();
    const float minutes = ad->researchAdLastTime();
    // A strength of 1.5 reads as 1.5 * 100 - 100 = 50 percent.
    if (auto* t = researchAdDescribe.Get())
        // The strength multiplies the speed (2 doubles it): the text shows what it adds.
        t->SetText(textformat::Fmt("加速效果：科技点产生速度增加{0}%", effect * 100 - 100));
    // The day count takes five seconds as one day: 10 minutes are 600 seconds, shown as 120 days.
    if (auto* t = researchAdLastTime.Get())
        t->SetText(textformat::Fmt("加速持续时间：{0:F0}天（约{1:F1}min）", minutes * 60 / 5, minutes));
    if (auto* go = adIconImg.Get()) go->SetActive(ad->adCardNum <= 0);
    if (auto* go = adCardIconImg.Get()) go->SetActive(ad->adCardNum > 0);
    // A panel reopened during a request keeps its button disabled, because the flag outlives
    // hiding.
    if (auto* b = confirmBtn.Get()) ButtonUtils::UpdateButtonState(b, !BoostRunning() && !requestPending_);
}

void ResearchAdBoost::OnConfirmClick() {
    if (requestPending_ || !gameObject()->activeInHierarchy()) return;
    // The button shows the state of the last redraw, so the boost is checked again at the tap.
    if (BoostRunning()) {
        TipsPanel::ShowTips("研究加速", "研究加速进行中，结束后可再次加速");
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Set before the request goes out: a callback that ran at once would otherwise have its
    // clearing of the flag overwritten.
    requestPending_ = true;
    if (auto* b = confirmBtn.Get()) ButtonUtils::UpdateButtonState(b, false);
    engine::Ref<ResearchAdBoost> self(this);
    ads->PlayAdWithCheck(
        [self] {
            if (ResearchAdBoost* me = self.Get()) {
                me->requestPending_ = false;
                me->ApplyAdBoostEffect();
            }
        },
        [self] {
            if (ResearchAdBoost* me = self.Get()) {
                // Cleared before the redraw, since InitUI reads the flag to decide whether the
                // button is enabled.
                me->requestPending_ = false;
                me->InitUI();
            }
        },
        false);
}

void ResearchAdBoost::OnCloseClick() { HideMe(); }

// Strength and duration are read when the reward arrives, not carried over from the confirmation.
void ResearchAdBoost::ApplyAdBoostEffect() {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const AdData* ad = store ? store->AdData() : nullptr;
    ::ResearchLogic* logic = Logic();
    if (ad && logic) logic->ApplyAdBoost(ad->researchAdEffect(), ad->researchAdLastTime());
    HideMe();
}

}  // namespace PanelScripts
