// The production page's strip of raw materials and the purchase gear.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/company/ProductLogic.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/UIMgr.h"
#include "game/framework/util/TextFormat.h"
#include "game/panels/production/MaterialGearChoosePanel.h"
#include "game/panels/production/PageNumbers.h"
#include "game/panels/production/Product_Middle.h"

// Filled once, on first use. Gears count from 1 and slots from 0, so gear g sits in slot g - 1.
const std::array<double, Product_Middle::kGearCount>& Product_Middle::GearValues() {
    // One table for the page, the dialog and the automatic purchase: the
    // records' own batch sizes.
    static const std::array<double, kGearCount> values = [] {
        std::array<double, kGearCount> v{};
        for (int g = 1; g <= kGearCount; ++g) v[static_cast<size_t>(g - 1)] = Materials::GetGearValueByIndex(g);
        return v;
    }();
    return values;
}

// An index outside 1 to kGearCount falls back to the first gear, so a bad saved value cannot read
// past the table.
double Product_Middle::GetGearValueByIndex(int gearIndex) {
    if (gearIndex < 1 || gearIndex > kGearCount) return GearValues()[0];
    return GearValues()[static_cast<size_t>(gearIndex - 1)];
}

// The reverse lookup. It compares with a tolerance of 0.001 because the values are doubles, and a
// value that matches no gear gives gear 1.
int Product_Middle::GetGearIndexByValue(double gearValue) {
    for (int g = 1; g <= kGearCount; ++g)
        if (std::fabs(GearValues()[static_cast<size_t>(g - 1)] - gearValue) < 0.001) return g;
    return 1;
}

// Reading the first material is enough, since OnMaterialGearSelected writes the same gear into
// every record. With no materials it gives the first gear's value.
double Product_Middle::GetCurrentBuyChoice() const {
    const std::vector<Materials>* materials = MaterialList();
    if (!materials || materials->empty()) return GearValues()[0];
    return GetGearValueByIndex(materials->front().numLaber);
}

void Product_Middle::UpdateMaterialGearDisplay() {
    SetText("CurrentMaterialGearTmp", pagenumbers::Amount(currentBuyChoice()));
}

bool Product_Middle::HasProductLineNeedingMaterial(int materialId) const {
    const std::vector<::ProductData>* products = ProductData();
    if (!products) return false;
    for (const ::ProductData& p : *products) {
        // Locked lines do not count, so a material used only by them is not reported as needed.
        if (!p.unLockState) continue;
        for (int32_t id : p.costMaterialId)
            if (id == materialId) return true;
    }
    return false;
}

// Takes a position from 0, while material ids start at 1: position 2 is asked about as id 3. An
// out-of-range position is no shortage.
bool Product_Middle::CheckMaterialShortage(int materialIndex) const {
    const std::vector<Materials>* materials = MaterialList();
    if (!materials || materialIndex < 0 || materialIndex >= static_cast<int>(materials->size())) return false;
    const Materials& m = (*materials)[static_cast<size_t>(materialIndex)];
    // Empty stock is a shortage only if an unlocked line uses the material. Written as a negated
    // test so that a stock that is not a number also lands here. With stock left, ProductLogic
    // decides.
    if (!(m.ActualNum() > 0)) return HasProductLineNeedingMaterial(materialIndex + 1);
    const ProductLogic* logic = productLogic.Get();
    return logic && logic->IsMaterialShortageForProduction(materialIndex + 1);
}

void Product_Middle::UpdateMaterialTextColor(const std::string& textKey, bool isShortage) {
    if (engine::TextGraphic* t = TextOf(textKey))
        t->SetColor(isShortage ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 0, 1));
}

void Product_Middle::UpdateMaterialsUI() {
    const std::vector<Materials>* materials = MaterialList();
    const std::vector<::ProductData>* products = ProductData();
    if (!materials || !products) return;
    auto unlocked = [products](size_t i) { return i < products->size() && (*products)[i].unLockState; };
    int shown = 0;
    for (size_t i = 0; i < materials->size() && i < kMaterialCount; ++i) {
        // Each material belongs to a pair of products: position 2 is shown once product position 4
        // or 5 is unlocked. The lambda treats positions past the end of the list as locked.
        const bool show = unlocked(2 * i) || unlocked(2 * i + 1);
        // Switched only when the state differs, so a refresh does not toggle panels needlessly.
        if (engine::GameObject* panel = materialPanels[i].Get(); panel && panel->activeSelf() != show)
            panel->SetActive(show);
        if (!show) continue;
        ++shown;
        const Materials& m = (*materials)[i];
        const int n = static_cast<int>(i) + 1;
        SetText(textformat::Fmt("Material_{0}_Name", n), m.name);
        SetText(textformat::Fmt("Material_{0}_Num", n), pagenumbers::Stock(m.ActualNum()));
        SetText(textformat::Fmt("Material_{0}_Price", n), pagenumbers::Amount(m.price()));
        // The button shows the cost of a whole batch, the gear's amount times the unit price: 10
        // pieces at 3 read as 30.
        SetButtonText(textformat::Fmt("Material_{0}_BuyBtn", n),
                      pagenumbers::Amount(GetGearValueByIndex(m.numLaber) * static_cast<double>(m.price())));
        UpdateMaterialTextColor(textformat::Fmt("Material_{0}_Num", n), CheckMaterialShortage(static_cast<int>(i)));
    }
    if (engine::RectTransform* strip = materialItems.Get()) {
        // Up to three shown materials fit the base height. Each one beyond that adds 90, counted
        // up to six: four add 90, five 180, six or more 270.
        const float extra = shown <= 3 ? 0.0f : 90.0f * static_cast<float>(std::min(shown, 6) - 3);
        const engine::Vec2 size = strip->sizeDelta();
        if (size.y != materialItemsBaseHeight + extra) strip->SetSizeDelta(engine::Vec2{size.x, materialItemsBaseHeight + extra});
    }
}

// The flag is ignored because the refresh works out the shortage of each shown material itself.
void Product_Middle::OnMaterialsStatusChanged(const bool& /*anyShortage*/) { UpdateMaterialsUI(); }

void Product_Middle::OnChangeMaterialGearClick() { UIMgr::Instance()->ShowPanel<MaterialGearChoosePanel>(E_UILayer::Top); }

// The dialog reports an amount, while the records store a gear index, so it is converted first.
// The index goes into every record before the refresh, because UpdateMaterialsUI computes the
// batch prices from it.
void Product_Middle::OnMaterialGearSelected(const double& newGearValue) {
    const int gear = GetGearIndexByValue(newGearValue);
    std::vector<Materials>* materials = MaterialList();
    if (!materials) return;
    for (Materials& m : *materials) m.numLaber = gear;
    SaveLoadDatas::Instance()->SaveMaterials();
    UpdateMaterialGearDisplay();
    UpdateMaterialsUI();
}
