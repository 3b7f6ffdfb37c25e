/*
 * Plays out one fight as numbers: set-up copies both sides' records, derives garment figures and
 * healths, then starts the skills. After that two calls drive it: the per-frame step, which runs
 * the clock and skills, and the landing of a projectile, which goes through dodge, immunity,
 * critical, damage, skill reactions and life steal before the end test. Both work on the same pair
 * of healths and the same over flag, and the skill controller is asked for its modifiers along the
 * way. Initialize has to come first: until then the clock and both healths are 0, so a step would
 * end the battle at once.
 */
#include "game/battle/BattleLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/battle/BattleDataHelper.h"
#include "game/battle/BattleEffectData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"
#include "game/framework/GameAudioMgr.h"

namespace {

// A figure of at least `floor`; one that is not a number takes the floor.
double AtLeast(double value, double floor) { return value >= floor ? value : floor; }

// A maximum health the battle can be fought with: a positive, finite one, else 100.
double UsableMaxHealth(double value) { return value > 0.0 && std::isfinite(value) ? value : 100.0; }

int32_t SideCode(bool isEnemy) { return isEnemy ? 0 : 1; }

// Two draws, each scaled by 2^32, fill the high and the low half. The cast to 64 bits comes before
// the shift, which would otherwise push the high half out.
uint64_t SeedFromGame() {
    const auto hi = static_cast<uint64_t>(engine::Random::ValueDouble() * 4294967296.0);
    const auto lo = static_cast<uint64_t>(engine::Random::ValueDouble() * 4294967296.0);
    return (hi << 32) ^ lo;
}

}  // namespace

BattleLogic::BattleLogic(uint64_t seed) : random_(seed) {}

BattleLogic::BattleLogic() : random_(SeedFromGame()) {}

// ---- set-up ----

void BattleLogic::Initialize(const EnemyData& enemy, const std::vector<int32_t>& productLines) {
    currentEnemy = enemy;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    // Without a record the optional is not filled here, and the player's recorded rates then read
    // as 0 through Recorded.
    if (const PlayerBattleData* record = store ? store->PlayerBattleData() : nullptr) currentPlayerBattleData = *record;
    selectedProductLines = productLines;
    dataHelper = BattleDataHelper::Instance();

    enemyStats.clear();
    const EnemyData& e = *currentEnemy;
    const std::pair<int32_t, std::pair<double, double>> slots[3] = {
        {e.EnemyClothType_1, {e.EnemyCapityNum_1, e.EnemyPriceNum_1}},
        {e.EnemyClothType_2, {e.EnemyCapityNum_2, e.EnemyPriceNum_2}},
        {e.EnemyClothType_3, {e.EnemyCapityNum_3, e.EnemyPriceNum_3}},
    };
    // With EnemyTypeNum 2 the first two slots are entered and the third is ignored; 0 or less
    // enters none. The map is keyed by garment, so two slots with the same garment leave one entry
    // holding the later slot's figures.
    for (int32_t k = 1; k <= std::min(e.EnemyTypeNum, 3); ++k)
        enemyStats[slots[k - 1].first] = slots[k - 1].second;
    // Slots beyond the third count with no garment and no figures.
    if (e.EnemyTypeNum > 3) enemyStats[0] = {0.0, 0.0};

    playerStats.clear();
    for (int32_t v : selectedProductLines) {
        if (v < 0) continue;
        const int32_t cloth = dataHelper ? dataHelper->GetClothTypeByIndex(v) : -1;
        // Drops lines outside the product list, which come back as -1. It also covers a null
        // dataHelper, so the next line may use the pointer without a test of its own.
        if (cloth < 1) continue;
        // Keyed by garment, not by line: when two chosen lines make the same garment, the later
        // one's capacity and price set the damage of both.
        playerStats[cloth] = {dataHelper->GetProductCapacity(v), dataHelper->GetProductPrice(v)};
    }

    enemyMaxHealth = UsableMaxHealth(dataHelper ? dataHelper->CalculateEnemyTotalHealth(&e) : 0.0);
    // A line-up of empty slots gives 0 health, which UsableMaxHealth turns into 100, so the battle
    // does not start already lost.
    playerMaxHealth = UsableMaxHealth(dataHelper ? dataHelper->CalculateTotalHealthPoints(selectedProductLines) : 0.0);
    enemyHealth = enemyMaxHealth;
    playerHealth = playerMaxHealth;
    isBattleOver = false;
    playerWon = false;
    battleTime = static_cast<float>(e.BattleTime);

    // Built after the figures, healths and clock are set, because the controller gets this battle
    // and its start skills may read or change them.
    skillController = std::make_unique<SkillSystem::BattleSkillController>();
    std::vector<int32_t> enemySkillIds;
    // An id of 0 or less marks an empty skill slot and is left out of the list.
    for (int32_t id : {e.Skill1Id, e.Skill2Id, e.Skill3Id})
        if (id > 0) enemySkillIds.push_back(id);
    skillController->Initialize(this, enemySkillIds, {});
    skillController->TriggerBattleStartSkills();

    // Raised once more after the start skills, so that listeners get the attributes as those
    // skills left them.
    NotifyBattleAttributesUpdated();
}

// The two critical rates are passed through the skills; the other recorded rates and the critical
// damages go out as they stand in this battle's copies. A side without a record is reported with
// 0, while the speed modifiers come from the battle itself.
void BattleLogic::NotifyBattleAttributesUpdated() const {
    EventCenter* events = EventCenter::Instance();
    // Nobody has ever listened: nothing to build.
    if (!events->HasRecord(E_EventType::E_Battle_Attributes_Updated)) return;
    const EnemyData* e = CurrentEnemy();
    const PlayerBattleData* p = CurrentPlayerBattleData();
    TaggedValueMap values;
    values["enemyCritRate"] = GetModifiedCritRate(e ? e->CriticalRate : 0.0f, true);
    values["playerCritRate"] = GetModifiedCritRate(p ? p->CriticalRate : 0.0f, false);
    values["enemyCritDmg"] = e ? e->CriticalDamage : 0.0f;
    values["enemyMissRate"] = e ? e->MissRate : 0.0f;
    values["enemyVampRate"] = e ? e->VampireRate : 0.0f;
    values["enemyDmgReduceRate"] = e ? e->DamageReduceRate : 0.0f;
    values["playerCritDmg"] = p ? p->CriticalDamage : 0.0f;
    values["playerMissRate"] = p ? p->MissRate : 0.0f;
    values["playerVampRate"] = p ? p->VampireRate : 0.0f;
    values["playerDmgReduceRate"] = p ? p->DamageReduceRate : 0.0f;
    values["enemyAttackSpeedModifier"] = enemyAttackSpeedModifier;
    values["playerAttackSpeedModifier"] = playerAttackSpeedModifier;
    events->EventTrigger(E_EventType::E_Battle_Attributes_Updated, values);
}

// ---- stepping ----

BattleLogic::StepResult BattleLogic::UpdateBattle(float deltaTime) {
    // Once over, the outcome is frozen: neither the clock nor the skills move on, and each further
    // step repeats the same report.
    if (isBattleOver) return {true, playerWon, enemyHealth, playerHealth};
    battleTime -= deltaTime;
    // Noted before the skills run, so the last step still gives them their turn. With 0.01 left
    // and a step of 0.02 the clock reads -0.01 and this is the final step. A rival still standing
    // then means defeat, however much health the player has.
    const bool timeUp = battleTime <= 0.0f;
    if (enemyHealth < 0.0) enemyHealth = 0.0;
    if (playerHealth < 0.0) playerHealth = 0.0;
    if (skillController) skillController->UpdateSkills(deltaTime);
    // When the time runs out the healths after this step's skills decide,
    // the rival's fall tested first.
    if (timeUp) EndBattle(enemyHealth <= 0.0);
    return {isBattleOver, isBattleOver && playerWon, enemyHealth, playerHealth};
}

// Sets the outcome and raises no event; the hit that fells the rival raises its own after calling
// this.
void BattleLogic::EndBattle(bool won) {
    isBattleOver = true;
    playerWon = won;
}

// ---- throwing ----

float BattleLogic::GetBaseAttackSpeed(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::EnemyAttackSpeed, &PlayerBattleData::AttackSpeed);
}

// Writes to this battle's copy, or does nothing when that side has none. The next
// CalculateThrowInterval picks the value up, unless a fixed speed from the skills is in force.
void BattleLogic::SetBaseAttackSpeed(float value, bool isEnemy) {
    if (isEnemy) {
        if (currentEnemy) currentEnemy->EnemyAttackSpeed = value;
    } else if (currentPlayerBattleData) {
        currentPlayerBattleData->AttackSpeed = value;
    }
}

float BattleLogic::GetModifiedAttackSpeed(bool isEnemy) const {
    if (skillController) {
        // A positive fixed speed replaces both the base speed and the modifier; 0 or less means
        // none is set.
        const float fixed = skillController->GetFixedAttackSpeed(isEnemy);
        if (fixed > 0.0f) return fixed;
    }
    return GetBaseAttackSpeed(isEnemy) * GetAttackSpeedModifier(isEnemy);
}

float BattleLogic::CalculateThrowInterval(bool isEnemy) const {
    const float speed = GetModifiedAttackSpeed(isEnemy);
    // Written as a negation so that a speed that is not a number is caught along with 0 and
    // negative ones.
    if (!(speed > 0.0f)) return NeverInterval;
    // Speed 1 gives an interval of 0.8, speed 2 gives 0.4.
    const float interval = 0.8f / speed;
    // An interval of no time (an endless speed) would throw without end: the
    // figure is a table fault, and such a line does not throw at all.
    return interval > 0.0f && std::isfinite(interval) ? interval : NeverInterval;
}

int32_t BattleLogic::GetEnemyClothType(int32_t index) const {
    if (!currentEnemy) return 0;
    switch (index) {
        case 0: return currentEnemy->EnemyClothType_1;
        case 1: return currentEnemy->EnemyClothType_2;
        case 2: return currentEnemy->EnemyClothType_3;
        default: return 0;
    }
}

int32_t BattleLogic::GetPlayerClothType(int32_t index) const {
    // The index is a position in the chosen line-up, not in the product list. Outside the line-up
    // the answer is 0; an empty slot inside it goes on to the helper, which answers -1 for a line
    // out of range.
    if (index < 0 || index >= GetPlayerProductLineCount()) return 0;
    const int32_t line = selectedProductLines[static_cast<size_t>(index)];
    return dataHelper ? dataHelper->GetClothTypeByIndex(line) : -1;
}

bool BattleLogic::IsProductLineDisabled(int32_t lineIndex, bool isEnemy) const {
    return skillController && skillController->IsProductLineDisabled(lineIndex, isEnemy);
}

// ---- damage chain ----

double BattleLogic::CalculateBaseDamage(int32_t clothType, bool isEnemy) {
    // Stays 0 for a garment the side has no figures for, and the floor at the end then makes it 1.
    double damage = 0.0;
    if (isEnemy) {
        if (auto it = enemyStats.find(clothType); it != enemyStats.end()) damage = it->second.first * it->second.second;
    } else if (auto it = playerStats.find(clothType); it != playerStats.end()) {
        damage = it->second.first * static_cast<double>(it->second.second);
        // The rebuild factor raises the player's damage alone and is read from the live store at
        // each hit, unlike the capacity and price fixed at set-up. Capacity 10 at price 5 gives
        // 50, and a multiplier of 1.2 makes it 60.
        SaveLoadDatas* store = SaveLoadDatas::Instance();
        if (const RebuildData* rebuild = store ? store->RebuildData() : nullptr)
            damage *= static_cast<double>(rebuild->BattlePowerMultiplier);
    }
    if (skillController) damage *= static_cast<double>(skillController->GetBaseDamageMultiplier(isEnemy));
    // The factor is drawn only when its bounds differ; as shipped it is always 1.
    const float factor =
        DAMAGE_RANDOM_MIN < DAMAGE_RANDOM_MAX ? random_.Range(DAMAGE_RANDOM_MIN, DAMAGE_RANDOM_MAX) : DAMAGE_RANDOM_MIN;
    // Giving the two bounds different values would add a draw to each damage calculation, shifting
    // the later draws, so a given seed would no longer replay the same battle.
    damage *= static_cast<double>(factor);
    return AtLeast(damage, 1.0);
}

double BattleLogic::CalculateProjectileDamage(int32_t clothType, bool isEnemy, float damageMultiplier) {
    const double base = CalculateBaseDamage(clothType, isEnemy);
    const float m = damageMultiplier * GetDamageModifier(isEnemy);
    // The floor is applied again after the multipliers: base 50 with a combined 1.5 gives 75, with
    // a combined 0 it gives 1.
    return AtLeast(base * static_cast<double>(m), 1.0);
}

double BattleLogic::CalculateFinalDamage(int32_t clothType, bool isEnemyProjectile, float damageMultiplier,
                                         bool isCritical) {
    // The flags name a side, true for the rival, so the defender of a rival's projectile is the
    // player.
    const bool defender = !isEnemyProjectile;
    if (skillController && skillController->CheckItemTypeImmunity(clothType, defender)) return 0.0;
    double d = CalculateProjectileDamage(clothType, isEnemyProjectile, damageMultiplier);
    if (skillController) {
        // Taken from the damage before reduction. If skills cut 100 down to 5, the hit is brought
        // back to about 10.
        const double floor = d * ReductionFloor;
        d = static_cast<double>(skillController->ProcessDamageReduction(static_cast<float>(d), defender, clothType));
        // Also a reduction that gave no number keeps the floor.
        d = AtLeast(d, floor);
    }
    // Applied after the floor, so a critical also scales a reduced hit. The recorded figure is a
    // bonus on top of the full hit: 0.5 turns 10 into 15.
    if (isCritical) d *= static_cast<double>(1.0f + RecordedCriticalDamage(isEnemyProjectile));
    return d;
}

float BattleLogic::GetDamageModifier(bool isEnemy) const {
    return skillController ? skillController->GetDamageMultiplier(isEnemy) : 1.0f;
}

// ---- hit resolution ----

double BattleLogic::ProcessProjectileHit(int32_t clothType, bool isEnemyProjectile, float damageMultiplier,
                                         engine::Vec3 hitPosition, engine::Vec3 attackerPosition) {
    // Projectiles may still land after the end; they change nothing, and the last attack's result
    // stays as it was.
    if (isBattleOver) return 0.0;
    lastAttackResult = AttackResultType::Normal;
    lastAttackDodged = false;
    lastAttackCritical = false;

    const bool attacker = isEnemyProjectile;
    const bool defender = !isEnemyProjectile;
    const float critRate = RecordedCriticalRate(attacker);
    const float vampireRate = RecordedVampireRate(attacker);
    const float missRate = RecordedMissRate(defender);

    // Dodge: never more than nine throws in ten.
    float dodge = skillController ? skillController->GetModifiedDodgeRate(missRate, defender) : missRate;
    // A rate of 1.5 becomes 0.9, and one that is not a number becomes 0. The test for that comes
    // first because std::min would hand such a value on.
    dodge = std::isnan(dodge) ? 0.0f : std::min(dodge, 0.9f);
    // First of the two draws here. A dodged or immune landing returns before the critical draw, so
    // the order of these steps decides which draw each later landing gets; moving them changes the
    // battle a seed produces.
    if (random_.Value() < dodge) {
        lastAttackDodged = true;
        lastAttackResult = AttackResultType::Dodge;
        if (skillController) skillController->TriggerOnDodgeSkills(defender);
        EventCenter::Instance()->EventTrigger(
            E_EventType::E_Battle_Miss_Triggered,
            BattleEffectData(SideCode(defender), 0.0f, hitPosition, BattleEffectData::RaisedBy(this)));
        return 0.0;
    }

    // CalculateFinalDamage tests this too, for direct callers, but there an immune hit would look
    // like one without damage. Testing here gives it its own result and skips the critical draw.
    if (skillController && skillController->CheckItemTypeImmunity(clothType, defender)) {
        lastAttackResult = AttackResultType::Immune;
        return 0.0;
    }

    const float crit = skillController ? skillController->GetModifiedCritRate(critRate, attacker) : critRate;
    const bool critical = random_.Value() < crit;
    lastAttackCritical = critical;

    const double dmg = CalculateFinalDamage(clothType, isEnemyProjectile, damageMultiplier, critical);
    // The negation also turns away damage that is not a number, before sounds, skills or health
    // are touched.
    if (!(dmg > 0.0)) {
        lastAttackResult = AttackResultType::ZeroDamage;
        return 0.0;
    }

    lastAttackResult = critical ? AttackResultType::Critical : AttackResultType::Normal;
    if (hitSoundEnabled) GameAudioMgr::Instance()->PlayHitWithControl();
    if (skillController) {
        // The amount is already fixed, so what these skills change does not alter this hit's
        // damage. The life steal rate is asked for further down and does see their changes.
        skillController->TriggerOnHitSkills(attacker);
        if (critical) skillController->TriggerOnCriticalSkills(attacker);
    }

    // Health stops at 0 but the amount is not trimmed: 30 damage against 10 health still counts as
    // 30 for the reactions, the life steal and the return value.
    DamageSide(defender, dmg);

    if (skillController)
        skillController->TriggerOnTakeDamageSkills(defender, static_cast<float>(dmg), attackerPosition, hitPosition);

    const float vampire = skillController ? skillController->GetModifiedVampireRate(vampireRate, attacker) : vampireRate;
    if (vampire > 0.0f) {
        // The defender's healing cut weakens the attacker's life steal. Damage 100, a rate of 0.2
        // and a cut of 0.25 heal 15; a full cut heals 0, yet the event is still raised.
        const float kept = 1.0f - GetModifiedCureReduceRate(defender);
        const double heal = dmg * static_cast<double>(vampire) * static_cast<double>(kept);
        // Comes before the end test, so an attacker emptied by counter damage in this hit can be
        // lifted above 0 again and fight on. The event carries the computed heal, even where the
        // maximum health lets less of it through.
        HealSide(attacker, heal);
        EventCenter::Instance()->EventTrigger(
            E_EventType::E_Battle_Vampire_Triggered,
            BattleEffectData(SideCode(attacker), static_cast<float>(heal), hitPosition, BattleEffectData::RaisedBy(this)));
    }

    // The rival's fall is tested first: a hit that empties both sides wins.
    if (enemyHealth <= 0.0) {
        // The outcome is set before the event goes out, so a listener that asks this battle finds
        // it over and won.
        EndBattle(true);
        if (currentEnemy) EventCenter::Instance()->EventTrigger(E_EventType::E_Enemy_Defeated);
    } else if (playerHealth <= 0.0) {
        EndBattle(false);
    }
    return dmg;
}

void BattleLogic::HealSide(bool isEnemy, double amount) {
    if (!(amount > 0.0)) return;
    double& health = isEnemy ? enemyHealth : playerHealth;
    const double max = GetMaxHealth(isEnemy);
    health = std::min(health + amount, max);
}

void BattleLogic::DamageSide(bool isEnemy, double amount) {
    if (!(amount > 0.0)) return;
    double& health = isEnemy ? enemyHealth : playerHealth;
    health = std::max(health - amount, 0.0);
}

// ---- rates ----

float BattleLogic::Recorded(bool isEnemy, float EnemyData::*rival, float PlayerBattleData::*player) const {
    // The caller names one field for each side by member pointer, which keeps the choice of side
    // and the 0 for a missing copy in one place for the recorded figures below.
    if (isEnemy) return currentEnemy ? (*currentEnemy).*rival : 0.0f;
    return currentPlayerBattleData ? (*currentPlayerBattleData).*player : 0.0f;
}
float BattleLogic::RecordedCriticalRate(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::CriticalRate, &PlayerBattleData::CriticalRate);
}
float BattleLogic::RecordedCriticalDamage(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::CriticalDamage, &PlayerBattleData::CriticalDamage);
}
float BattleLogic::RecordedMissRate(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::MissRate, &PlayerBattleData::MissRate);
}
float BattleLogic::RecordedVampireRate(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::VampireRate, &PlayerBattleData::VampireRate);
}
float BattleLogic::RecordedDamageReduceRate(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::DamageReduceRate, &PlayerBattleData::DamageReduceRate);
}
float BattleLogic::RecordedCureReduceRate(bool isEnemy) const {
    return Recorded(isEnemy, &EnemyData::CureReduceRate, &PlayerBattleData::CureReduceRate);
}

float BattleLogic::GetModifiedCritRate(float baseRate, bool isEnemy) const {
    // A given rate counts only strictly between 0 and 1: 0.3 is used, while 0, 1, 5 or a value
    // that is not a number falls back to the side's recorded rate.
    const float rate = baseRate > 0.0f && baseRate < 1.0f ? baseRate : RecordedCriticalRate(isEnemy);
    return skillController ? skillController->GetModifiedCritRate(rate, isEnemy) : rate;
}

float BattleLogic::GetModifiedDodgeRate(float baseRate, bool isEnemy) const {
    // Whole numbers from 1 to 12 are not taken as a rate. Together with the next test this keeps
    // rates from 0 up to, but not including, 1; unlike the critical rate, a given 0 stays 0.
    const bool wholeCloth = baseRate >= 1.0f && baseRate <= 12.0f && std::floor(baseRate) == baseRate;
    const bool outside = !(baseRate >= 0.0f && baseRate <= 1.0f);
    const float rate = wholeCloth || outside ? RecordedMissRate(isEnemy) : baseRate;
    const float d = skillController ? skillController->GetModifiedDodgeRate(rate, isEnemy) : rate;
    // Bounds the answer to 0 through 0.9, the same cap a landing uses, so the displayed rate does
    // not promise more than a hit allows.
    if (!(d > 0.0f)) return 0.0f;
    return d > 0.9f ? 0.9f : d;
}

// The garment argument is ignored: the rate belongs to the side as a whole.
float BattleLogic::GetModifiedVampireRate(int32_t, bool isEnemy) const {
    const float rate = RecordedVampireRate(isEnemy);
    return skillController ? skillController->GetModifiedVampireRate(rate, isEnemy) : rate;
}

float BattleLogic::GetModifiedCureReduceRate(bool isEnemy) const {
    const float base = RecordedCureReduceRate(isEnemy);
    const float rate = skillController ? skillController->GetModifiedCureReduceRate(base, isEnemy) : base;
    // A cut of more than all healing (or less than none) would turn a heal into damage.
    if (!(rate > 0.0f)) return 0.0f;
    return rate > 1.0f ? 1.0f : rate;
}

// ---- skill effects ----

void BattleLogic::SetAttackSpeedModifier(float value, bool isEnemy) {
    // A modifier that is endless or not a number is dropped and the previous one stays, without an
    // event.
    if (!std::isfinite(value)) return;
    (isEnemy ? enemyAttackSpeedModifier : playerAttackSpeedModifier) = value;
    NotifyBattleAttributesUpdated();
}

// The percentage is a fraction of the current maximum: 0.25 of 200 leaves 150, pulls a health of
// 180 down to 150 and leaves one of 120 alone. Repeated cuts therefore shrink, since each starts
// from the maximum already lowered.
double BattleLogic::ReduceMaxHealth(bool isEnemy, float percentage) {
    if (!(percentage > 0.0f)) return 0.0;
    double& max = isEnemy ? enemyMaxHealth : playerMaxHealth;
    double& health = isEnemy ? enemyHealth : playerHealth;
    const double old = max;
    max = AtLeast(max - max * static_cast<double>(percentage), 1.0);
    if (health > max) health = max;
    NotifyBattleAttributesUpdated();
    // Reports the cut asked for, not the one made: a fraction of 1 on 200 returns 200, though the
    // floor leaves a maximum of 1.
    return old * static_cast<double>(percentage);
}

double BattleLogic::ReduceEnemyMaxHealth(float percentage) { return ReduceMaxHealth(true, percentage); }
double BattleLogic::ReducePlayerMaxHealth(float percentage) { return ReduceMaxHealth(false, percentage); }
