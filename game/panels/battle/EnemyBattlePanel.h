#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/battle/BattleRandom.h"
#include "game/data/runtime/EnemyData.h"
#include "game/framework/EventPayload.h"
#include "game/framework/BasePanel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class TemplateAsset;
class TextGraphic;
class Transform;
}  // namespace engine
class BattleEffectData;
class BattleLogic;
class EnemyInfoLogic;

// The battle screen: the rival's garment lines and the player's chosen lines
// throw their garments at each other until one side has no health left or
// the time is up. The panel prepares a battle (PreInitialize), starts it half
// a second after StartBattle (the challenge's fee is paid then), steps the
// rules every frame, reacts to its own battle's effect events, throws on each
// line's cadence, lands every flight after its second in the air (the only
// place damage is dealt), shows the bars, numbers, popups and shakes, and at
// the end records the challenge, plays the defeat effect and hands over to
// the result panel.
//
// The panel owns the rules of the current battle (a plain BattleLogic) and
// keeps the ended battle's until the next preparation; the result panel
// grades from it. Every draw the screen makes (first-throw delays, landing
// points, curves, spins, shakes, popups) comes from a stream of the battle's
// own seed, so one seed gives one battle.
class EnemyBattlePanel : public BasePanel {
public:
    EnemyBattlePanel();
    ~EnemyBattlePanel() override;

    void PreInitialize(const EnemyData& enemy, const std::vector<int32_t>& productLines);
    void Initialize(const EnemyData& enemy, const std::vector<int32_t>& productLines);
    void StartBattle();
    void ShowMe() override;
    void HideMe() override;

    // The rules of the current or last battle (null before the first).
    BattleLogic* GetBattleLogic() const { return battleLogic.get(); }
    const std::optional<EnemyData>& CurrentEnemy() const { return currentEnemy; }
    bool IsBattleStarted() const { return isBattleStarted; }
    bool IsBattleRunning() const { return battleRunning; }
    float CurrentTime() const { return currentTime; }
    const std::vector<engine::Ref<engine::GameObject>>& ActiveProjectiles() const { return activeProjectiles; }
    const std::vector<engine::Ref<engine::GameObject>>& ActiveDamageNumbers() const { return activeDamageNumbers; }
    // Counts of this battle (for checks and the benchmark).
    int32_t ThrowCount() const { return throwCount; }
    int32_t ThrowCount(bool isEnemy) const { return sideThrows[isEnemy ? 1 : 0]; }
    int32_t LandingCount() const { return landingCount; }
    // Flights put back into their pool without landing (the end of a battle).
    int32_t UnlandedCount() const { return unlandedCount; }
    int32_t PopupCount(int32_t effectType) const;

    // The seed of the next prepared battle (one battle only); without one a
    // battle takes its seed from the game's random source.
    static void SeedNextBattle(uint64_t seed);

    // ---- projectiles ----
    void InitializeThrowTimeOffsets();
    void HandleProjectiles();
    void ThrowProjectile(int32_t clothType, bool isEnemy, const std::vector<float>& rotationSettings);
    static engine::Vec3 BezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
    void ClearAllProjectiles();
    void OnDisableAttackTriggered(const BattleEffectData& data);
    void ClearThrowTimesForTarget(bool isEnemy);

    // ---- display ----
    void InitializeUI();
    void SetInitialHealthText();
    void UpdateUI(float currentTime, double enemyHp, double playerHp);
    void UpdateBattleAttributesUI();
    void ShowBattleEffect(engine::Vec3 position, int32_t effectType, double value, bool isEnemy,
                          const std::string& customText = "");
    void ClearDamageNumbers();
    void TriggerHitEffect(bool isEnemy);
    bool IsShakeEnabled() const;
    engine::GameObject* CurrentEnemyImage() const { return currentEnemyImage.Get(); }

    // Tunables (the layout may set them).
    float hitEffectCooldown = 0.8f;
    float maxDisplacement = 2;
    float hitMoveDuration = 0.1f;
    float hitReturnDuration = 0.15f;
    float defeatEffectDuration = 0.8f;
    float pulsateSpeed = 5;

    bool SetField(const std::string& name, const engine::FieldValue& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct SideUi {
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::TextGraphic> hp, maxHp, speed, critical, miss, cureReduce, damageReduce, vampire;
        std::vector<engine::Ref<engine::TextGraphic>> clothDamage;
        std::vector<engine::Ref<engine::Image>> clothIcons;
    };

    // ---- driver ----
    engine::Routine DelayedStart();
    engine::Routine BattleLoop();
    void ShowBattleResult(bool playerWin);
    engine::Routine DelayedHandOff(bool playerWin);
    void PlayDefeatEffect(bool isPlayerDefeated);
    engine::Routine PulsateAndExpandEffect(engine::Ref<engine::Transform> target, engine::Vec3 startScale, float duration);
    void StopEveryRoutine();
    void AbandonStart(const std::string& why);
    void Listen(bool on);

    // ---- projectiles ----
    void HandleSide(bool isEnemy);
    bool CanThrow(int32_t clothType, bool isEnemy);
    engine::Routine ProjectileMovement(engine::Ref<engine::GameObject> projectile, int32_t clothType, bool isEnemy,
                                       float damageMultiplier, std::vector<float> rotationSettings);

    // ---- display ----
    void InitializeEnemyUI();
    void InitializePlayerUI();
    void RefreshDamageLabels(bool fromEvent);
    void SetEnemyImage();
    void UpdateEnemySkillDescriptions();
    void UpdateSingleSkillDescription(engine::TextGraphic* label, int32_t skillId);
    void OnBattleAttributesUpdated(const TaggedValueMap& data);
    void OnAttributesChanged();
    // Whether an effect event comes from this screen's battle.
    bool IsOwnBattle(const BattleEffectData& data) const;
    void OnMissTriggered(const BattleEffectData& data);
    void OnVampireTriggered(const BattleEffectData& data);
    void OnCounterTriggered(const BattleEffectData& data);
    void OnHealTriggered(const BattleEffectData& data);
    void ProcessVampireEffect(double healAmount, bool isEnemy);
    engine::Routine PopupAnimation(engine::Ref<engine::GameObject> popup, int32_t effectType, engine::Vec3 rest);
    // Where a popup shown at `from` settles: clear of its side's picture,
    // of the side's labels and of the popups already up.
    engine::Vec3 PopupRestingPlace(engine::GameObject* popup, engine::Vec3 from);
    engine::Routine PlaySimpleHitEffect(engine::Ref<engine::Transform> target, bool isEnemy);
    engine::Routine ScreenShakeEffect();
    void HideAllEnemyImages();
    void ResetAllEnemyImagesState();
    static void ResetImageState(engine::GameObject* picture);
    int32_t GetEnemyPositionInChapter() const;
    engine::GameObject* GetEnemyImageObject(int32_t enemyPosition, int32_t chapterId) const;
    void PutBackDisplaced();

    SideUi enemyUi, playerUi;
    engine::Ref<engine::TextGraphic> timerText;
    engine::Ref<engine::Transform> enemyIcon, playerIcon;
    engine::Ref<engine::GameObject> enemyImage_Default;
    std::vector<engine::Ref<engine::GameObject>> allEnemyImages;
    engine::Ref<engine::TextGraphic> EnemySkill1, EnemySkill2, EnemySkill3;
    std::vector<engine::Sprite> clothTypeSprites;
    int32_t clothPrefabCount = 12, enemyClothPrefabCount = 12;
    engine::Ref<engine::RectTransform> enemyHurtArea, playerHurtArea;
    engine::Ref<engine::Transform> enemyVampirePosition, playerVampirePosition;
    std::string popupNames[5];
    std::shared_ptr<engine::TemplateAsset> popupTemplates[5];
    std::string defeatEffectName;
    std::shared_ptr<engine::TemplateAsset> defeatEffectPrefab;
    engine::Ref<engine::Transform> shakeLayer;

    std::unique_ptr<BattleLogic> battleLogic;
    std::map<std::string, double> lastThrowTimes;
    std::map<std::string, float> throwTimeOffsets;
    std::optional<EnemyData> currentEnemy;
    engine::Ref<EnemyInfoLogic> enemyLogic;
    std::vector<engine::Ref<engine::GameObject>> activeProjectiles, activeDamageNumbers;
    // Where each popup up settles (world rect), so the next one settles clear of it.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Rect>> popupRests;
    // A copy: the caller's list may change or go while the battle runs.
    std::vector<int32_t> selectedProductLines;
    double lastEnemyHitTime = 0, lastPlayerHitTime = 0;
    bool isEnemyHitEffectRunning = false, isPlayerHitEffectRunning = false;
    bool isFirstUpdate = true;
    bool isBattleStarted = false;
    bool battleRunning = false;
    bool listening = false;
    engine::Ref<engine::GameObject> currentEnemyImage;
    engine::Vec3 playerIconOriginalPosition{}, enemyIconOriginalPosition{};
    float currentTime = 0;
    // Where each displaced object (shaken icon, picture, layer) began.
    std::map<engine::Transform*, std::pair<engine::Ref<engine::Transform>, engine::Vec3>> displaced;
    BattleRandom screenRandom;
    int32_t throwCount = 0, landingCount = 0, unlandedCount = 0;
    int32_t sideThrows[2] = {};
    int32_t popupCounts[6] = {};
};
