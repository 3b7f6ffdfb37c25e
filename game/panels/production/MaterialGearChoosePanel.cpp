/*
 * Lets the player pick one batch size out of a fixed row and announces it on confirmation. Each
 * showing reads the gear from the stored materials and marks it; taps then move only a provisional
 * mark, which confirming turns into the current gear and sends out as an event. The dialog does
 * not write to the materials itself. Indexes here count from 0, whereas the gear stored in a
 * material counts from 1.
 */
#include "game/panels/production/MaterialGearChoosePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/UIMgr.h"
#include "game/panels/production/PanelRefLists.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/production/Product_Middle.h"

MaterialGearChoosePanel::MaterialGearChoosePanel() {
    // The shared gear table must hold at least as many entries as this array.
    for (size_t i = 0; i < gearValues.size(); ++i) gearValues[i] = Product_Middle::GearValues()[i];
}

bool MaterialGearChoosePanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    using panelfields::SetRefList;
    if (name == "closeBtn") return SetRef(closeBtn, v);
    if (name == "confirmBtn") return SetRef(confirmBtn, v);
    if (name == "gearButtons") return SetRefList(gearButtons, v);
    if (name == "gearTexts") return SetRefList(gearTexts, v);
    if (name == "gearUnChooseImages") return SetRefList(gearUnChooseImages, v);
    if (name == "gearChooseImages") return SetRefList(gearChooseImages, v);
    return BasePanel::SetField(name, v);
}

void MaterialGearChoosePanel::Awake() {
    BasePanel::Awake();
    InitGearButtons();
    AttachListeners();
}

void MaterialGearChoosePanel::ShowMe() { InitGearButtons(); }

void MaterialGearChoosePanel::AttachListeners() {
    // Keeps a repeated call from attaching a second set of listeners, which would handle each tap
    // twice.
    if (listenersAttached_) return;
    listenersAttached_ = true;
    if (auto* b = closeBtn.Get()) b->onClick.AddListener(engine::Callback<>::Make(this, &MaterialGearChoosePanel::OnCloseClick));
    if (auto* b = confirmBtn.Get())
        b->onClick.AddListener(engine::Callback<>::Make(this, &MaterialGearChoosePanel::OnConfirmClick));
    for (int i = 0; i < kGearCount; ++i)
        if (auto* b = gearButtons[static_cast<size_t>(i)].Get())
            b->onClick.AddListener(engine::Callback<>::FromFunction([this, i] { OnGearSelected(i); }, this));
}

// Takes the first material as speaking for all. Its stored gear is one-based, so 3 reads
// `gearValues[2]`; with no store, no materials or a gear outside 1 to 16 the answer is 20.
double MaterialGearChoosePanel::GetCurrentGearValueFromMaterials() const {
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    const std::vector<Materials>* materials = store ? store->Materials() : nullptr;
    if (!materials || materials->empty()) return 20;
    const int gear = materials->front().numLaber;
    if (gear < 1 || gear > kGearCount) return 20;
    return gearValues[static_cast<size_t>(gear - 1)];
}

void MaterialGearChoosePanel::InitGearButtons() {
    const double v = GetCurrentGearValueFromMaterials();
    currentSelectedGear = 0;
    for (int i = 0; i < kGearCount; ++i)
        if (gearValues[static_cast<size_t>(i)] == v) {
            currentSelectedGear = i;
            break;
        }
    // Drops a mark left from an earlier showing that was not confirmed.
    tempSelectedGear = currentSelectedGear;
    for (int i = 0; i < kGearCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (auto* b = gearButtons[k].Get()) {
            b->SetInteractable(IsGearUnlocked(i));
            // Runs for the selected and unselected gears alike, so old marks are cleared too; a
            // gear without a button keeps its images as they are.
            UpdateGearSelection(i, i == currentSelectedGear);
        }
        if (auto* t = gearTexts[k].Get()) t->SetText(pagenumbers::Amount(gearValues[k]));
    }
}

void MaterialGearChoosePanel::UpdateGearSelection(int gearIndex, bool isSelected) {
    if (gearIndex < 0 || gearIndex >= kGearCount) return;
    engine::GameObject* off = gearUnChooseImages[static_cast<size_t>(gearIndex)].Get();
    engine::GameObject* on = gearChooseImages[static_cast<size_t>(gearIndex)].Get();
    // Both images must be present, though only the chosen one is switched.
    if (!off || !on) return;
    on->SetActive(isSelected);
}

void MaterialGearChoosePanel::OnGearSelected(int index) {
    if (index < 0 || index >= kGearCount) return;
    // The old mark goes first, so tapping the gear already marked leaves it marked.
    if (tempSelectedGear >= 0) UpdateGearSelection(tempSelectedGear, false);
    UpdateGearSelection(index, true);
    tempSelectedGear = index;
}

void MaterialGearChoosePanel::OnConfirmClick() {
    // A dialog already on its way out takes no second confirmation.
    if (!gameObject()->activeInHierarchy()) return;
    if (tempSelectedGear < 0 || tempSelectedGear >= kGearCount) return;
    currentSelectedGear = tempSelectedGear;
    // Listeners receive the batch size itself, as a double, not the gear's index.
    EventCenter::Instance()->EventTrigger(E_EventType::E_MaterialGear_Selected,
                                          gearValues[static_cast<size_t>(tempSelectedGear)]);
    UIMgr::Instance()->HidePanel<MaterialGearChoosePanel>();
}

void MaterialGearChoosePanel::OnCloseClick() { UIMgr::Instance()->HidePanel<MaterialGearChoosePanel>(); }
