#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/company/ISellDisplay.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TemplateAsset;
class TextGraphic;
class Transform;
}  // namespace engine
class CarShakeEffect;
class GuideManager;
class ScrollViewAdapter;
class SellLogic;
class SystemUnlockManager;

// The sales page, the second tab: transport and selling speeds with their
// upgrades, the stock limits and stock cards, the stock totals of the
// factory and of the shops, the truck that carries goods between them, the
// promotion area with its plan, and a gold pop-up whenever sales earn money
// (pooled, at most one every half second, sums in between). It carries the
// sales logic on its own object for the whole game and is the logic's
// display (truck, pop-ups, refusal messages). It also presents the guide's
// one-time introduction of the promotion area.
class Sell_Middle : public BasePanel, public ISellDisplay {
public:
    static constexpr int MONEY_POOL_SIZE = 5;
    static constexpr float MONEY_ANIMATE_DISTANCE = 110;
    static constexpr float MONEY_ANIMATE_DURATION = 1.5f;
    static constexpr float MONEY_ANIMATION_COOLDOWN = 0.5f;

    void ShowMe() override;
    void HideMe() override;

    void UpdateUI();
    // Called by the tab bar once it has moved the page on screen.
    void OnPanelReallyShown();
    static std::string FormatTime(double seconds);

    // ---- ISellDisplay ----
    float GetCarPosX() const override;
    float GetCarPosY() const override;
    void SetCarPosX(float x) override;
    void SetCarNumText(const std::string& text) override;
    void StartCarShake() override;
    void StopCarShake() override;
    void UpdateCarShakeBasePosition(float x, float y) override;
    void PlayMoneyAnimation(float moneyAmount) override;
    void ShowTextTips(const std::string& message, float duration) override;

    ::SellLogic* sellLogicComponent() const { return sellLogic.Get(); }
    engine::GameObject* GuideBox() const;
    size_t IdleMoneyPopups() const { return moneyAnimatePool.size(); }
    float AccumulatedMoney() const { return accumulatedMoney; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void RegisterControls();
    void SetText(const std::string& key, const std::string& value);
    void SetButtonText(const std::string& key, const std::string& value);
    void UpdateButtonState(const std::string& key, bool interactable);
    engine::TextGraphic* TextOf(const std::string& key) const;
    engine::Button* ButtonOf(const std::string& key) const;
    void AddListeners();
    void RemoveListeners();
    void OnBaseResourceUpdated() { UpdateUI(); }
    void OnSellLineUpdated() { UpdateUI(); }
    void UpdateSalesUI();
    void OnHelpClick();

    void FillMoneyPool();
    engine::GameObject* MakeMoneyPopup();
    engine::GameObject* GetMoneyAnimateObject();
    void ReturnMoneyAnimateObject(engine::GameObject* obj);
    void AnimateMoney(engine::GameObject* popup);

    void CheckAndShowSellSpecialTask();
    void ShowSellSpecialTask();
    void OnSpecialTaskCompleted();

    engine::Ref<::SellLogic> sellLogic;
    std::map<std::string, engine::Ref<engine::TextGraphic>> textComponents;
    std::map<std::string, engine::Ref<engine::Button>> buttonComponents;
    engine::Ref<engine::Button> changePlaneBtn, openPlaneBtn, helpBtn;
    engine::Ref<ScrollViewAdapter> scrollViewAdapter;
    engine::Ref<engine::GameObject> openSaleState, durationState, intervalState;
    engine::Ref<engine::TextGraphic> openPlaneTmp1, openPlaneTmp2, durationTmp, intervalTmp1, intervalTmp2;
    engine::Ref<engine::TextGraphic> resultTmp1, resultTmp2, resultTmp3;
    engine::Ref<engine::Image> carImage;
    engine::Ref<engine::TextGraphic> transportCarNumText;
    engine::Ref<engine::TextGraphic> productStockTmp, sellStockTmp;
    engine::Ref<engine::GameObject> salesUnlock, salesLock;
    engine::Ref<engine::TextGraphic> salesLockTmp;
    std::string makeMoneyAnimatePrefabName;
    std::shared_ptr<engine::TemplateAsset> makeMoneyAnimatePrefab;
    engine::Ref<engine::Transform> moneyPos;
    std::string guideTaskPrefabName;
    std::shared_ptr<engine::TemplateAsset> guideTaskPrefab;
    engine::Ref<engine::Transform> guideObject;
    engine::Ref<engine::GameObject> salesPlane4;
    std::deque<engine::Ref<engine::GameObject>> moneyAnimatePool;
    float lastMoneyAnimationTime = -MONEY_ANIMATION_COOLDOWN;
    float accumulatedMoney = 0;
    bool hasShownSpecialTask = false;

    engine::Ref<CarShakeEffect> carShake_;
    engine::Ref<SystemUnlockManager> unlocks_;
    engine::Ref<GuideManager> guide_;
    bool listening_ = false;
};
