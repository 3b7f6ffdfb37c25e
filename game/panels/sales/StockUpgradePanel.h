#pragma once
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

// The stock upgrade dialog: stock cards buy one more level of the factory
// stock limit of every product at once, or of the shop stock limit of every
// sell line at once. It shows both limits now and after the upgrade, the two
// prices and the cards owned, saves the whole game after each upgrade and
// says "库存卡不足" when the cards fall short. It closes itself by
// deactivating.
class StockUpgradePanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;

    void UpdateUI();
    void OnProductStockUpgradeClick();
    void OnSellStockUpgradeClick();
    void OnCloseButtonClick();

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::TextGraphic> stockCardNumTmp;
    engine::Ref<engine::TextGraphic> productStockNum1, productStockNum2, productStockNum;
    engine::Ref<engine::Button> stockUpgradeConfirmBtn1;
    engine::Ref<engine::TextGraphic> sellStockNum1, sellStockNum2, sellStockNum;
    engine::Ref<engine::Button> stockUpgradeConfirmBtn2;
    engine::Ref<engine::Button> closeBtn;
    bool listenersAttached_ = false;
    bool listening_ = false;
};
