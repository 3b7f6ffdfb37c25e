/*
 * Applies skill effects to the sides they target, takes them back when a skill ends, and answers
 * stat queries. Many effects only change a number in a per-side table keyed by effect type, which
 * the queries read later; speed changes, stops, heals and health cuts go to the rules at once.
 * ApplySkillEffects dispatches through an array of member functions, and RemoveSkillEffects
 * rebuilds the table entries from the skills still active. Tables, line sets and skill lists
 * belong to the caller of Initialize, which therefore has to come first.
 */
#include "game/battle/BattleSkillEffectHandler.h"

#include <algorithm>
#include <cmath>

#include "game/battle/BattleEffectData.h"
#include "game/battle/BattleLogic.h"
#include "game/battle/BattleSkillController.h"
#include "game/battle/SkillEventData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"

namespace SkillSystem {

namespace {

constexpr int32_t T(E_EffectType type) { return static_cast<int32_t>(type); }

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also a value that is not a number
    return v > 1.0f ? 1.0f : v;
}

// Side value of the effect events: 0 the rival, 1 the player.
int32_t SideCode(bool isEnemy) { return isEnemy ? 0 : 1; }

}  // namespace

// Keeps plain pointers and owns none of what they lead to. A second call rebinds them and fills
// the action array anew.
void BattleSkillEffectHandler::Initialize(BattleSkillController* owner, BattleLogic* logic,
                                          const Collections& collections) {
    controller = owner;
    battleLogic = logic;
    c_ = collections;
    InitializeEffectHandlers();
}

// A type left null has no immediate action, and ApplyEffectToTarget passes over it.
// ItemTypeDamageFilter and RelativeAttackSpeed get the plain action, but their real work is done
// in CheckItemTypeImmunity and UpdateRelativeAttackSpeed, which read the skills' own effects and
// not the table.
void BattleSkillEffectHandler::InitializeEffectHandlers() {
    effectHandlers.fill(nullptr);
    // The type's number is the array index, so a type registered here must lie below
    // kEffectTypeCount.
    auto set = [this](E_EffectType type, Action action) { effectHandlers[static_cast<size_t>(type)] = action; };
    set(E_EffectType::AttackSpeed, &BattleSkillEffectHandler::ApplyAttackSpeedEffect);
    set(E_EffectType::Damage, &BattleSkillEffectHandler::ApplyDamageEffect);
    set(E_EffectType::DodgeRate, &BattleSkillEffectHandler::ApplyDodgeRateEffect);
    set(E_EffectType::CritRate, &BattleSkillEffectHandler::ApplyCritRateEffect);
    set(E_EffectType::PeriodicHeal, &BattleSkillEffectHandler::ApplyHealAction);
    set(E_EffectType::DisableLine, &BattleSkillEffectHandler::ApplyDisableLineEffect);
    set(E_EffectType::DamageReduction, &BattleSkillEffectHandler::ApplyDamageReductionEffect);
    set(E_EffectType::FlatDamageReduction, &BattleSkillEffectHandler::ApplyFlatDamageReductionEffect);
    set(E_EffectType::CounterDamage, &BattleSkillEffectHandler::ApplyCounterDamageEffect);
    set(E_EffectType::ItemTypeDamageFilter, &BattleSkillEffectHandler::ApplyPlainEffect);
    set(E_EffectType::LifeSteal, &BattleSkillEffectHandler::ApplyLifeStealEffect);
    set(E_EffectType::RelativeAttackSpeed, &BattleSkillEffectHandler::ApplyPlainEffect);
    set(E_EffectType::ReduceMaxHealth, &BattleSkillEffectHandler::ApplyReduceMaxHealthEffect);
    set(E_EffectType::SetHealingReduction, &BattleSkillEffectHandler::ApplyHealingReductionEffect);
    set(E_EffectType::FixedAttackSpeed, &BattleSkillEffectHandler::ApplyFixedAttackSpeedEffect);
    set(E_EffectType::FixedDodgeRate, &BattleSkillEffectHandler::ApplyFixedDodgeRateEffect);
    set(E_EffectType::FixedCritRate, &BattleSkillEffectHandler::ApplyFixedCritRateEffect);
    set(E_EffectType::DisableAttack, &BattleSkillEffectHandler::ApplyDisableAttackEffect);
    set(E_EffectType::CritDamage, &BattleSkillEffectHandler::ApplyCritDamageEffect);
    set(E_EffectType::ReduceEnemyDamage, &BattleSkillEffectHandler::ApplyReduceEnemyDamageEffect);
    // TemporaryEffect and AfterEffectDisableAttack act through ApplySkillEffects;
    // PeriodicSelfDamage does nothing.
}

// ---- side rule ----

int BattleSkillEffectHandler::SidesOf(E_EffectTarget target, bool ownerIsEnemy, bool sides[2]) {
    // sides needs room for two values and receives n of them, true meaning the rival. A rival's
    // skill aimed at Enemy gives n = 1 and sides[0] = false, the player. An unknown target gives
    // 0, and the effect reaches nobody.
    int n = 0;
    switch (target) {
        case E_EffectTarget::Self: sides[n++] = ownerIsEnemy; break;
        case E_EffectTarget::Enemy: sides[n++] = !ownerIsEnemy; break;
        case E_EffectTarget::Both:
            sides[n++] = true;
            sides[n++] = false;
            break;
        default: break;
    }
    return n;
}

// Tells whether an effect reaches the side isEnemy: the rule of SidesOf, asked for one side. The
// two must agree, or an effect applied to a side would be missed when that side's value is
// rebuilt. For a rival's skill aimed at Enemy, isEnemy = false gives true.
bool BattleSkillEffectHandler::DetermineIfApplyToSelf(E_EffectTarget target, bool isEnemySkill, bool isEnemy) {
    switch (target) {
        case E_EffectTarget::Self: return isEnemySkill == isEnemy;
        case E_EffectTarget::Enemy: return isEnemySkill != isEnemy;
        case E_EffectTarget::Both: return true;
        default: return false;
    }
}

// Covers the targets Self and Enemy. Both gives false here and in DetermineIfApplyToPlayer, so no
// effect passes both tests.
bool BattleSkillEffectHandler::DetermineIfApplyToEnemy(E_EffectTarget target, bool isEnemySkill) {
    return (target == E_EffectTarget::Self && isEnemySkill) || (target == E_EffectTarget::Enemy && !isEnemySkill);
}

bool BattleSkillEffectHandler::DetermineIfApplyToPlayer(E_EffectTarget target, bool isEnemySkill) {
    return (target == E_EffectTarget::Self && !isEnemySkill) || (target == E_EffectTarget::Enemy && isEnemySkill);
}

// The value a new entry starts from before the first effect is folded in: 1 for a factor, 0 for a
// sum. A damage bonus of 0.2 that is added thus makes the factor 1.2.
float BattleSkillEffectHandler::GetDefaultValueForEffectType(int32_t effectType) {
    return effectType == T(E_EffectType::AttackSpeed) || effectType == T(E_EffectType::Damage) ? 1.0f : 0.0f;
}

// Null means that the type has no entry, which callers tell apart from a stored 0: a fixed dodge
// rate of 0 still replaces the base rate. The pointer leads into the table and must not be kept
// past a removal of the entry.
const float* BattleSkillEffectHandler::Entry(bool isEnemy, E_EffectType type) const {
    const EffectValueTable& table = Table(isEnemy);
    auto it = table.find(T(type));
    return it == table.end() ? nullptr : &it->second;
}

// The event carries an empty map, so listeners have to query the new figures themselves.
void BattleSkillEffectHandler::RaiseAttributesUpdated() const {
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_Attributes_Updated, TaggedValueMap{});
}

// ---- accumulating ----

float BattleSkillEffectHandler::ApplyEffect(int32_t effectType, float value, bool isEnemy, bool isMultiplier,
                                            bool useMaxValue) {
    // Folds one effect into the side's entry and returns the new total. Dodge bonuses of 0.6 and
    // 0.7 add up to 1.3 and are stored as 1. With useMaxValue the larger one counts: flat
    // reductions of 5 and 8 leave 8, not 13.
    EffectValueTable& table = Table(isEnemy);
    // try_emplace leaves an existing entry alone, so the default matters only for the first effect
    // of a type.
    auto [it, added] = table.try_emplace(effectType, GetDefaultValueForEffectType(effectType));
    const float cur = it->second;
    float next;
    if (effectType == T(E_EffectType::DodgeRate) || effectType == T(E_EffectType::CritRate)) {
        next = Clamp01(isMultiplier ? cur * value : cur + value);
    } else if (effectType == T(E_EffectType::SetHealingReduction)) {
        // The multiplier flag has no say for this type.
        next = Clamp01(useMaxValue ? std::max(cur, value) : value);
    } else if (effectType == T(E_EffectType::FlatDamageReduction)) {
        next = isMultiplier ? cur * value : (useMaxValue ? std::max(cur, value) : cur + value);
    } else {
        next = isMultiplier ? cur * value : cur + value;
    }
    it->second = next;
    return next;
}

// ---- the actions ----

void BattleSkillEffectHandler::ApplyAttackSpeedEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    // Changes the rules' speed modifier directly and writes nothing to the value table.
    const float m = battleLogic->GetAttackSpeedModifier(side);
    const float b = battleLogic->GetBaseAttackSpeed(side);
    float next;
    if (effect.isMultiplier) {
        next = m * effect.value;
    } else {
        // The value is added to the effective speed. A side without a base
        // speed has nothing to add to: it stays as it is.
        if (!(b > 0.0f) || !std::isfinite(b)) return;
        // Turns the added speed into a modifier: base 2, modifier 1.5 and value 1 give (3 + 1) / 2
        // = 2, an effective speed of 4.
        next = (b * m + effect.value) / b;
    }
    battleLogic->SetAttackSpeedModifier(next, side);
}

// The common action: adds or multiplies by the effect's own flag, without the larger-value rule.
void BattleSkillEffectHandler::ApplyPlainEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    ApplyEffect(T(effect.effectType), effect.value, side, effect.isMultiplier, false);
}
// The named actions from here on forward to the plain one. Each type keeps its own function, so
// one can get a special rule without a change to the dispatch.
void BattleSkillEffectHandler::ApplyDamageEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyDamageReductionEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyCounterDamageEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyLifeStealEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyCritDamageEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyReduceEnemyDamageEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyDodgeRateEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyCritRateEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyPlainEffect(e, side, s); }

// The last argument makes the larger of two added reductions count instead of their sum; a
// multiplier still scales the stored figure.
void BattleSkillEffectHandler::ApplyFlatDamageReductionEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    ApplyEffect(T(effect.effectType), effect.value, side, effect.isMultiplier, true);
}

// Passes false for the multiplier and asks for the larger value: 0.3 followed by 0.2 stays 0.3.
void BattleSkillEffectHandler::ApplyHealingReductionEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    ApplyEffect(T(effect.effectType), effect.value, side, false, true);
}

// The multiplier flag is ignored, because a product with the starting 0 would stay 0. The first
// effect on a side stores its value unchanged.
void BattleSkillEffectHandler::ApplyFixedAttackSpeedEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    ApplyEffect(T(effect.effectType), effect.value, side, false, false);
}
void BattleSkillEffectHandler::ApplyFixedDodgeRateEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyFixedAttackSpeedEffect(e, side, s); }
void BattleSkillEffectHandler::ApplyFixedCritRateEffect(const SkillEffect& e, bool side, SkillInstance& s) { ApplyFixedAttackSpeedEffect(e, side, s); }

// effect.value is a share of the side's maximum health, not a number of points.
void BattleSkillEffectHandler::ApplyHealAction(const SkillEffect& effect, bool side, SkillInstance&) {
    ApplyHealEffect(effect.value, side);
}

void BattleSkillEffectHandler::ApplyPeriodicHealEffect(const SkillEffect& effect, bool isEnemyTarget) {
    ApplyHealEffect(effect.value, isEnemyTarget);
}

void BattleSkillEffectHandler::ApplyDisableLineEffect(const SkillEffect& effect, bool side, SkillInstance& skill) {
    const float rounded = textformat::RoundHalfEven(effect.value);
    // A value beyond the int range (a table fault) picks at random like −1.
    const int32_t line = std::isfinite(rounded) && std::fabs(rounded) < 2.0e9f ? static_cast<int32_t>(rounded) : -1;
    // The skill's id goes along as the holder of the line; ReleaseLines later frees by that id.
    DisableProductLine(line, side, skill.SkillID());
}

// Stops the whole side with a modifier of 0 and then raises the event on which BattleSimulator
// forgets the side's throw times. The modifier is set first, so a listener that asks for it
// already finds the side stopped.
void BattleSkillEffectHandler::ApplyDisableAttackEffect(const SkillEffect&, bool side, SkillInstance&) {
    battleLogic->SetAttackSpeedModifier(0.0f, side);
    EventCenter::Instance()->EventTrigger(E_EventType::E_Battle_DisableAttack,
                                          BattleEffectData(SideCode(side), 0, {}, BattleEffectData::RaisedBy(battleLogic)));
}

void BattleSkillEffectHandler::ApplyReduceMaxHealthEffect(const SkillEffect& effect, bool side, SkillInstance&) {
    if (side)
        battleLogic->ReduceEnemyMaxHealth(effect.value);
    else
        battleLogic->ReducePlayerMaxHealth(effect.value);
    // The cut itself is made by the rules above. This entry keeps the total, and removing it later
    // does not give the health back.
    ApplyEffect(T(effect.effectType), effect.value, side, effect.isMultiplier, false);
}

// The caller has already chosen the side, so effect.target is not looked at again here.
void BattleSkillEffectHandler::ApplyEffectToTarget(const SkillEffect& effect, bool isEnemyTarget, SkillInstance& skill) {
    const int32_t type = T(effect.effectType);
    // The range is checked before the array is indexed: a number outside it, like a null entry,
    // leads to no action.
    if (type >= 0 && static_cast<size_t>(type) < kEffectTypeCount)
        if (Action action = effectHandlers[static_cast<size_t>(type)]) (this->*action)(effect, isEnemyTarget, skill);
    RaiseAttributesUpdated();
}

void BattleSkillEffectHandler::ApplyDelayedEffect(const SkillEffect& effect, SkillInstance& skill) {
    if (DetermineIfApplyToEnemy(effect.target, skill.isEnemySkill)) ApplyEffectToTarget(effect, true, skill);
    if (DetermineIfApplyToPlayer(effect.target, skill.isEnemySkill)) ApplyEffectToTarget(effect, false, skill);
}

// ---- firing and ending ----

void BattleSkillEffectHandler::ApplySkillEffects(SkillInstance& skill) {
    // Fires a skill. Timed and after-effect entries are only put aside, the others act at once on
    // the sides they target; then the skill is marked and announced, first through the event
    // centre and then through the controller.
    const int32_t id = skill.SkillID();
    bool hasTemporary = false;
    for (const SkillEffect& effect : skill.data->effects) {
        if (effect.effectType == E_EffectType::AfterEffectDisableAttack) {
            (*c_.afterEffects)[id].push_back(effect);
        } else if (effect.effectType == E_EffectType::TemporaryEffect) {
            (*c_.temporaryEffects)[id] = skill.data->duration;
            hasTemporary = true;
        } else {
            bool sides[2];
            const int n = SidesOf(effect.target, skill.isEnemySkill, sides);
            for (int i = 0; i < n; ++i) ApplyEffectToTarget(effect, sides[i], skill);
        }
    }
    // Set before the events go out, so listeners already find it true. UpdateTemporaryEffects
    // reads it to avoid taking the same effects away twice.
    skill.effectsInForce = true;
    // A Triggered skill with a temporary part is not marked here.
    if (!hasTemporary && skill.data->type == E_SkillType::Triggered) skill.hasTriggered = true;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Skill_Activated,
                                          SkillEventData(id, skill.SkillName(), skill.isEnemySkill));
    if (controller) controller->TriggerSkillActivatedEvent(skill, skill.isEnemySkill);
    // Written again after the events, so the countdown starts from the full duration even if a
    // listener changed the entry.
    if (hasTemporary && skill.data->duration > 0.0f) (*c_.temporaryEffects)[id] = skill.data->duration;
}

// Applies the skill's immediate effects once more. Unlike ApplySkillEffects it raises no
// activation event and starts no timer. Table values are folded in again at each call, so a heal
// simply repeats while an added value grows.
void BattleSkillEffectHandler::ApplyPeriodicEffects(SkillInstance& skill) {
    if (skill.state == E_SkillState::Ready) skill.Activate();
    for (const SkillEffect& effect : skill.data->effects) {
        if (effect.effectType == E_EffectType::TemporaryEffect ||
            effect.effectType == E_EffectType::AfterEffectDisableAttack)
            continue;
        bool sides[2];
        const int n = SidesOf(effect.target, skill.isEnemySkill, sides);
        for (int i = 0; i < n; ++i) ApplyEffectToTarget(effect, sides[i], skill);
    }
    skill.effectsInForce = true;
    RaiseAttributesUpdated();
}

// Takes the skill's share out of the tables, lifts its stops and line locks, and announces the
// end. The sides to restore are gathered in the loop and handled after it, so several stops in one
// skill restore a side once.
void BattleSkillEffectHandler::RemoveSkillEffects(SkillInstance& skill) {
    const int32_t id = skill.SkillID();
    bool restore[2] = {false, false};  // [0] the player, [1] the rival
    bool release[2] = {false, false};
    for (const SkillEffect& effect : skill.data->effects) {
        bool sides[2];
        const int n = SidesOf(effect.target, skill.isEnemySkill, sides);
        for (int i = 0; i < n; ++i) {
            if (effect.effectType == E_EffectType::DisableAttack) restore[sides[i]] = true;
            if (effect.effectType == E_EffectType::DisableLine) release[sides[i]] = true;
        }
        SafelyRemoveEffect(effect, skill);
    }
    // A stop lifts only when no other active skill still stops that side.
    if (restore[1] && !CheckForOtherDisableAttackEffects(true, id)) battleLogic->SetAttackSpeedModifier(1.0f, true);
    // Lifting a stop sets the modifier to 1, the plain base speed.
    if (restore[0] && !CheckForOtherDisableAttackEffects(false, id)) battleLogic->SetAttackSpeedModifier(1.0f, false);
    // Only the lines this skill disabled come free; another skill's stay.
    if (release[1]) ReleaseLines(true, id);
    if (release[0]) ReleaseLines(false, id);
    // Cleared before the events go out; from here on UpdateTemporaryEffects only drops the skill's
    // timer.
    skill.effectsInForce = false;
    EventCenter::Instance()->EventTrigger(E_EventType::E_Skill_Deactivated,
                                          SkillEventData(id, skill.SkillName(), skill.isEnemySkill));
    if (controller) controller->TriggerSkillDeactivatedEvent(skill, skill.isEnemySkill);
    RaiseAttributesUpdated();
}

void BattleSkillEffectHandler::ReleaseLines(bool isEnemy, int32_t skillId) {
    DisabledLineOwners& owners = *(isEnemy ? c_.enemyLineOwners : c_.playerLineOwners);
    DisabledLineSet& lines = *(isEnemy ? c_.disabledEnemyLines : c_.disabledPlayerLines);
    for (auto it = owners.begin(); it != owners.end();) {
        std::erase(it->second, skillId);
        if (it->second.empty()) {
            // The set is updated first, because the line number is read through the iterator that
            // the next statement invalidates.
            lines.erase(it->first);
            it = owners.erase(it);
        } else {
            ++it;
        }
    }
}

// Rebuilds the entry from the other active skills instead of subtracting, since clamping or the
// larger-value rule may have swallowed part of a value. Dodge bonuses of 0.6 and 0.7 are stored as
// 1: subtracting 0.7 would leave 0.3, while the rebuild gives the correct 0.6.
void BattleSkillEffectHandler::SafelyRemoveEffect(const SkillEffect& effect, const SkillInstance& sourceSkill) {
    const int32_t type = T(effect.effectType);
    bool sides[2];
    const int n = SidesOf(effect.target, sourceSkill.isEnemySkill, sides);
    for (int i = 0; i < n; ++i) {
        EffectValueTable& table = Table(sides[i]);
        // A skill with two effects of one type comes here twice. The exclusion covers the whole
        // skill, so the second pass finds the entry gone or rebuilds the same value.
        if (!table.contains(type)) continue;
        if (ShouldKeepEffect(type, sides[i], sourceSkill.SkillID())) {
            const float v = RecalculateEffectValue(type, sides[i], sourceSkill.SkillID());
            // A rebuilt value that is not above 0 drops the entry, and queries fall back to their
            // value for a missing one.
            if (v > 0.0f)
                table[type] = v;
            else
                table.erase(type);
        } else {
            table.erase(type);
        }
    }
}

// True when another active skill still feeds this entry. Both lists are searched, because a skill
// aimed at Enemy or Both writes to the opponent's table too.
bool BattleSkillEffectHandler::ShouldKeepEffect(int32_t effectType, bool isEnemy, int32_t excludeSkillId) const {
    for (const std::vector<SkillInstance>* list : {c_.enemySkills, c_.playerSkills})
        for (const SkillInstance& s : *list) {
            // The ending skill may still count as active at this moment, so it is left out by its
            // id.
            if (!s.IsActive() || s.SkillID() == excludeSkillId) continue;
            for (const SkillEffect& e : s.data->effects)
                if (T(e.effectType) == effectType && DetermineIfApplyToSelf(e.target, s.isEnemySkill, isEnemy))
                    return true;
        }
    return false;
}

// Folds the effects of the remaining active skills in list order, the rival's first. The
// larger-value rule covers the same two types as in ApplyEffect, so a change to how a type
// combines has to be made in both places. Damage effects of times 1.5 and then plus 0.2 give 1 *
// 1.5 + 0.2 = 1.7.
float BattleSkillEffectHandler::RecalculateEffectValue(int32_t effectType, bool isEnemy, int32_t excludeSkillId) const {
    float value = effectType == T(E_EffectType::Damage) ? 1.0f : 0.0f;
    const bool takesLarger =
        effectType == T(E_EffectType::SetHealingReduction) || effectType == T(E_EffectType::FlatDamageReduction);
    for (const std::vector<SkillInstance>* list : {c_.enemySkills, c_.playerSkills})
        for (const SkillInstance& s : *list) {
            if (!s.IsActive() || s.SkillID() == excludeSkillId) continue;
            for (const SkillEffect& e : s.data->effects) {
                if (T(e.effectType) != effectType || !DetermineIfApplyToSelf(e.target, s.isEnemySkill, isEnemy)) continue;
                if (e.isMultiplier)
                    value *= e.value;
                else if (takesLarger)
                    value = std::max(value, e.value);
                else
                    value += e.value;
            }
        }
    // The same three types that ApplyEffect holds within 0 and 1; here the clamp comes once, after
    // the whole sum.
    if (effectType == T(E_EffectType::DodgeRate) || effectType == T(E_EffectType::CritRate) ||
        effectType == T(E_EffectType::SetHealingReduction))
        value = Clamp01(value);
    return value;
}

float BattleSkillEffectHandler::RecalculateLifeStealRate(bool isEnemy, int32_t excludeSkillId) const {
    return RecalculateEffectValue(T(E_EffectType::LifeSteal), isEnemy, excludeSkillId);
}

// Looks for another active skill that stops the side. An excludeSkillId of 0 leaves nobody out,
// which asks whether any active skill stops it.
bool BattleSkillEffectHandler::CheckForOtherDisableAttackEffects(bool isEnemy, int32_t excludeSkillId) const {
    for (const std::vector<SkillInstance>* list : {c_.enemySkills, c_.playerSkills})
        for (const SkillInstance& s : *list) {
            if (!s.IsActive() || (excludeSkillId != 0 && s.SkillID() == excludeSkillId)) continue;
            for (const SkillEffect& e : s.data->effects)
                if (e.effectType == E_EffectType::DisableAttack && DetermineIfApplyToSelf(e.target, s.isEnemySkill, isEnemy))
                    return true;
        }
    return false;
}

// An id whose list is empty counts as having none.
bool BattleSkillEffectHandler::HasAfterEffects(int32_t skillId) const {
    auto it = c_.afterEffects->find(skillId);
    return it != c_.afterEffects->end() && !it->second.empty();
}

// Stops the sides named by the effects that ApplySkillEffects put aside. Unlike
// ApplyDisableAttackEffect it raises no E_Battle_DisableAttack, so the throw times a listener
// keeps are not reset by it.
void BattleSkillEffectHandler::ApplyAfterEffects(SkillInstance& skill) {
    auto it = c_.afterEffects->find(skill.SkillID());
    if (it != c_.afterEffects->end()) {
        for (const SkillEffect& e : it->second) {
            if (e.effectType != E_EffectType::AfterEffectDisableAttack) continue;
            if (DetermineIfApplyToEnemy(e.target, skill.isEnemySkill))
                battleLogic->SetAttackSpeedModifier(0.0f, true);
            else if (DetermineIfApplyToPlayer(e.target, skill.isEnemySkill))
                battleLogic->SetAttackSpeedModifier(0.0f, false);
        }
    }
    RaiseAttributesUpdated();
}

// Runs the timers down and ends the skills whose time is up. Expired ids are gathered first,
// because ending a skill raises events whose listeners may fire another skill and so change the
// table in the middle of a loop over it.
void BattleSkillEffectHandler::UpdateTemporaryEffects(float deltaTime) {
    TemporaryEffectTable& table = *c_.temporaryEffects;
    if (table.empty()) return;
    std::vector<int32_t> expired;
    for (auto& [id, seconds] : table) {
        const float left = seconds - deltaTime;
        // Reaching exactly 0 counts as expired: 0.5 seconds left and a step of 0.5 end the skill
        // in this frame.
        if (left <= 0.0f)
            expired.push_back(id);
        else
            seconds = left;
    }
    for (int32_t id : expired) {
        SkillInstance* found = nullptr;
        // A timer knows only the skill's id, so its instance is looked up in both lists, the
        // rival's first.
        for (std::vector<SkillInstance>* list : {c_.enemySkills, c_.playerSkills}) {
            for (SkillInstance& s : *list)
                if (s.SkillID() == id) {
                    found = &s;
                    break;
                }
            if (found) break;
        }
        // Effects the end of the active time already took away go only once.
        if (found && found->effectsInForce) RemoveSkillEffects(*found);
        // Erased even when no skill was found or nothing was in force; otherwise the id would
        // expire again in each later frame.
        table.erase(id);
    }
}

// Lifts the owner of an active RelativeAttackSpeed skill to a share of the opponent's base speed,
// if that is faster than its own. With the opponent at 4, the owner at 2 and a value of 0.8 the
// base becomes 3.2; a value of 0.4 gives 1.6 and changes nothing.
void BattleSkillEffectHandler::UpdateRelativeAttackSpeed() {
    // Both bases are read once, before either side is raised.
    const float enemyBase = battleLogic->GetBaseAttackSpeed(true);
    const float playerBase = battleLogic->GetBaseAttackSpeed(false);
    auto raise = [this](const std::vector<SkillInstance>& list, bool owner, float ownBase, float otherBase) {
        for (const SkillInstance& s : list) {
            if (!s.IsActive()) continue;
            for (const SkillEffect& e : s.data->effects) {
                if (e.effectType != E_EffectType::RelativeAttackSpeed || e.target != E_EffectTarget::Self) continue;
                const float d = otherBase * e.value;
                // The raise belongs to this battle: the rival's and the player's
                // records keep their own speeds.
                if (d > ownBase && std::isfinite(d)) battleLogic->SetBaseAttackSpeed(d, owner);
            }
        }
    };
    // The first raise must not feed the second. With enemyBase 4, playerBase 2, a rival's value of
    // 3 and a player's of 1, the rival gets 6 and the player 4; a base read in between would give
    // the player 6.
    raise(*c_.enemySkills, true, enemyBase, playerBase);
    raise(*c_.playerSkills, false, playerBase, enemyBase);
}

// Heals a side by a share of its maximum health, less the healing reduction held by its opponent.
// A maximum of 1000, a percent of 0.1 and a reduction of 0.3 give 1000 * 0.1 * 0.7 = 70.
void BattleSkillEffectHandler::ApplyHealEffect(float percent, bool isEnemy) {
    const bool other = !isEnemy;
    const float baseRate = battleLogic->RecordedCureReduceRate(other);
    const float r = Clamp01(GetModifiedCureReduceRate(baseRate, other));
    double amount = battleLogic->GetMaxHealth(isEnemy) * static_cast<double>(percent) * (1.0 - r);
    if (!(amount > 0.0)) amount = 0.0;  // a heal never hurts, and a figure that is not a number heals nothing
    battleLogic->HealSide(isEnemy, amount);
    // Raised even when the amount came out as 0.
    EventCenter::Instance()->EventTrigger(
        E_EventType::E_Battle_Heal_Triggered,
        BattleEffectData(SideCode(isEnemy), static_cast<float>(amount), {}, BattleEffectData::RaisedBy(battleLogic)));
}

// A negative index picks one of the side's lines with the battle's own random source, so a replay
// of the seed picks the same one. The pick may hit a line that is already disabled, and then only
// its list of holders grows. A side without lines returns before the draw.
void BattleSkillEffectHandler::DisableProductLine(int32_t lineIndex, bool isEnemy, int32_t ownerSkillId) {
    int32_t line = lineIndex;
    if (line < 0) {
        const int32_t count = isEnemy ? battleLogic->GetEnemyTypeNum() : battleLogic->GetPlayerProductLineCount();
        if (count <= 0) return;
        line = battleLogic->Random().Range(0, count);
    }
    (isEnemy ? c_.disabledEnemyLines : c_.disabledPlayerLines)->insert(line);
    (*(isEnemy ? c_.enemyLineOwners : c_.playerLineOwners))[line].push_back(ownerSkillId);
}

void BattleSkillEffectHandler::ProcessCounterDamage(bool isEnemy, float damage, engine::Vec3 attackerPos,
                                                    engine::Vec3) {
    // isEnemy is the side that was hit, and its entry names the share of the damage thrown back:
    // 0.25 of 80 sends 20 to the opponent.
    const float* entry = Entry(isEnemy, E_EffectType::CounterDamage);
    if (!entry) return;
    const float counter = *entry * damage;
    // Also ends here when the product is not a number, so no such figure reaches the healths.
    if (!(counter > 0.0f)) return;
    const bool attacker = !isEnemy;
    battleLogic->DamageSide(attacker, counter);
    EventCenter::Instance()->EventTrigger(
        E_EventType::E_Battle_Counter_Triggered,
        BattleEffectData(SideCode(attacker), counter, attackerPos, BattleEffectData::RaisedBy(battleLogic)));
}

// ---- stat queries ----

float BattleSkillEffectHandler::GetDamageMultiplier(bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::Damage);
    return e ? *e : 1.0f;
}

float BattleSkillEffectHandler::GetBaseDamageMultiplier(bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::ReduceEnemyDamage);
    return e ? 1.0f - *e : 1.0f;
}

// The recorded rate and the skills' rate are added before they apply, and the flat amount comes
// off last: rates of 0.2 and 0.3 halve 100 to 50, and a flat 10 leaves 40.
float BattleSkillEffectHandler::ProcessDamageReduction(float damage, bool isEnemy, int32_t attackerItemType) const {
    const float* e = Entry(isEnemy, E_EffectType::DamageReduction);
    const float rate = battleLogic->RecordedDamageReduceRate(isEnemy) + (e ? *e : 0.0f);
    if (CheckItemTypeImmunity(attackerItemType, isEnemy)) return 0.0f;
    // The cap at 1 keeps a large total rate from turning positive damage negative. A total below 0
    // passes through and raises the damage.
    float d = (1.0f - std::min(rate, 1.0f)) * damage;
    if (const float* flat = Entry(isEnemy, E_EffectType::FlatDamageReduction)) d = std::max(d - *flat, 0.0f);
    return d;
}

// The percentage part of ProcessDamageReduction alone, with the same cap.
float BattleSkillEffectHandler::GetTotalDamageReduction(bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::DamageReduction);
    return std::min(battleLogic->RecordedDamageReduceRate(isEnemy) + (e ? *e : 0.0f), 1.0f);
}

float BattleSkillEffectHandler::GetModifiedDodgeRate(float baseRate, bool isEnemy) const {
    // A fixed rate overrides both baseRate and the DodgeRate entry, and is returned as stored,
    // without the clamp below.
    if (const float* fixed = Entry(isEnemy, E_EffectType::FixedDodgeRate)) return *fixed;
    const float* e = Entry(isEnemy, E_EffectType::DodgeRate);
    return Clamp01(baseRate + (e ? *e : 0.0f));
}

float BattleSkillEffectHandler::GetModifiedCritRate(float baseRate, bool isEnemy) const {
    if (const float* fixed = Entry(isEnemy, E_EffectType::FixedCritRate)) return *fixed;
    // The clamp applies only when a skill has changed the rate.
    if (const float* e = Entry(isEnemy, E_EffectType::CritRate)) return Clamp01(baseRate + *e);
    return baseRate;
}

float BattleSkillEffectHandler::GetModifiedCritDamage(float baseValue, bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::CritDamage);
    // A total of 0 or less is ignored, so an entry can raise the base value but not lower it.
    return e && *e > 0.0f ? baseValue + *e : baseValue;
}

float BattleSkillEffectHandler::GetModifiedVampireRate(float baseRate, bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::LifeSteal);
    return e ? baseRate + *e : baseRate;
}

float BattleSkillEffectHandler::GetLifeStealRate(bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::LifeSteal);
    return e ? *e : 0.0f;
}

float BattleSkillEffectHandler::GetModifiedCureReduceRate(float baseRate, bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::SetHealingReduction);
    if (!e) return baseRate;
    // Rounding to four decimals in double removes the float noise of the two rates before they
    // meet the limits below; 0.3f is really about 0.300000012.
    auto round4 = [](double v) { return std::nearbyint(v * 10000.0) / 10000.0; };
    double a = round4(static_cast<double>(baseRate)) + round4(static_cast<double>(*e));
    // Blocking healing completely takes a sum of at least 1: 0.5 and 0.495 are held at 0.99, while
    // 0.5 and 0.5 reach 1.
    if (a > 0.99 && a < 1.0) a = 0.99;
    return Clamp01(static_cast<float>(a));
}

float BattleSkillEffectHandler::GetFixedAttackSpeed(bool isEnemy) const {
    const float* e = Entry(isEnemy, E_EffectType::FixedAttackSpeed);
    return e ? *e : 0.0f;
}

bool BattleSkillEffectHandler::IsProductLineDisabled(int32_t lineIndex, bool isEnemy) const {
    const DisabledLineSet& lines = *(isEnemy ? c_.disabledEnemyLines : c_.disabledPlayerLines);
    return lines.count(lineIndex) != 0;
}

bool BattleSkillEffectHandler::CheckItemTypeImmunity(int32_t itemType, bool isEnemy) const {
    // Only the defender's own skills are asked, whatever target their filter names. The skills are
    // read directly and not through the value table, because a summed entry could not tell several
    // item types apart.
    const std::vector<SkillInstance>& own = *(isEnemy ? c_.enemySkills : c_.playerSkills);
    for (const SkillInstance& s : own) {
        // The immunity lasts exactly as long as its skill is active, with nothing to remove
        // afterwards.
        if (!s.IsActive()) continue;
        for (const SkillEffect& e : s.data->effects) {
            if (e.effectType != E_EffectType::ItemTypeDamageFilter) continue;
            // The filter's value names a cloth type, its fraction dropped.
            const float t = std::trunc(e.value);
            // The range is checked before the cast, since converting a float that int32_t cannot
            // hold is undefined. A value of 3.7 names type 3.
            if (std::isfinite(t) && std::fabs(t) < 2.0e9f && static_cast<int32_t>(t) == itemType) return true;
        }
    }
    return false;
}

}  // namespace SkillSystem
