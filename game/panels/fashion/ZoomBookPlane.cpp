/*
 * Shows one enlarged copy of a catalogue card, centred under cardParent, and removes it again on a
 * background tap or when the panel is hidden. ShowZoomedCard builds the copy and fills in name,
 * price and picture from the design record. zoomedCard_ holds the copy on show, and each way of
 * replacing or closing it goes through RemoveCopy.
 */
#include "game/panels/fashion/ZoomBookPlane.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/runtime/FashionDesignData.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/common/PanelFields.h"
#include "game/panels/fashion/FashionBook.h"
#include "game/panels/fashion/FashionCloth.h"

bool ZoomBookPlane::SetField(const std::string& name, const engine::FieldValue& v) {
    if (name == "backgroundButton") return panelfields::SetRef(backgroundButton, v);
    if (name == "cardParent") return panelfields::SetRef(cardParent, v);
    return BasePanel::SetField(name, v);
}

void ZoomBookPlane::Awake() {
    BasePanel::Awake();
    // Without an assigned button, the first one found among the children serves as background.
    // This has to run before a card copy exists, as the copy may bring a button of its own.
    if (!backgroundButton) backgroundButton = engine::Ref(gameObject()->GetComponentInChildren<engine::Button>(true));
    if (engine::Button* b = backgroundButton.Get()) {
        b->onClick.AddListener(engine::Callback<>::Make(this, &ZoomBookPlane::OnBackgroundClick));
        b->gameObject()->SetAsFirstSibling();  // drawn behind the card
    }
}

void ZoomBookPlane::RemoveCopy() {
    if (engine::GameObject* copy = zoomedCard_.Get()) engine::Destroy(copy);
    // Emptied at once, so zoomedCard() reports nothing and a second call has nothing left to
    // destroy.
    zoomedCard_.Reset();
}

void ZoomBookPlane::ShowZoomedCard(engine::GameObject* cardObj, FashionDesignData* design) {
    engine::Transform* parent = cardParent.Get();
    // Checked before the old copy is removed: a call with a missing argument leaves the card on
    // show untouched.
    if (!cardObj || !design || !parent) return;
    // One copy at a time: two taps before the panel had loaded ask twice.
    RemoveCopy();
    // A card is named after its template and its design ("FashionBookCard3_9").
    const std::string& name = cardObj->name();
    // Cutting at the last underscore turns "FashionBookCard3_9" into "FashionBookCard3". A name
    // without one is kept whole, since substr then gets npos as its length.
    const std::string templateName = name.substr(0, name.rfind('_'));
    engine::GameObject* copy = fashioncloth::CopyFromTemplate(cardObj, templateName, parent->gameObject());
    if (!copy) return;
    zoomedCard_ = engine::Ref(copy);
    copy->transform()->SetLocalScale(engine::Vec3{1, 1, 1});
    if (auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform())) {
        rt->SetAnchorMin(engine::Vec2{0.5f, 0.5f});
        rt->SetAnchorMax(engine::Vec2{0.5f, 0.5f});
        rt->SetPivot(engine::Vec2{0.5f, 0.5f});
        rt->SetAnchoredPosition(engine::Vec2{0, 0});
    } else {
        copy->transform()->SetLocalPosition(engine::Vec3{});
    }
    if (!copy->GetComponent<engine::GraphicRaycaster>()) copy->AddComponent<engine::GraphicRaycaster>();
    // The copy comes with the card's button, which is switched off so that a tap on the enlarged
    // card does not act like one on the catalogue.
    if (auto* button = copy->GetComponent<engine::Button>()) button->SetEnabled(false);
    if (engine::GameObject* title = copy->FindChild("TypeTmp"))
        if (auto* label = title->GetComponent<engine::Text>()) label->SetText(design->clothName);
    if (engine::GameObject* price = copy->FindChild("PriceTmp"))
        if (auto* label = price->GetComponent<engine::Text>()) {
            price->SetActive(true);
            label->SetText(textformat::Fmt("价格：{0:F0}", design->clothPrice()));
            label->SetFontSize(68);
            label->SetColor(engine::Color::White());
        }
    // The position is shifted by one for pictures numbered from 1, so position 0 asks for picture
    // 1. The range passed ends at 9, so the tenth picture is set apart below, copying its
    // visibility from the card.
    fashioncloth::ShowOnly(copy, FashionBook::UnlockedPosition(*design) + 1, 1, 9);
    if (engine::GameObject* tenth = cardObj->FindChild("ClothImage10"))
        if (engine::GameObject* mine = copy->FindChild("ClothImage10")) mine->SetActive(tenth->activeSelf());
}

void ZoomBookPlane::OnBackgroundClick() {
    // HideMe may remove the copy again; that is harmless once the reference is empty.
    RemoveCopy();
    UIMgr::Instance()->HidePanel<ZoomBookPlane>();
}

void ZoomBookPlane::HideMe() { RemoveCopy(); }
