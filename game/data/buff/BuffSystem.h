#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/buff/BuffData.h"
#include "game/data/buff/BuffEffect.h"
#include "game/data/buff/BuffType.h"
#include "game/data/buff/ModifierType.h"
#include "game/data/buff/ResearchType.h"
#include "game/framework/SingletonAutoMono.h"

// The registry that turns the buffs drawn so far into modifier values, keeps
// the per-tier lists of drawable and drawn buffs, makes the weighted draw,
// grants a drawn buff and tracks which buffs are unlocked.
//
// Every economy and battle value a buff can change asks GetModifiedValue for
// its modifier and applies it itself. That read is a plain array lookup: the
// registry holds one value per modifier, rebuilt from the drawn counts at load
// (RecalculateAllModifiers) and changed in place by each grant.
//
// The buff rows are the data store's (IRuntimeDataStore::GetBuffData); the
// tier lists point into that list, in table order.
class BuffSystem : public SingletonAutoMono<BuffSystem> {
public:
    // The current value of a modifier. Every modifier has one from creation on
    // (0 until the load recalculates them); only after the registry has been
    // torn down at quit does a read fall back to the neutral value.
    float GetModifiedValue(ModifierType type) const {
        const auto i = static_cast<uint32_t>(type);
        if (modifiersPresent_ && i < static_cast<uint32_t>(ModifierType_Count)) return valueModifiers_[i];
        return NeutralModifierValue(type);
    }
    // True when some buff row, drawn or not, feeds this modifier
    // multiplicatively; false without a data store or buff list.
    static bool IsMultiplicativeModifierType(ModifierType type);
    // 1 for a modifier fed by a multiplicative row, else 0: what a modifier
    // reads before anything is drawn.
    static float NeutralModifierValue(ModifierType type) { return IsMultiplicativeModifierType(type) ? 1.0f : 0.0f; }
    // Product of the values (1 for an empty list).
    float GetCombinedModifier(const std::vector<ModifierType>& types) const;

    // Rebuilds every modifier from its neutral value and the drawn counts.
    // One-time grants are skipped: they were paid when drawn.
    void RecalculateAllModifiers();

    // Tier lists: available = unlocked and below the draw limit (with the sum
    // of their weights), acquired = drawn at least once; both in table order.
    void InitializeBuffCache();
    void UpdateAvailableBuffCache();
    void UpdateAcquiredBuffCache();
    void UpdateAllCaches();

    void LoadBuffs();
    // Re-evaluates every buff's unlock condition; on any change saves, rebuilds
    // the caches and raises E_BuffData_Updated, then E_ResearchData_Updated.
    void CheckUnlockConditions();
    // 0: always; 1..12: that production line is unlocked; anything else: never.
    bool CheckCondition(int32_t condition) const;

    // Throws std::invalid_argument("无效的研究类型") outside Silver, Gold, Diamond.
    static BuffType ResearchTypeToBuffType(ResearchType type);
    std::vector<BuffData*> GetAvailableBuffsByType(ResearchType type) const;
    // A weighted draw from the tier's available buffs, or null when none is
    // left. r is uniform in [0, total], both ends included; the first buff
    // whose running weight sum reaches r is drawn. All weights 0: uniform.
    BuffData* GetRandomBuff(ResearchType type) const;
    // Grants one draw of the buff with this id: counts it, applies it once,
    // saves, and raises E_BuffData_Updated. Neither the limit nor the unlock
    // state is checked (the draw only offers available buffs). An id that is
    // not in the buff list does nothing.
    void AcquireBuff(const BuffData* buff);
    std::vector<BuffData*> GetAcquiredBuffs(BuffType type) const;

    bool IsBuffMaxed(int32_t buffId) const;
    int32_t GetRemainingTimes(int32_t buffId) const;
    // Sums over the tier's unlocked rows of their limits / their draws.
    int32_t GetBuffTypeTotalCount(BuffType type) const;
    int32_t GetBuffTypeAcquiredCount(BuffType type) const;

    // Battle set bonuses: c = fewest draws among the three pieces of a set;
    // attack speed + first piece's value × c, crit damage × (1 + value)^c.
    // Incomplete sets give 0 and 1.
    float GetAttackSpeedFragmentBonus() const;
    float GetCritDamageFragmentBonus() const;

    static bool IsOneTimeEffect(BuffEffect effect);
    static bool IsBattleRelatedBuff(BuffEffect effect);
    // The modifier an effect feeds; none for the set pieces.
    static std::optional<ModifierType> ModifierOf(BuffEffect effect);

    // Logs one modifier with the drawn rows that feed it and the value those
    // rows should give.
    void DebugModifierType(ModifierType type) const;

protected:
    void SingletonAwake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    using TierList = std::vector<BuffData*>;
    static size_t TierIndex(BuffType type) { return static_cast<size_t>(type); }

    // Changes one modifier by one draw of the row (never a one-time row).
    void ApplyOneDraw(const BuffData& row, ModifierType modifier);
    void ApplyOneTimeEffect(const BuffData& row);
    std::vector<BuffData>* Rows() const;
    BuffData* FindRow(int32_t buffId) const;
    float SetBonusBase(BuffEffect firstPiece, int32_t* count) const;

    std::array<float, ModifierType_Count> valueModifiers_{};
    bool modifiersPresent_ = true;
    std::array<TierList, BuffType_Count> availableBuffCache_;
    std::array<float, BuffType_Count> totalWeightCache_{};
    std::array<TierList, BuffType_Count> acquiredBuffCache_;
    bool _isApplicationQuitting = false;
};
