#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TemplateAsset;
class TextGraphic;
}  // namespace engine
class EnemyData;

// The result of a battle: a win form with the rival's three rewards (take
// one, or all three for a rewarded ad) and a lose form that can be dismissed
// after a second; both submit the progress to the leaderboard, play their
// sound and show a grade. Leaving returns to the challenge confirmation, or
// to the chapter list when the victory completed the chapter.
//
// A result pays once: one reward, or all of them for a watched ad. While an
// ad plays nothing else can be taken, so the ad is never watched for nothing.
class BattleResultPanel : public BasePanel {
public:
    enum class RewardType : int32_t { Diamond = 0, StockCard = 1, BuildCard = 2 };

    void Initialize(bool isWin, EnemyData* enemy);
    void ShowMe() override;
    void HideMe() override;

    void TakeReward(RewardType type);
    void OnAdRewardClick();
    void OnAdSuccess();
    void OnBackgroundClick();
    void ReturnToPanel();

    bool IsAnimating() const { return isAnimating; }
    bool HasPaid() const { return rewardsPaid; }
    int32_t ShownGrade() const { return shownGrade; }

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ClickBtn(const std::string& btnName) override;

private:
    void SubmitLeaderboard();
    void PlaceHelpButton(engine::GameObject* card);
    void SetupRewards();
    void SetGrade(bool isWin);
    bool PayAll(bool fromAd);
    bool PayOne(RewardType type);
    void AfterPayment();
    engine::GameObject* FlyCopy(engine::GameObject* item);
    // The copies gone, back to where the player came from.
    void FinishFlight();
    engine::Vec3 FlyTarget() const;
    int32_t Amount(RewardType type) const;
    engine::GameObject* Item(RewardType type) const;

    engine::Ref<engine::GameObject> successResult, failResult, confirmButton, closeTip, winCloseButton;
    engine::Ref<engine::Button> backgroundButton, AdGetRewardBtn;
    engine::Ref<engine::GameObject> RewardItemDiamond, RewardItemStockCard, RewardItemBuildCard;
    engine::Ref<engine::TextGraphic> diamondRewardNum, stockCardRewardNum, buildCardRewardNum;
    engine::Ref<engine::GameObject> AdCard, AdIcon;
    engine::Ref<engine::Image> evaluateWinImg, evaluateFailImg;
    engine::Ref<engine::TextGraphic> evaluateWinTmp, evaluateFailTmp;
    std::vector<engine::Sprite> evaluationSprites;
    std::string rewardFlyName;
    std::shared_ptr<engine::TemplateAsset> rewardFlyPrefab;
    engine::Vec3 startPositions[3]{}, startScales[3]{};
    EnemyData* currentEnemy = nullptr;
    bool isWin = false;
    bool isAnimating = false;
    bool rewardsPaid = false;
    bool adPending = false;
    float showTime = 0;
    bool canClick = false;
    int32_t shownGrade = 0;
    std::vector<engine::Ref<engine::GameObject>> flyingCopies;
};
