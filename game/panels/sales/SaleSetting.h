#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

// The promotion plan: the discount of the next promotion (0.4 to 0.8 in
// steps of 0.05) and the diamonds put in (20 to 100 in steps of 10), with a
// preview of the speed factor and of the length. Confirming writes the plan
// to the first sell line (in memory only) and raises E_SellLine_Updated;
// closing drops the edits.
//
// The length preview is the promotion's real length: the diamonds' seconds
// with the length modifier, exactly what a promotion started with this plan
// runs for.
class SaleSetting : public BasePanel {
public:
    static constexpr float kMinDiscount = 0.4f, kMaxDiscount = 0.8f, kDiscountStep = 0.05f;
    static constexpr int32_t kMinDiamond = 20, kMaxDiamond = 100, kDiamondStep = 10;

    void ShowMe() override;
    void HideMe() override;

    void UpdateUI();
    void UpdateDiscountButtonStates();
    void SaveSettings();
    float CurrentDiscount() const { return currentDiscount; }
    int32_t CurrentDiamond() const { return currentDiamond; }
    // Seconds a promotion with `diamonds` put in lasts, modifiers included.
    static double PromotionSeconds(int32_t diamonds);

protected:
    void Awake() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void InitializeComponents();

    engine::Ref<engine::TextGraphic> discountDescribe, discountNum;
    engine::Ref<engine::TextGraphic> diamondPutIn, diamondPutInNum;
    engine::Ref<engine::TextGraphic> saleEffect, saleLastTime;
    float currentDiscount = 0.8f;
    int32_t currentDiamond = 20;
    engine::Ref<engine::Button> confirmBtn, discountAddBtn, discountReduceBtn;
};
