/*
 * Shows acquired research cards for one tier and rebuilds the list whenever the tab or the buff
 * data changes. ShowMe, ToggleValueChange and OnBuffDataUpdated all lead to UpdateUI, which clears
 * the old cards and requests one template per distinct card. The callbacks create the cards as
 * templates arrive, with load_ telling current requests from outdated ones and pending_ counting
 * those still due. When the count reaches zero, the wave animation plays over the finished list.
 */
#include "game/panels/research/ResearchedList.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/data/buff/BuffSystem.h"
#include "game/framework/ABResMgr.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/UIWaveAnimation.h"
#include "game/panels/research/ResearchCard.h"

namespace PanelScripts {

namespace {
// Silver has no case of its own: it shares the default with any other value.
const char* CardTemplateOf(BuffType t) {
    switch (t) {
        case BuffType::Gold: return "ResearchCard2";
        case BuffType::Diamond: return "ResearchCard3";
        default: return "ResearchCard1";
    }
}
}  // namespace

const char* ResearchedList::TierTitle(BuffType tier) {
    switch (tier) {
        case BuffType::Silver: return "白银研究计划";
        case BuffType::Gold: return "黄金研究计划";
        case BuffType::Diamond: return "钻石研究计划";
        default: return "";
    }
}

bool ResearchedList::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    if (name == "waveAnimation") return SetRef(waveAnimation, v);
    return BasePanel::SetField(name, v);
}

void ResearchedList::Awake() {
    BasePanel::Awake();
    silverToggle = engine::Ref<engine::Toggle>(GetControl<engine::Toggle>("SilverLable"));
    goldToggle = engine::Ref<engine::Toggle>(GetControl<engine::Toggle>("GoldLable"));
    diamondToggle = engine::Ref<engine::Toggle>(GetControl<engine::Toggle>("DiamondLable"));
    researchTitleTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("ResearchTitleTmp"));
    researchCardNumTmp = engine::Ref<engine::TextGraphic>(GetControl<engine::TextGraphic>("ResearchCardNum"));
    // Cards are parented to the scroll view's content. Without it contentTransform stays empty,
    // and arriving templates are counted but create no card.
    if (auto* scroll = GetControl<engine::ScrollRect>("ResearchCardScroll"))
        if (auto* content = scroll->content()) contentTransform = engine::Ref<engine::Transform>(content);
}

void ResearchedList::OnEnable() {
    EventCenter::Instance()->AddEventListener(E_EventType::E_BuffData_Updated, this, &ResearchedList::OnBuffDataUpdated);
}

void ResearchedList::OnDisable() {
    if (EventCenter* ec = EventCenter::Instance())
        ec->RemoveEventListener(E_EventType::E_BuffData_Updated, this, &ResearchedList::OnBuffDataUpdated);
}

void ResearchedList::ShowMe() {
    EventCenter::Instance()->EventTrigger(E_EventType::E_HideTopResource);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Every show starts on the silver tab, whatever was open last time.
    isInitializing = true;
    // The flag set above makes ToggleValueChange ignore a change raised by this call. The explicit
    // UpdateUI then builds the silver list once, even if the toggle was already on and reports
    // nothing.
    if (engine::Toggle* t = silverToggle.Get()) t->SetIsOn(true);
    UpdateUI(BuffType::Silver);
    isInitializing = false;
}

void ResearchedList::HideMe() { gameObject()->SetActive(false); }

void ResearchedList::ClickBtn(const std::string& btnName) {
    if (btnName == "ReturnBtn") UIMgr::Instance()->HidePanel<ResearchedList>();
}

void ResearchedList::ToggleValueChange(const std::string& toggleName, bool value) {
    // Switching tabs can report one toggle going off and another going on; only the one going on
    // rebuilds the list.
    if (isInitializing || !value) return;
    if (toggleName == "DiamondLable")
        UpdateUI(BuffType::Diamond);
    else if (toggleName == "GoldLable")
        UpdateUI(BuffType::Gold);
    else if (toggleName == "SilverLable")
        UpdateUI(BuffType::Silver);
}

// Rebuilds the tab that is open, so a newly acquired card appears without switching. The flag
// starts out true, so updates before the first ShowMe are ignored.
void ResearchedList::OnBuffDataUpdated() {
    if (isInitializing) return;
    if (engine::Toggle* t = diamondToggle.Get(); t && t->isOn())
        UpdateUI(BuffType::Diamond);
    else if (engine::Toggle* g = goldToggle.Get(); g && g->isOn())
        UpdateUI(BuffType::Gold);
    else if (engine::Toggle* s = silverToggle.Get(); s && s->isOn())
        UpdateUI(BuffType::Silver);
}

void ResearchedList::Clear() {
    // The animation is stopped first because it works on the card objects destroyed below.
    if (UIWaveAnimation* wave = waveAnimation.Get()) wave->StopAllAnimations();
    currentCards.clear();
    if (engine::Transform* content = contentTransform.Get())
        for (engine::GameObject* child : content->gameObject()->children()) engine::Destroy(child);
}

void ResearchedList::UpdateUI(BuffType tier) {
    Clear();
    shownTier_ = tier;
    // Every rebuild takes a new number, even for the same tier, so callbacks from the previous
    // build find a mismatch and leave both the list and pending_ alone.
    const uint64_t load = ++load_;
    std::vector<BuffData*> buffs;
    if (BuffSystem* registry = BuffSystem::Instance())
        for (BuffData* b : registry->GetAcquiredBuffs(tier)) {
            bool seen = false;
            // Keeps one entry per id: acquired ids 7, 7, 9 give two cards, and the number shown is
            // 2.
            for (BuffData* k : buffs) seen = seen || k->id == b->id;
            if (!seen) buffs.push_back(b);
        }
    if (auto* t = researchTitleTmp.Get()) t->SetText(TierTitle(tier));
    if (auto* t = researchCardNumTmp.Get()) t->SetText(textformat::Fmt("数量：{0}", static_cast<int32_t>(buffs.size())));
    // Set in full before the first request. If it were raised inside the loop, a callback that
    // runs at once could bring it to zero early and start the animation on a partial list.
    pending_ = static_cast<int>(buffs.size());
    engine::Ref<ResearchedList> self(this);
    for (BuffData* buff : buffs) {
        // Id and type are copied because the callback may run later, when the BuffData pointer
        // might no longer be valid.
        const int32_t id = buff->id;
        const BuffType type = buff->buffType;
        ABResMgr::Instance()->LoadResAsync<engine::TemplateAsset>(
            "ui", CardTemplateOf(type),
            [self, load, id, type](std::shared_ptr<engine::TemplateAsset> prefab) {
                ResearchedList* me = self.Get();
                // A card of an earlier showing (another tab) is dropped.
                if (!me || me->load_ != load) return;
                // Counted down before the prefab is tested, so a failed load still lets the count
                // reach zero: three requests go 2, 1, 0 whether or not each yields a card.
                --me->pending_;
                engine::Transform* content = me->contentTransform.Get();
                BuffSystem* registry = BuffSystem::Instance();
                const BuffData* row = nullptr;
                // Looks the row up again so the card shows the data as it is on arrival. If the id
                // is no longer among the acquired cards, no card is made.
                if (registry)
                    for (BuffData* b : registry->GetAcquiredBuffs(type))
                        if (b->id == id) row = b;
                if (prefab && content && row)
                    if (engine::GameObject* go = prefab->Instantiate(content->gameObject())) {
                        if (auto* card = go->GetComponent<ResearchCard>()) card->Initialize(*row, {});
                        me->currentCards.emplace_back(go);
                    }
                // Only the last arrival starts the wave, so it covers all cards together. With no
                // acquired cards there is no callback and no animation.
                if (me->pending_ == 0)
                    if (UIWaveAnimation* wave = me->waveAnimation.Get(); wave && !me->currentCards.empty()) {
                        std::vector<engine::GameObject*> items;
                        // Skips references whose card object no longer exists.
                        for (auto& c : me->currentCards)
                            if (c) items.push_back(c.Get());
                        wave->PlayWaveAnimation(items, -1);
                    }
            });
    }
}

}  // namespace PanelScripts
