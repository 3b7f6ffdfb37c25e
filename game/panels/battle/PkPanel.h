#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class RectTransform;
class TextGraphic;
}  // namespace engine
class BattleDataHelper;
class EnemyBattlePanel;
class EnemyData;
class EnemyInfoLogic;

// The versus intro between the challenge and the battle: the rival's
// picture and name and both sides' total combat power, a rival block and a
// player block that slide in, hold and slide out. Meanwhile it prepares the
// battle panel, hidden; at the end it fades out, destroys itself and starts
// the prepared battle. A battle panel not ready in time is left to the
// opener's completion action. Destroyed after each use.
class PkPanel : public BasePanel {
public:
    void ShowMe() override;
    void HideMe() override;
    void Initialize(EnemyData* enemy, const std::vector<int32_t>& productLines, std::function<void()> onComplete);

    bool BattlePanelPreloaded() const { return battlePanelPreloaded; }

    float slideInDuration = 0.5f;
    float overshootAmount = 80;
    float bounceBackDuration = 0.3f;
    float stayDuration = 1.0f;
    float slideOutDuration = 0.5f;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowEnemyImage();
    void PrepareBattlePanel();
    void Finish();
    void KillBlockTweens();
    float ScreenWidth() const;
    engine::Routine IntroRoutine();

    engine::Ref<engine::TextGraphic> enemyNameText, enemyTotalPowerTmp, playerTotalPowerTmp;
    engine::Ref<engine::RectTransform> enemyInfoTrans, playerInfoTrans;
    engine::Ref<engine::GameObject> enemyImage_Default;
    std::vector<engine::Ref<engine::GameObject>> allEnemyImages;
    engine::Ref<engine::GameObject> PkNormalImg, PkBossImg;
    EnemyData* currentEnemy = nullptr;
    std::vector<int32_t> selectedProductLines;
    std::function<void()> onPkAnimationComplete;
    engine::Vec2 enemyHome{}, playerHome{};
    BattleDataHelper* dataHelper = nullptr;
    engine::Ref<EnemyBattlePanel> preloadedBattlePanel;
    bool battlePanelPreloaded = false;
    engine::Ref<EnemyInfoLogic> enemyLogic;
    engine::Ref<engine::GameObject> currentEnemyImage;
    std::vector<engine::TweenPtr> blockTweens;
    engine::RoutineHandle intro;
};
