/*
 * Builds the grid of unlocked design cards for the chosen style tab and opens a card's enlarged
 * view on a click. A tab change, an activation or ShowMe leads to UpdateFashionCards, which clears
 * the old cards, collects the unlocked designs of the tab's garments, requests one card for each
 * and starts the entrance wave. Cards are finished in a callback that may come later, so it holds
 * references it can test instead of bare pointers. The card list and the card-to-design map are
 * filled there and emptied together in ClearCards.
 */
#include "game/panels/fashion/FashionBook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/common/UIWaveAnimation.h"
#include "game/panels/fashion/FashionCloth.h"
#include "game/panels/fashion/ZoomBookPlane.h"

namespace {

// The same string is the toggle's object name in the scene and its key in `toggles`, so the search
// in Awake and the later lookups must both come through here.
std::string TabName(int i) { return "StyleLaber" + std::to_string(i); }

// The unlocked designs of one garment, by id.
std::vector<FashionDesignData*> UnlockedOf(int fashionId) {
    // The result points into the store's vector and holds only as long as that vector is not
    // resized. Missing data gives an empty list.
    std::vector<FashionDesignData*> out;
    if (std::vector<FashionDesignData>* list = SaveLoadDatas::Instance()->FashionDesigns())
        for (FashionDesignData& d : *list)
            if (d.FashionId == fashionId && d.unlockState) out.push_back(&d);
    // Store order is not relied on: both the order of the cards and UnlockedPosition follow from
    // this sort.
    std::stable_sort(out.begin(), out.end(), [](const FashionDesignData* a, const FashionDesignData* b) { return a->id < b->id; });
    return out;
}

}  // namespace

bool FashionBook::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "fashionClothPrefabs") return fashioncloth::ReadNames(fashionClothPrefabs, v);
    if (name == "waveAnimation") return panelfields::SetRef(waveAnimation_, v);
    return BasePanel::SetField(name, v);
}

void FashionBook::Awake() {
    BasePanel::Awake();
    fashionStyleScroll = engine::Ref(fashioncloth::FindDeep<engine::ScrollRect>(gameObject(), "FashionStyleScroll"));
    if (auto* hint = fashioncloth::FindDeep<engine::TextGraphic>(gameObject(), "BookHint"))
        emptyHint_ = engine::Ref(hint->gameObject());
    // A tab whose toggle is absent gets no entry, which is why the lookups below test for the end
    // of the map as well as for an empty reference.
    for (int i = 1; i <= kTabs; ++i)
        if (auto* t = fashioncloth::FindDeep<engine::Toggle>(gameObject(), TabName(i))) toggles[TabName(i)] = engine::Ref(t);
    AddTabListeners();
}

// Adds one listener to each toggle without looking for an earlier one. Calling it again without
// removing the old listeners first would rebuild the cards twice per tab change.
void FashionBook::AddTabListeners() {
    for (int i = 1; i <= kTabs; ++i) {
        auto it = toggles.find(TabName(i));
        if (it == toggles.end() || !it->second) continue;
        it->second->onValueChanged.AddListener(
            engine::Callback<bool>::FromFunction([this, i](bool isOn) { OnTabChanged(i, isOn); }, this));
    }
}

void FashionBook::OnTabChanged(int index, bool isOn) {
    // The tab being switched off reports too; only the one switched on may build cards and be
    // remembered.
    if (!isOn) return;
    UpdateFashionCards(index);
    engine::Preferences::SetInt(LAST_TOGGLE_INDEX_KEY, index);
    engine::Preferences::Save();
}

void FashionBook::OnEnable() {
    // The first activation shows tab 1 whatever the preferences hold; the stored tab is used from
    // the second one on.
    if (!isInitialized) {
        isInitialized = true;
        UpdateFashionCards(1);
        return;
    }
    const int i = engine::Preferences::GetInt(LAST_TOGGLE_INDEX_KEY, 1);
    auto it = toggles.find(TabName(i));
    if (it == toggles.end() || !it->second) return;
    // Setting a toggle that is already on brings no change to report, so in that case the cards
    // are built directly.
    if (!it->second->isOn()) it->second->SetIsOn(true);  // its listener builds the tab
    else UpdateFashionCards(i);
}

void FashionBook::OnDisable() { ClearCards(); }

void FashionBook::ShowMe() {
    const int stored = engine::Preferences::GetInt(LAST_TOGGLE_INDEX_KEY, 1);
    // The listeners are taken off while the toggle is set, so that SetIsOn neither builds the
    // cards a first time before the call below nor writes the preference.
    for (auto& [name, toggle] : toggles)
        if (toggle) toggle->onValueChanged.RemoveAllListeners();
    const bool exists = toggles.count(TabName(stored)) && toggles[TabName(stored)];
    // A stored number without a toggle falls back to the first tab.
    const int tab = exists ? stored : 1;
    if (auto it = toggles.find(TabName(tab)); it != toggles.end() && it->second) it->second->SetIsOn(true);
    AddTabListeners();
    UpdateFashionCards(tab);
}

void FashionBook::HideMe() { ClearCards(); }

void FashionBook::ClearCards() {
    // The entrance animation of cards about to go must not outlive them.
    if (UIWaveAnimation* wave = waveAnimation_.Get()) wave->StopAllAnimations();
    currentCards.clear();
    // Goes by the children of the scroll content, not by currentCards, so whatever else sits under
    // the content is destroyed as well.
    if (engine::ScrollRect* scroll = fashionStyleScroll.Get())
        if (engine::RectTransform* content = scroll->content())
            for (engine::GameObject* child : content->gameObject()->children()) engine::Destroy(child);
    // The keys are bare pointers to the cards just destroyed, so the map must be emptied along
    // with them.
    cardDataMap.clear();
}

FashionDesignData* FashionBook::DesignOf(engine::GameObject* card) const {
    auto it = cardDataMap.find(card);
    return it == cardDataMap.end() ? nullptr : it->second;
}

int FashionBook::UnlockedPosition(const FashionDesignData& design) {
    const std::vector<FashionDesignData*> unlocked = UnlockedOf(design.FashionId);
    for (size_t i = 0; i < unlocked.size(); ++i)
        if (unlocked[i]->id == design.id) return static_cast<int>(i);
    return -1;
}

void FashionBook::UpdateFashionCards(int toggleIndex) {
    engine::ScrollRect* scroll = fashionStyleScroll.Get();
    if (!scroll) return;
    ClearCards();
    engine::RectTransform* content = scroll->content();
    if (!content) return;
    // Tab 1 takes all twelve garments, each later tab two of them: tab 2 gives 1 and 2, tab 7
    // gives 11 and 12.
    std::vector<int> fashions;
    if (toggleIndex == 1)
        for (int f = 1; f <= 12; ++f) fashions.push_back(f);
    else
        fashions = {2 * toggleIndex - 3, 2 * toggleIndex - 2};
    bool any = false;
    for (int f : fashions) {
        // The range test protects the array index from odd tab numbers: tab 0 would give garments
        // -3 and -2, which are skipped. A garment without a template name has no cards.
        if (f < 1 || f > 12 || fashionClothPrefabs[static_cast<size_t>(f - 1)].empty()) continue;
        for (FashionDesignData* design : UnlockedOf(f)) {
            CreateFashionCard(fashionClothPrefabs[static_cast<size_t>(f - 1)], design, content->gameObject());
            any = true;
        }
    }
    if (engine::GameObject* hint = emptyHint_.Get()) hint->SetActive(!any);
    // The wave covers the cards made by now. One whose template arrives later joins currentCards
    // but not this wave.
    if (UIWaveAnimation* wave = waveAnimation_.Get(); wave && !currentCards.empty()) {
        std::vector<engine::GameObject*> items;
        for (auto& c : currentCards) items.push_back(c.Get());
        wave->PlayWaveAnimation(items, -1);
    }
}

void FashionBook::CreateFashionCard(const std::string& templateName, FashionDesignData* design,
                                    engine::GameObject* parent) {
    engine::Ref<FashionBook> self(this);
    fashioncloth::MakeModel(templateName, parent, [self, design, templateName](engine::GameObject* card) {
        FashionBook* me = self.Get();
        if (!me) return;
        // Named after its template and its design, so each card has a name of its own.
        card->SetName(templateName + "_" + std::to_string(design->id));
        card->transform()->SetLocalScale(engine::Vec3{kCardScale, kCardScale, kCardScale});
        me->currentCards.emplace_back(card);
        auto* button = card->GetComponent<engine::Button>();
        // The template need not carry a button; one is added so that the card can be clicked
        // either way.
        if (!button) button = card->AddComponent<engine::Button>();
        button->SetEnabled(true);
        me->cardDataMap[card] = design;
        engine::Ref<engine::GameObject> cardRef(card);
        button->onClick.AddListener(engine::Callback<>::FromFunction(
            [self, cardRef, design] {
                if (FashionBook* book = self.Get()) book->OnCardClick(cardRef.Get(), design);
            },
            me));
        // The card is titled with the design's own name, not its garment's.
        if (engine::GameObject* title = card->FindChild("TypeTmp"))
            if (auto* label = title->GetComponent<engine::TextGraphic>()) label->SetText(design->clothName);
        if (engine::GameObject* price = card->FindChild("PriceTmp"))
            if (auto* label = price->GetComponent<engine::TextGraphic>()) {
                price->SetActive(true);
                label->SetText(textformat::Fmt("价格：{0:F0}", design->clothPrice()));
            }
        // Positions count from 0 and pictures from 1, so the garment's first unlocked design shows
        // ClothImage1. A design no longer unlocked gives -1 + 1 = 0, which hides all ten.
        fashioncloth::ShowOnly(card, UnlockedPosition(*design) + 1, 1, 10);
    });
}

void FashionBook::OnCardClick(engine::GameObject* cardObj, FashionDesignData* design) {
    if (!cardObj || !design) return;
    // The zoom panel may open later, after a tab change has destroyed the card, so the reference
    // is tested again before the card is used.
    engine::Ref<engine::GameObject> card(cardObj);
    UIMgr::Instance()->ShowPanel<ZoomBookPlane>(E_UILayer::UpperTop, [card, design](ZoomBookPlane* zoom) {
        GameAudioMgr::Instance()->PlayCardZoom();
        if (zoom && card.Get()) zoom->ShowZoomedCard(card.Get(), design);
    });
}
