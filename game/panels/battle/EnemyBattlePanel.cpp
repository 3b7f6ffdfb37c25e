// The battle driver: preparation, start, the per-frame loop, the end with
// the defeat effect, and the hand-off to the result panel.
#include "game/panels/battle/EnemyBattlePanel.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"
#include "game/framework/UIMgr.h"
#include "game/panels/battle/BattleResultPanel.h"
#include "game/panels/battle/BattleWidgets.h"
#include "game/panels/battle/ChallengeFee.h"
#include "game/panels/battle/EnemyPanel.h"
#include "game/panels/common/TipsPanel.h"

namespace {

// One slot shared by all panels, built on first use. A second seed set before a battle is prepared
// replaces the first.
std::optional<uint64_t>& NextSeed() {
    static std::optional<uint64_t> seed;
    return seed;
}

// The screen's draws come from their own stream of the battle's seed, apart
// from the rules' draws.
uint64_t ScreenSeed(uint64_t seed) { return seed ^ 0x5CEE9D1A7B3F2C61ull; }

// Fills one side's widgets from the part of the name after the prefix, so "enemyHpTmp" and
// "playerHpTmp" both arrive at "HpTmp". The caller must have checked the prefix already. The
// parameter is auto because SideUi is private to the panel and cannot be named here. False means
// the field is not a side widget or its value did not fit.
bool ReadSide(const std::string& name, const std::string& prefix, const engine::FieldValue& v, auto& ui) {
    using panelfields::SetRef;
    const std::string rest = name.substr(prefix.size());
    if (rest == "Slider") return SetRef(ui.slider, v);
    if (rest == "HpTmp") return SetRef(ui.hp, v);
    if (rest == "MaxHpTmp") return SetRef(ui.maxHp, v);
    if (rest == "SpeedTmp") return SetRef(ui.speed, v);
    if (rest == "CriticalRateTmp") return SetRef(ui.critical, v);
    if (rest == "MissRateTmp") return SetRef(ui.miss, v);
    if (rest == "CureReduceRateTmp") return SetRef(ui.cureReduce, v);
    if (rest == "DamageReduceRateTmp") return SetRef(ui.damageReduce, v);
    if (rest == "VampireRateTmp") return SetRef(ui.vampire, v);
    if (rest == "ClothDamage") return battleui::ReadRefs(ui.clothDamage, v);
    if (rest == "ClothIcons") return battleui::ReadRefs(ui.clothIcons, v);
    return false;
}

}  // namespace

EnemyBattlePanel::EnemyBattlePanel() = default;
EnemyBattlePanel::~EnemyBattlePanel() = default;

void EnemyBattlePanel::SeedNextBattle(uint64_t seed) { NextSeed() = seed; }

bool EnemyBattlePanel::SetField(const std::string& name, const engine::FieldValue& v) {
    using panelfields::SetRef;
    // A false from ReadSide is not final. "enemyIcon" also starts with "enemy", but its rest
    // "Icon" is unknown there, so the name falls through to the direct matches below.
    if (name.rfind("enemy", 0) == 0 && ReadSide(name, "enemy", v, enemyUi)) return true;
    if (name.rfind("player", 0) == 0 && ReadSide(name, "player", v, playerUi)) return true;
    if (name == "timerText") return SetRef(timerText, v);
    if (name == "enemyIcon") return SetRef(enemyIcon, v);
    if (name == "playerIcon") return SetRef(playerIcon, v);
    if (name == "enemyImage_Default") return SetRef(enemyImage_Default, v);
    if (name == "allEnemyImages") return battleui::ReadRefs(allEnemyImages, v);
    if (name == "EnemySkill1") return SetRef(EnemySkill1, v);
    if (name == "EnemySkill2") return SetRef(EnemySkill2, v);
    if (name == "EnemySkill3") return SetRef(EnemySkill3, v);
    if (name == "clothTypeSprites") return panelfields::SetSprites(clothTypeSprites, v);
    // Only the length of the list is kept; the names themselves are dropped.
    if (name == "clothPrefabs" || name == "enemyClothPrefabs") {
        std::vector<std::string> names;
        if (!battleui::ReadNames(names, v)) return false;
        (name == "clothPrefabs" ? clothPrefabCount : enemyClothPrefabCount) = static_cast<int32_t>(names.size());
        return true;
    }
    if (name == "enemyHurtArea") return SetRef(enemyHurtArea, v);
    if (name == "playerHurtArea") return SetRef(playerHurtArea, v);
    if (name == "enemyVampirePosition") return SetRef(enemyVampirePosition, v);
    if (name == "playerVampirePosition") return SetRef(playerVampirePosition, v);
    static const char* popups[5] = {"normalDamageTextPrefab", "criticalDamageTextPrefab", "missTextPrefab",
                                    "vampireTextPrefab", "counterDamageTextPrefab"};
    // The slot order fixes which popup each index means: 0 normal, 1 critical, 2 miss, 3 vampire,
    // 4 counter. Awake loads popupTemplates by the same index.
    for (int k = 0; k < 5; ++k)
        if (name == popups[k]) return popupNames[k] = v.AsString(), true;
    if (name == "defeatEffectPrefab") return defeatEffectName = v.AsString(), true;
    if (name == "shakeLayer") return SetRef(shakeLayer, v);
    // For the tunables the present value is passed as the fallback of the conversion.
    if (name == "hitEffectCooldown") return hitEffectCooldown = v.AsFloat(hitEffectCooldown), true;
    if (name == "maxDisplacement") return maxDisplacement = v.AsFloat(maxDisplacement), true;
    if (name == "hitMoveDuration") return hitMoveDuration = v.AsFloat(hitMoveDuration), true;
    if (name == "hitReturnDuration") return hitReturnDuration = v.AsFloat(hitReturnDuration), true;
    if (name == "defeatEffectDuration") return defeatEffectDuration = v.AsFloat(defeatEffectDuration), true;
    if (name == "pulsateSpeed") return pulsateSpeed = v.AsFloat(pulsateSpeed), true;
    return BasePanel::SetField(name, v);
}

// Needs the template names that SetField stored, so the layout's fields must be set before this
// runs. A name left empty gives a null template, which Spawn accepts.
void EnemyBattlePanel::Awake() {
    BasePanel::Awake();
    for (int k = 0; k < 5; ++k) popupTemplates[k] = battleui::LoadTemplate(popupNames[k]);
    defeatEffectPrefab = battleui::LoadTemplate(defeatEffectName);
    enemyLogic = engine::Ref<EnemyInfoLogic>(gameObject()->AddComponent<EnemyInfoLogic>());
    // Starts both sides one full cooldown in the past: with 0.8 they hold -0.8, so a hit at time 0
    // is already 0.8 seconds after the "last" one.
    lastEnemyHitTime = lastPlayerHitTime = -static_cast<double>(hitEffectCooldown);
    // These places are the reference that HideMe and ShowBattleResult return the icons to, so they
    // have to be taken before anything moves an icon.
    if (playerIcon) playerIconOriginalPosition = playerIcon->position();
    if (enemyIcon) enemyIconOriginalPosition = enemyIcon->position();
}

// Listening ends first, so no battle event can reach the panel while its projectiles, popups and
// rules are being taken down.
void EnemyBattlePanel::OnDestroy() {
    Listen(false);
    ClearAllProjectiles();
    ClearDamageNumbers();
    battleLogic.reset();
    currentEnemy.reset();
    selectedProductLines.clear();
}

void EnemyBattlePanel::Listen(bool on) {
    // The display hears the battle's events only while it has a battle of
    // its own: a battle played headless elsewhere shows nothing here.
    if (on == listening) return;
    EventCenter* ec = EventCenter::Instance();
    if (!ec) return;
    // The flag changes only once an event centre is there, so a call made without one can be
    // repeated later. It also keeps PreInitialize followed by StartBattle from registering each
    // handler twice.
    listening = on;
    using E = E_EventType;
    // The two branches must list the same events and handlers: one added here but not removed
    // below would stay registered after the panel stops listening.
    if (on) {
        ec->AddEventListener(E::E_Battle_Miss_Triggered, this, &EnemyBattlePanel::OnMissTriggered);
        ec->AddEventListener(E::E_Battle_Vampire_Triggered, this, &EnemyBattlePanel::OnVampireTriggered);
        ec->AddEventListener(E::E_Battle_Counter_Triggered, this, &EnemyBattlePanel::OnCounterTriggered);
        ec->AddEventListener(E::E_Battle_Heal_Triggered, this, &EnemyBattlePanel::OnHealTriggered);
        ec->AddEventListener(E::E_Battle_Attributes_Updated, this, &EnemyBattlePanel::OnBattleAttributesUpdated);
        ec->AddEventListener(E::E_Battle_DisableAttack, this, &EnemyBattlePanel::OnDisableAttackTriggered);
    } else {
        ec->RemoveEventListener(E::E_Battle_Miss_Triggered, this, &EnemyBattlePanel::OnMissTriggered);
        ec->RemoveEventListener(E::E_Battle_Vampire_Triggered, this, &EnemyBattlePanel::OnVampireTriggered);
        ec->RemoveEventListener(E::E_Battle_Counter_Triggered, this, &EnemyBattlePanel::OnCounterTriggered);
        ec->RemoveEventListener(E::E_Battle_Heal_Triggered, this, &EnemyBattlePanel::OnHealTriggered);
        ec->RemoveEventListener(E::E_Battle_Attributes_Updated, this, &EnemyBattlePanel::OnBattleAttributesUpdated);
        ec->RemoveEventListener(E::E_Battle_DisableAttack, this, &EnemyBattlePanel::OnDisableAttackTriggered);
    }
}

// ---- showing and hiding ----

void EnemyBattlePanel::ShowMe() {
    GameAudioMgr::Instance()->SetHitSoundCooldown(0.1f);
    GameAudioMgr::Instance()->SwitchBGMIfNeeded(GameAudioMgr::BGMType::Battle);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

// Returns the panel to its state before a battle, whatever stage it was in. Hiding during the
// half-second start delay stops that routine too, so BattleLoop is never reached and no fee is
// paid. The rules in battleLogic are left in place.
void EnemyBattlePanel::HideMe() {
    ClearDamageNumbers();
    ClearAllProjectiles();
    // Comes before the icons are restored below: a shake still running would move them again.
    StopEveryRoutine();
    Listen(false);
    isEnemyHitEffectRunning = isPlayerHitEffectRunning = false;
    isFirstUpdate = true;
    isBattleStarted = false;
    battleRunning = false;
    lastThrowTimes.clear();
    throwTimeOffsets.clear();
    // The pictures are hidden before the reference to the current one is dropped, then reset so
    // the next battle does not inherit a scaled or transparent picture.
    HideAllEnemyImages();
    currentEnemyImage.Reset();
    ResetAllEnemyImagesState();
    // Both sides' icons come back whole: scale, place and full opacity (a long
    // defeat effect leaves the beaten side's picture transparent).
    if (engine::Transform* t = enemyIcon.Get()) {
        ResetImageState(t->gameObject());
        t->SetPosition(enemyIconOriginalPosition);
    }
    if (engine::Transform* t = playerIcon.Get()) {
        ResetImageState(t->gameObject());
        t->SetPosition(playerIconOriginalPosition);
    }
    gameObject()->SetActive(false);
}

// ---- preparation and start ----

void EnemyBattlePanel::PreInitialize(const EnemyData& enemy, const std::vector<int32_t>& productLines) {
    currentEnemy = enemy;
    selectedProductLines = productLines;
    // The preset seed is used up here, so the battle after this one draws its own again.
    if (std::optional<uint64_t>& seed = NextSeed(); seed) {
        battleLogic = std::make_unique<BattleLogic>(*seed);
        seed.reset();
    } else {
        battleLogic = std::make_unique<BattleLogic>();
    }
    // The seed is read back from the rules, so a battle that chose its own seed also gets a screen
    // stream tied to it.
    screenRandom.Seed(ScreenSeed(battleLogic->GetSeed()));
    throwCount = landingCount = unlandedCount = 0;
    sideThrows[0] = sideThrows[1] = 0;
    for (int32_t& c : popupCounts) c = 0;
    // Listening starts before the rules are set up, so events raised during Initialize or the
    // first step are already heard.
    Listen(true);
    battleLogic->Initialize(*currentEnemy, selectedProductLines);
    // A step of zero length runs the rules once without letting time pass, before the UI is filled
    // from them.
    battleLogic->UpdateBattle(0.0f);
    InitializeUI();
    InitializeThrowTimeOffsets();
    SetInitialHealthText();
}

void EnemyBattlePanel::Initialize(const EnemyData& enemy, const std::vector<int32_t>& productLines) {
    // Reuses a battle already prepared for the same enemy as long as it is not over. In that case
    // productLines is not read: the lines given to PreInitialize stand. Another enemy, a finished
    // battle or none at all leads to a new preparation.
    if (!currentEnemy || currentEnemy->id != enemy.id || !battleLogic || battleLogic->IsBattleOver())
        PreInitialize(enemy, productLines);
    StartBattle();
}

void EnemyBattlePanel::StartBattle() {
    try {
        // Throwing sends the unprepared case through the same catch as a real failure, so both end
        // in AbandonStart.
        if (!battleLogic || !currentEnemy) throw std::runtime_error("没有准备好的战斗");
        if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
        isFirstUpdate = true;
        // Does nothing straight after PreInitialize, but is needed when the panel was hidden
        // between preparation and start, because HideMe stops listening.
        Listen(true);
        engine::StartRoutine(this, DelayedStart());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("战斗启动失败: ") + e.what() + "\n" + "EnemyBattlePanel::StartBattle");
        AbandonStart(e.what());
    }
}

// The refund is taken before the panels change, and its amount picks the tip: 0 means no fee was
// held, so the player is not told of money coming back. After HidePanel nothing here touches a
// member of this panel.
void EnemyBattlePanel::AbandonStart(const std::string& /*why*/) {
    // No battle on screen and no way out of it: back to the chapter list,
    // with the fee of the challenge given back.
    const int32_t refunded = ChallengeFee::Instance()->Refund();
    UIMgr::Instance()->HidePanel<EnemyBattlePanel>();
    UIMgr::Instance()->ShowPanel<EnemyPanel>(E_UILayer::UpperTop);
    TipsPanel::ShowTips("战斗未能开始", refunded > 0 ? "挑战费用已退还，请重新挑战" : "请重新挑战");
}

// The wait and the loop are separate routines, both owned by the panel, so StopAllRoutines ends
// whichever one is current.
engine::Routine EnemyBattlePanel::DelayedStart() {
    co_await engine::WaitSeconds(0.5f);
    engine::StartRoutine(this, BattleLoop());
}

engine::Routine EnemyBattlePanel::BattleLoop() {
    // The challenge's fee is paid now, as its battle starts, and not before:
    // nothing is owed for a battle that never began.
    if (!ChallengeFee::Instance()->PayOnStart(currentEnemy ? currentEnemy->id : 0, enemyLogic.Get())) {
        engine::Log::Warning("挑战费用无法支付，战斗未开始");
        AbandonStart("挑战费用无法支付");
        co_return;
    }
    // The clock counts down from the battle's full time. The flags are raised only after the fee
    // went through, so a refused payment never looks like a started battle.
    currentTime = battleLogic->GetBattleTime();
    isBattleStarted = true;
    battleRunning = true;
    // The battle is under way: its fee is spent.
    ChallengeFee::Instance()->Keep();
    // The clock can step past zero: with 0.02 seconds left and a frame of 0.03 it becomes -0.01
    // and the loop ends. Running out of time without a decision counts as a defeat for the player.
    while (currentTime > 0) {
        const float dt = engine::Time::DeltaTime();
        const BattleLogic::StepResult r = battleLogic->UpdateBattle(dt);
        // Drawn before the result is checked, so the bars show the final health even on the
        // deciding frame.
        UpdateUI(currentTime, r.enemyHealth, r.playerHealth);
        HandleProjectiles();
        if (r.over) {
            // Nothing may follow this but the return: ShowBattleResult stops all of the panel's
            // routines, and this loop is one of them.
            ShowBattleResult(r.playerWon);
            co_return;
        }
        currentTime -= dt;
        co_await engine::NextFrame();
    }
    ShowBattleResult(false);
}

// A stopped routine never reaches its own ending, so what it would have tidied up is done here:
// the hit-effect flags are lowered and moved objects put back. Without the first, a side could
// stay marked as shaking.
void EnemyBattlePanel::StopEveryRoutine() {
    engine::StopAllRoutines(this);
    isEnemyHitEffectRunning = isPlayerHitEffectRunning = false;
    PutBackDisplaced();
}

// The stored reference, not the raw key, is used to reach each object, so one destroyed in
// mid-shake is skipped.
void EnemyBattlePanel::PutBackDisplaced() {
    // Every shake ends where it began, also one stopped half-way.
    for (auto& [raw, entry] : displaced)
        if (engine::Transform* t = entry.first.Get()) t->SetPosition(entry.second);
    // Emptied so that the next shake records a fresh starting place instead of reusing an old one.
    displaced.clear();
}

// ---- the end ----

void EnemyBattlePanel::ShowBattleResult(bool playerWin) {
    // The order matters from here on: the battle's routines are stopped first, and only then are
    // the defeat effect and the hand-off started, since StopEveryRoutine would end those as well.
    battleRunning = false;
    ClearDamageNumbers();
    ClearAllProjectiles();
    StopEveryRoutine();
    // Nothing of this battle shows any more.
    Listen(false);
    if (playerIcon) playerIcon->SetPosition(playerIconOriginalPosition);
    GameAudioMgr::Instance()->PlayExplosion();
    PlayDefeatEffect(!playerWin);
    // The victory is saved (and announced) before any screen shows the result.
    if (enemyLogic && currentEnemy) enemyLogic->CompleteChallenge(currentEnemy->id, playerWin);
    // Started whether or not a defeat effect could play, so a missing template or icon cannot keep
    // the result from showing.
    engine::StartRoutine(this, DelayedHandOff(playerWin));
}

engine::Routine EnemyBattlePanel::DelayedHandOff(bool playerWin) {
    co_await engine::WaitSeconds(defeatEffectDuration);
    // Looked up after the wait, and so after CompleteChallenge has run. Without enemy logic or a
    // current enemy the record is null, and Initialize is still called with it.
    EnemyData* record = enemyLogic && currentEnemy ? enemyLogic->GetEnemyById(currentEnemy->id) : nullptr;
    // The outcome and the record are captured by value, so the callback does not depend on this
    // routine's frame.
    UIMgr::Instance()->ShowPanel<BattleResultPanel>(E_UILayer::UpperTop, [playerWin, record](BattleResultPanel* result) {
        if (result) result->Initialize(playerWin, record);
    });
    UIMgr::Instance()->HidePanel<EnemyBattlePanel>(false);
}

// The beaten side's picture is the target. For the enemy that is the picture chosen for this
// battle, or the plain icon when there is none.
void EnemyBattlePanel::PlayDefeatEffect(bool isPlayerDefeated) {
    engine::Transform* target = isPlayerDefeated ? playerIcon.Get()
                                : currentEnemyImage ? currentEnemyImage->transform()
                                                    : enemyIcon.Get();
    if (!target) return;
    const engine::Vec3 startScale = target->localScale();
    // Without the template the whole effect is left out, pulse and shake included, not just the
    // burst.
    if (!defeatEffectPrefab) return;
    engine::StartRoutine(this, PulsateAndExpandEffect(engine::Ref<engine::Transform>(target), startScale,
                                                      defeatEffectDuration));
    engine::StartRoutine(this, ScreenShakeEffect());
    engine::Transform* layer = UIMgr::Instance()->GetLayerFather(E_UILayer::UpMostTop);
    engine::GameObject* burst = battleui::Spawn(defeatEffectPrefab, layer ? layer->gameObject() : nullptr);
    if (!burst) return;
    burst->transform()->SetPosition(target->position());
    burst->SetAsLastSibling();
    // The burst removes itself; the panel hiding must not leave it behind.
    auto removeLater = [](engine::GameObject* go, float seconds) -> engine::Routine {
        // The object and the delay are parameters, not captures: a coroutine copies its parameters
        // into its own frame, while captures would vanish with the lambda when PlayDefeatEffect
        // returns.
        co_await engine::WaitSeconds(seconds);
        engine::Destroy(go);
    };
    // Owned by the burst's transform rather than the panel, so StopAllRoutines on the panel does
    // not cancel the removal.
    engine::StartRoutine(burst->transform(), removeLater(burst, defeatEffectDuration));
}

// Pulses the picture, eases it to 1.1 times its size, holds it, then makes it transparent. With a
// duration of 0.8 the fade falls at about 0.56 + 0.1 + 0.2 = 0.86 seconds, after the hand-off is
// due at 0.8. With 2 it falls at 1.7, before the hand-off, so the picture stays transparent until
// HideMe resets it.
engine::Routine EnemyBattlePanel::PulsateAndExpandEffect(engine::Ref<engine::Transform> target, engine::Vec3 start,
                                                         float duration) {
    float e = 0;
    const float pulse = 0.7f * duration;
    while (e < pulse) {
        // The target may be destroyed during any wait, so it is tested again after each one before
        // use.
        if (!target) co_return;
        // The factor swings between 0.90 and 1.20 around 1.05. It multiplies the starting scale,
        // not the current one, so the changes do not pile up.
        target->SetLocalScale(start * (1.05f + 0.15f * std::sin(e * pulsateSpeed * 3.0f)));
        co_await engine::NextFrame();
        e += engine::Time::DeltaTime();
    }
    if (!target) co_return;
    // Recovers the factor the pulse stopped at, so the next phase begins without a jump. Only x is
    // measured, which is enough because all axes share one factor; a zero x would divide by zero,
    // so 1 is used.
    const float from = start.x != 0 ? target->localScale().x / start.x : 1.0f;
    float t = 0;
    while (t < 0.1f) {
        if (!target) co_return;
        // Moves in a straight line to 1.1 over a tenth of a second: from 1.20 it passes 1.15 at
        // the half-way point.
        target->SetLocalScale(start * (from + (1.1f - from) * std::min(t / 0.1f, 1.0f)));
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    if (!target) co_return;
    // The loop's last frame falls short of the full tenth, so the exact end value is set here.
    target->SetLocalScale(start * 1.1f);
    co_await engine::WaitSeconds(0.2f);
    if (!target) co_return;
    if (auto* image = target->gameObject()->GetComponent<engine::Image>()) image->SetAlpha(0.0f);
    co_await engine::WaitSeconds(0.1f);
}
