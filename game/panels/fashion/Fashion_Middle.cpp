/*
 * Swaps two sub-pages inside one page and links the fashion logic on the same object to the result
 * popup. Awake finds or adds the logic, registers PresentResult with it and hooks up both toggles;
 * the toggle handlers then decide which sub-page is active. The resolved attempt goes from the
 * logic through PresentResult to the popup, which may arrive later than the call. Calls that
 * refresh the carousel or move it take effect only while the design sub-page is active.
 */
#include "game/panels/fashion/Fashion_Middle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "game/company/FashionLogic.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/fashion/FashionCloth.h"
#include "game/panels/fashion/FashionDesign.h"
#include "game/panels/fashion/FashionResult.h"

namespace {

// The popup is loaded asynchronously: it is handed the record by its place
// in the design list, looked up again when the popup is there.
void PresentResult(bool isSuccess, FashionDesignData& design, FashionLogic& logic) {
    // The callback keeps the index and not the reference, because a pointer into a vector dies
    // when the vector reallocates. An index of 3 in a list of ten gives the fourth record; a
    // negative index, one past the end or a missing list gives null, and the popup is still
    // called.
    const int32_t global = logic.GetGlobalIndex(design);
    engine::Ref<FashionLogic> owner(&logic);
    UIMgr::Instance()->ShowPanel<FashionResult>(E_UILayer::UpMostTop, [isSuccess, global, owner](FashionResult* popup) {
        std::vector<FashionDesignData>* list = SaveLoadDatas::Instance()->FashionDesigns();
        FashionDesignData* record =
            list && global >= 0 && global < static_cast<int32_t>(list->size()) ? &(*list)[static_cast<size_t>(global)]
                                                                                 : nullptr;
        if (popup) popup->ShowResult(isSuccess, record, owner.Get());
    });
}

}  // namespace

bool Fashion_Middle::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "fashionDesignUI") return SetRef(fashionDesignUI, v);
    if (name == "fashionBookUI") return SetRef(fashionBookUI, v);
    return BasePanel::SetField(name, v);
}

void Fashion_Middle::Awake() {
    BasePanel::Awake();
    auto* logic = gameObject()->GetComponent<::FashionLogic>();
    // A logic component already on the object is reused, so the page does not end up with two of
    // them.
    if (!logic) logic = gameObject()->AddComponent<::FashionLogic>();
    fashionLogic_ = engine::Ref(logic);
    FashionLogic::SetResultPresenter(&PresentResult);
    designToggle = engine::Ref(fashioncloth::FindDeep<engine::Toggle>(gameObject(), "DesignLable"));
    bookToggle = engine::Ref(fashioncloth::FindDeep<engine::Toggle>(gameObject(), "BookLable"));
    if (engine::Toggle* t = designToggle.Get())
        t->onValueChanged.AddListener(engine::Callback<bool>::Make(this, &Fashion_Middle::OnDesignToggleChanged));
    if (engine::Toggle* t = bookToggle.Get())
        t->onValueChanged.AddListener(engine::Callback<bool>::Make(this, &Fashion_Middle::OnBookToggleChanged));
}

// The presenter is static and would outlast the page, so it is emptied here.
void Fashion_Middle::OnDestroy() { FashionLogic::SetResultPresenter({}); }

void Fashion_Middle::ShowMe() {
    // Set silently and followed by a direct call: the sub-pages are switched once, even when the
    // toggle was already on and would have reported no change.
    if (engine::Toggle* t = designToggle.Get()) t->SetIsOnWithoutNotify(true);
    OnDesignToggleChanged(true);
}

void Fashion_Middle::OnDesignToggleChanged(bool isOn) {
    // The toggle being switched off has nothing to do; the one switched on hides the other
    // sub-page and shows its own.
    if (!isOn) return;
    if (engine::GameObject* go = fashionBookUI.Get()) go->SetActive(false);
    if (engine::GameObject* go = fashionDesignUI.Get()) go->SetActive(true);
}

void Fashion_Middle::OnBookToggleChanged(bool isOn) {
    if (!isOn) return;
    if (engine::GameObject* go = fashionDesignUI.Get()) go->SetActive(false);
    if (engine::GameObject* go = fashionBookUI.Get()) go->SetActive(true);
}

void Fashion_Middle::OnPanelReallyShown() {
    // Sent before the checks below, so the finish badge on the tab goes away even when the
    // catalogue is the sub-page in view.
    EventCenter::Instance()->EventTrigger(E_EventType::E_FashionDesign_FinishTipHide);
    engine::GameObject* design = fashionDesignUI.Get();
    if (!design || !design->activeSelf()) return;
    if (auto* page = design->GetComponent<FashionDesign>()) page->UpdateUI();
}

void Fashion_Middle::ShowCompletedDesign(int fashionId) {
    // The design sub-page has to be active before the jump, since the check below gives up on an
    // inactive one.
    if (engine::Toggle* t = designToggle.Get(); t && !t->isOn()) {
        t->SetIsOnWithoutNotify(true);
        OnDesignToggleChanged(true);
    }
    engine::GameObject* design = fashionDesignUI.Get();
    if (!design || !design->activeSelf()) return;
    auto* page = design->GetComponent<FashionDesign>();
    if (!page) return;
    page->JumpToFashion(fashionId);
    engine::Log::Info(textformat::Fmt("[Fashion_Middle] 自动跳转到时装ID: {0}", fashionId));
}

int Fashion_Middle::CompletedDesignFashionId() const {
    ::FashionLogic* logic = fashionLogic_.Get();
    return logic ? logic->GetCompletedDesignFashionId() : -1;
}
