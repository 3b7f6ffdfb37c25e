/*
 * Turns the research buff rows of the runtime data store into modifier values and per-tier draw
 * lists. AcquireBuff counts a draw, then pays a one-time grant or applies one modifier step,
 * saves, rebuilds the lists and raises the update event. RecalculateAllModifiers rebuilds the same
 * values from the saved counts, and CheckUnlockConditions refreshes which rows may be drawn. The
 * lists hold pointers into the store's row vector, so they must be rebuilt whenever that vector is
 * replaced or its elements move.
 */
#include "game/data/buff/BuffSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/buff/OneTimeGrant.h"
#include "game/data/runtime/AdData.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/runtime/PeopleData.h"
#include "game/data/runtime/ProductData.h"
#include "game/data/runtime/RecordLookup.h"
#include "game/data/runtime/ResearchData.h"
#include "game/framework/EventCenter.h"
#include "game/framework/util/TextFormat.h"

namespace {

// Effect → modifier, −1 for none: 0..105 feed the modifier of the same
// number, the battle figures are numbered differently on the two sides, and
// the six set pieces feed no modifier (their bonuses are computed apart).
constexpr std::array<int8_t, BuffEffect_Count> MakeEffectToModifier() {
    std::array<int8_t, BuffEffect_Count> map{};
    // The array starts out as zeros, but 0 is a real modifier number, so every entry is first set
    // to −1.
    for (int32_t e = 0; e < BuffEffect_Count; ++e) map[static_cast<size_t>(e)] = -1;
    // The entries are 8-bit, so a modifier number has to stay at or below 127.
    for (int32_t e = 0; e <= 105; ++e) map[static_cast<size_t>(e)] = static_cast<int8_t>(e);
    map[static_cast<size_t>(BuffEffect::BattleHpAdd)] = static_cast<int8_t>(ModifierType::BattleHpAdd);
    map[static_cast<size_t>(BuffEffect::BattleMissRateAdd)] = static_cast<int8_t>(ModifierType::BattleMissRateAdd);
    map[static_cast<size_t>(BuffEffect::BattleCritRateAdd)] = static_cast<int8_t>(ModifierType::BattleCritRateAdd);
    map[static_cast<size_t>(BuffEffect::BattleDamageReduceRateAdd)] =
        static_cast<int8_t>(ModifierType::BattleDamageReduceRateAdd);
    map[static_cast<size_t>(BuffEffect::BattleCureReduceRateAdd)] =
        static_cast<int8_t>(ModifierType::BattleCureReduceRateAdd);
    map[static_cast<size_t>(BuffEffect::BattleVampireRateAdd)] =
        static_cast<int8_t>(ModifierType::BattleVampireRateAdd);
    return map;
}

constexpr std::array<int8_t, BuffEffect_Count> effectToModifier = MakeEffectToModifier();

int32_t SumClamped(int64_t sum) {
    // Totals are summed in 64 bits and cut at the 32-bit limits: two limits of 2,000,000,000 give
    // 2,147,483,647 rather than wrapping round.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t onetimegrant::Amount(float value) {
    return records::ToInt32Clamped(static_cast<double>(textformat::RoundHalfEven(value)));
}

// ---- modifiers ----

std::optional<ModifierType> BuffSystem::ModifierOf(BuffEffect effect) {
    const auto e = static_cast<int32_t>(effect);
    // Effects are cast from plain configuration numbers, so the range is checked before the number
    // is used as an index.
    if (e < 0 || e >= BuffEffect_Count) return std::nullopt;
    const int8_t m = effectToModifier[static_cast<size_t>(e)];
    if (m < 0) return std::nullopt;
    return static_cast<ModifierType>(m);
}

bool BuffSystem::IsMultiplicativeModifierType(ModifierType type) {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    const std::vector<BuffData>* rows = store ? store->GetBuffData() : nullptr;
    // Without a store or its rows, no modifier counts as multiplicative. Below, one multiplicative
    // row is enough, whether it has been drawn or not.
    if (!rows) return false;
    for (const BuffData& row : *rows)
        if (row.buffEffectValueType == 1 && ModifierOf(row.buffEffect) == type) return true;
    return false;
}

float BuffSystem::GetCombinedModifier(const std::vector<ModifierType>& types) const {
    // An empty list gives 1, while a single modifier that reads 0 makes the whole product 0.
    float product = 1.0f;
    for (ModifierType t : types) product *= GetModifiedValue(t);
    return product;
}

void BuffSystem::ApplyOneDraw(const BuffData& row, ModifierType modifier) {
    if (!modifiersPresent_) return;
    float& value = valueModifiers_[static_cast<size_t>(modifier)];
    if (row.buffEffectValueType == 2) {
        value += row.buffEffectValue;
    } else if (row.buffEffectValueType == 1) {
        // A product can never leave 0, so an untouched value is first raised to 1. Two draws of
        // 0.15 then go from 1 to 1.15 and on to 1.3225.
        if (value == 0.0f) value = 1.0f;
        value *= 1.0f + row.buffEffectValue;
    }
}

void BuffSystem::RecalculateAllModifiers() {
    // Neutral start: 1 for a modifier that some row (drawn or not) feeds
    // multiplicatively, 0 for every other.
    valueModifiers_.fill(0.0f);
    // Set before the rows are fetched, so without rows the modifiers still exist and hold 0.
    modifiersPresent_ = true;
    const std::vector<BuffData>* rows = Rows();
    if (!rows) return;
    for (const BuffData& row : *rows) {
        auto modifier = ModifierOf(row.buffEffect);
        // This needs its own pass before any draw is applied: setting 1 in the second pass would
        // wipe what an earlier row had added to the same modifier.
        if (modifier && row.buffEffectValueType == 1) valueModifiers_[static_cast<size_t>(*modifier)] = 1.0f;
    }
    // Then every drawn row in table order, one step per draw. One-time grants
    // were paid when drawn and are never paid again.
    for (const BuffData& row : *rows) {
        if (row.buffGetTimes <= 0 || IsOneTimeEffect(row.buffEffect)) continue;
        auto modifier = ModifierOf(row.buffEffect);
        if (!modifier) continue;
        // Rows of both value types may share a modifier, and then their order shows: from 1,
        // adding 0.5 and then multiplying by 1.1 gives 1.65, the other way round 1.6.
        float& value = valueModifiers_[static_cast<size_t>(*modifier)];
        if (row.buffEffectValueType == 2) {
            value += row.buffEffectValue * static_cast<float>(row.buffGetTimes);
        } else if (row.buffEffectValueType == 1) {
            if (value == 0.0f) value = 1.0f;
            // Repeats the step that ApplyOneDraw takes for each draw, so a reload follows the same
            // arithmetic as live play: two draws of 0.1 give 1.21.
            for (int32_t i = 0; i < row.buffGetTimes; ++i) value *= 1.0f + row.buffEffectValue;
        }
    }
}

// ---- tier lists ----

std::vector<BuffData>* BuffSystem::Rows() const {
    // Asked for on every call, so a store that appears or changes later is picked up.
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    return store ? store->GetBuffData() : nullptr;
}

BuffData* BuffSystem::FindRow(int32_t buffId) const {
    std::vector<BuffData>* rows = Rows();
    if (!rows) return nullptr;
    // The result points into the store's own vector, so changes made through it change the record
    // that gets saved.
    for (BuffData& row : *rows)
        if (row.id == buffId) return &row;
    return nullptr;
}

void BuffSystem::InitializeBuffCache() {
    for (size_t t = 0; t < BuffType_Count; ++t) {
        availableBuffCache_[t].clear();
        acquiredBuffCache_[t].clear();
        totalWeightCache_[t] = 0.0f;
    }
    UpdateAllCaches();
}

void BuffSystem::UpdateAvailableBuffCache() {
    std::vector<BuffData>* rows = Rows();
    for (size_t t = 0; t < BuffType_Count; ++t) {
        // List and weight are built together and replaced together, because GetRandomBuff needs
        // the total to be the sum over exactly these rows. Without rows both end up empty.
        TierList list;
        float weight = 0.0f;
        if (rows)
            for (BuffData& row : *rows)
                if (TierIndex(row.buffType) == t && row.buffUnlockState && row.buffGetTimes < row.buffGetTimesLimit) {
                    // Only unlocked rows with draws left get here, so a row leaves the list at the
                    // first rebuild after it reaches its limit.
                    list.push_back(&row);
                    weight += row.buffWeight;
                }
        availableBuffCache_[t] = std::move(list);
        totalWeightCache_[t] = weight;
    }
}

void BuffSystem::UpdateAcquiredBuffCache() {
    std::vector<BuffData>* rows = Rows();
    for (size_t t = 0; t < BuffType_Count; ++t) {
        // The unlock state is not asked here: a buff that has been drawn stays listed even if its
        // condition no longer holds.
        TierList list;
        if (rows)
            for (BuffData& row : *rows)
                if (TierIndex(row.buffType) == t && row.buffGetTimes > 0) list.push_back(&row);
        acquiredBuffCache_[t] = std::move(list);
    }
}

void BuffSystem::UpdateAllCaches() {
    UpdateAvailableBuffCache();
    UpdateAcquiredBuffCache();
}

BuffType BuffSystem::ResearchTypeToBuffType(ResearchType type) {
    switch (type) {
        case ResearchType::Silver: return BuffType::Silver;
        case ResearchType::Gold: return BuffType::Gold;
        case ResearchType::Diamond: return BuffType::Diamond;
    }
    // Reached only by a value outside the three tiers, so callers that index the caches with the
    // result never see an unknown tier.
    throw std::invalid_argument("无效的研究类型");
}

std::vector<BuffData*> BuffSystem::GetAvailableBuffsByType(ResearchType type) const {
    // The list is returned by value, but its pointers still lead to the store's rows.
    return availableBuffCache_[TierIndex(ResearchTypeToBuffType(type))];
}

std::vector<BuffData*> BuffSystem::GetAcquiredBuffs(BuffType type) const {
    // A negative tier turns into a huge unsigned number, so the one comparison below rejects both
    // ends.
    const auto t = static_cast<size_t>(type);
    if (t >= BuffType_Count) return {};
    return acquiredBuffCache_[t];
}

BuffData* BuffSystem::GetRandomBuff(ResearchType type) const {
    const size_t tier = TierIndex(ResearchTypeToBuffType(type));
    const TierList& list = availableBuffCache_[tier];
    // Null means that the tier has nothing left to draw; AcquireBuff accepts that null and does
    // nothing.
    if (list.empty()) return nullptr;
    const float total = totalWeightCache_[tier];
    // Without a positive total the weights cannot decide, so the pick is made by position in the
    // list.
    if (total <= 0.0f) return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (BuffData* buff : list) {
        // Each buff covers a stretch as long as its weight. With weights 5, 3 and 2 and r = 6, the
        // sum passes 5 and reaches 8, so the second buff is drawn.
        sum += buff->buffWeight;
        if (r <= sum) return buff;
    }
    // r can pass the running sum only through rounding: the last buff takes it.
    return list.back();
}

// ---- grants ----

void BuffSystem::ApplyOneTimeEffect(const BuffData& row) {
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    if (!store) return;
    // The grant goes straight into the live records. The returned flag only decides whether the
    // staff figures are announced as changed.
    const bool limitChanged = onetimegrant::Apply(row.buffEffect, row.buffEffectValue, store->GetBaseResource(),
                                                  store->GetPeopleData(), store->GetResearchData(), store->GetAdData());
    // An area that keeps its saved state (its table did not load) would not
    // write the grant back: the store adds it to the saved record as well, so
    // a draw that counts as taken is never a grant lost.
    store->GrantToHeldSave(row);
    if (limitChanged) EventCenter::Instance()->EventTrigger(E_EventType::E_PeopleData_Updated);
}

void BuffSystem::AcquireBuff(const BuffData* buff) {
    if (!buff) return;
    // Only the id is taken from the argument; the count is raised on the store's own row, so a
    // copy of a buff may be passed in as well.
    BuffData* row = FindRow(buff->id);
    if (!row) return;
    row->buffGetTimes = records::AddClamped(row->buffGetTimes, 1);
    // A draw takes one path: a grant paid now, a modifier step, or neither. Set pieces take
    // neither, because their bonus is worked out from the counts when asked for.
    if (IsOneTimeEffect(row->buffEffect)) {
        ApplyOneTimeEffect(*row);
    } else if (auto modifier = ModifierOf(row->buffEffect)) {
        ApplyOneDraw(*row, *modifier);
    }
    if (IRuntimeDataStore* store = IRuntimeDataStore::Current()) store->SaveBuffData();
    if (IsBattleRelatedBuff(row->buffEffect)) {
        // Must come after the count is raised, since the set bonuses are computed from the counts.
        if (IRuntimeDataStore* store = IRuntimeDataStore::Current()) store->RefreshPlayerBattleData();
        engine::Log::Info(
            textformat::Fmt("[BuffSystem] 获得战斗相关Buff {0}，已刷新PlayerBattleData", ToString(row->buffEffect)));
    }
    // Rebuilt before the event, so listeners no longer find a buff that has just used up its last
    // draw.
    UpdateAllCaches();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
}

// ---- unlocks ----

void BuffSystem::LoadBuffs() { CheckUnlockConditions(); }

bool BuffSystem::CheckCondition(int32_t condition) const {
    if (condition == 0) return true;
    // Conditions outside 0 to 12 never hold, so a row with such a number stays locked.
    if (condition < 1 || condition > 12) return false;
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    const std::vector<ProductData>* lines = store ? store->GetProductData() : nullptr;
    if (!lines) return false;
    // The first production line with this id decides; if none has it, the condition fails.
    for (const ProductData& line : *lines)
        if (line.id == condition) return line.unLockState;
    return false;
}

void BuffSystem::CheckUnlockConditions() {
    std::vector<BuffData>* rows = Rows();
    if (!rows) return;
    bool changed = false;
    for (BuffData& row : *rows) {
        // The state follows the condition both ways, so a row can also become locked again.
        const bool state = CheckCondition(row.buffUnlockCondition);
        if (state != row.buffUnlockState) {
            row.buffUnlockState = state;
            changed = true;
        }
    }
    // Without a difference nothing is saved or raised, so repeated checks cost only the scan.
    if (!changed) return;
    IRuntimeDataStore* store = IRuntimeDataStore::Current();
    if (store) store->SaveBuffData();
    // Looks at all rows as they stand now, not only at those that just changed.
    const bool battleUnlocked = std::any_of(rows->begin(), rows->end(), [](const BuffData& row) {
        return row.buffUnlockState && IsBattleRelatedBuff(row.buffEffect);
    });
    if (battleUnlocked) {
        if (store) store->RefreshPlayerBattleData();
        engine::Log::Info("[BuffSystem] 战斗相关Buff解锁状态发生变化，已刷新PlayerBattleData");
    }
    UpdateAllCaches();
    // The event reaches UpdateAllCaches through the listener added in Start, but not this method,
    // so the check does not trigger itself.
    EventCenter::Instance()->EventTrigger(E_EventType::E_BuffData_Updated);
    EventCenter::Instance()->EventTrigger(E_EventType::E_ResearchData_Updated);
}

// ---- counts ----

bool BuffSystem::IsBuffMaxed(int32_t buffId) const {
    const BuffData* row = FindRow(buffId);
    // An unknown id counts as not maxed here and as 0 remaining draws in GetRemainingTimes.
    return row && row->buffGetTimes >= row->buffGetTimesLimit;
}

int32_t BuffSystem::GetRemainingTimes(int32_t buffId) const {
    const BuffData* row = FindRow(buffId);
    // Subtracted in 64 bits so that extreme values cannot overflow. The result may be negative: a
    // limit of 3 with 5 draws gives −2.
    return row ? SumClamped(static_cast<int64_t>(row->buffGetTimesLimit) - row->buffGetTimes) : 0;
}

int32_t BuffSystem::GetBuffTypeTotalCount(BuffType type) const {
    const std::vector<BuffData>* rows = Rows();
    // Only unlocked rows are added, here and in GetBuffTypeAcquiredCount, so the two figures cover
    // the same rows and can be shown as a share.
    int64_t sum = 0;
    if (rows)
        for (const BuffData& row : *rows)
            if (row.buffType == type && row.buffUnlockState) sum += row.buffGetTimesLimit;
    return SumClamped(sum);
}

int32_t BuffSystem::GetBuffTypeAcquiredCount(BuffType type) const {
    const std::vector<BuffData>* rows = Rows();
    // A drawn row that is locked again is left out of this sum, though the acquired list still
    // holds it.
    int64_t sum = 0;
    if (rows)
        for (const BuffData& row : *rows)
            if (row.buffType == type && row.buffUnlockState) sum += row.buffGetTimes;
    return SumClamped(sum);
}

// ---- battle sets ----

// The first piece's value when the three pieces starting at `firstPiece` have
// all been drawn, with the fewest draws among them in *count; 0 draws otherwise.
float BuffSystem::SetBonusBase(BuffEffect firstPiece, int32_t* count) const {
    *count = 0;
    const std::vector<BuffData>* rows = Rows();
    if (!rows) return 0.0f;
    std::array<const BuffData*, 3> pieces{};
    const auto first = static_cast<int32_t>(firstPiece);
    for (const BuffData& row : *rows) {
        if (row.buffGetTimes <= 0) continue;
        // Relies on the three pieces having consecutive numbers: BattleCritDamageFragment2 is 116,
        // and 116 − 115 gives slot 1. The first drawn row takes a slot; later rows with the same
        // effect are ignored.
        const int32_t piece = static_cast<int32_t>(row.buffEffect) - first;
        if (piece >= 0 && piece < 3 && !pieces[static_cast<size_t>(piece)]) pieces[static_cast<size_t>(piece)] = &row;
    }
    if (!pieces[0] || !pieces[1] || !pieces[2]) return 0.0f;
    *count = std::min({pieces[0]->buffGetTimes, pieces[1]->buffGetTimes, pieces[2]->buffGetTimes});
    // The other two pieces affect only the number of sets, not the value. Draws of 3, 1 and 2 make
    // one full set.
    return pieces[0]->buffEffectValue;
}

float BuffSystem::GetAttackSpeedFragmentBonus() const {
    int32_t c = 0;
    const float value = SetBonusBase(BuffEffect::BattleAttackSpeedFragment1, &c);
    // Sets add up here, so 0 means no bonus: a value of 0.1 with 2 sets gives 0.2.
    return c >= 1 ? value * static_cast<float>(c) : 0.0f;
}

float BuffSystem::GetCritDamageFragmentBonus() const {
    int32_t c = 0;
    const float value = SetBonusBase(BuffEffect::BattleCritDamageFragment1, &c);
    if (c < 1) return 1.0f;
    // Sets multiply here, so no bonus is 1 rather than 0: a value of 0.5 with 2 sets gives 1.5 ×
    // 1.5 = 2.25.
    return static_cast<float>(std::pow(static_cast<double>(1.0f + value), static_cast<double>(c)));
}

bool BuffSystem::IsOneTimeEffect(BuffEffect effect) {
    const auto e = static_cast<int32_t>(effect);
    // These are positions in the shared effect list. Inserting or moving a member there shifts
    // them, and the ranges must follow, or grants would be treated as modifiers.
    return (e >= 58 && e <= 61) || (e >= 96 && e <= 99);
}

bool BuffSystem::IsBattleRelatedBuff(BuffEffect effect) {
    const auto e = static_cast<int32_t>(effect);
    // Covers the six battle figures, 106 to 111, and the six set pieces, 112 to 117.
    return e >= 106 && e <= 117;
}

// ---- diagnostic ----

void BuffSystem::DebugModifierType(ModifierType type) const {
    using textformat::Fmt;
    engine::Log::Info(Fmt("[BuffSystem] === 调试 {0} ===", ToString(type)));
    engine::Log::Info(Fmt("[BuffSystem] 当前累积值: {0}", GetModifiedValue(type)));
    std::vector<const BuffData*> related;
    // Only drawn rows that feed this modifier are listed, so set pieces never appear here.
    if (const std::vector<BuffData>* rows = Rows())
        for (const BuffData& row : *rows)
            if (row.buffGetTimes > 0 && ModifierOf(row.buffEffect) == type) related.push_back(&row);
    engine::Log::Info(Fmt("[BuffSystem] 找到 {0} 个相关buff:", static_cast<int32_t>(related.size())));
    for (const BuffData* row : related) {
        engine::Log::Info(Fmt("[BuffSystem] - {0} (ID: {1})", row->buffName, row->id));
        engine::Log::Info(Fmt("[BuffSystem]   - buffEffectValue: {0}", row->buffEffectValue));
        engine::Log::Info(Fmt("[BuffSystem]   - buffEffectValueType: {0}", row->buffEffectValueType));
        engine::Log::Info(Fmt("[BuffSystem]   - buffGetTimes: {0}", row->buffGetTimes));
        engine::Log::Info(Fmt("[BuffSystem]   - buffEffect: {0}", ToString(row->buffEffect)));
    }
    if (related.empty()) return;
    float expected = 0.0f;
    // The first related row decides whether the expected value is computed as a sum or as a
    // product.
    if (related.front()->buffEffectValueType == 2) {
        for (const BuffData* row : related) expected += row->buffEffectValue * static_cast<float>(row->buffGetTimes);
        engine::Log::Info(Fmt("[BuffSystem] 期望的加法累积值: {0}", expected));
    } else if (related.front()->buffEffectValueType == 1) {
        expected = 1.0f;
        // Uses a power where the live value is multiplied step by step, so the last digits of the
        // two may differ through rounding.
        for (const BuffData* row : related)
            expected *= static_cast<float>(
                std::pow(static_cast<double>(1.0f + row->buffEffectValue), static_cast<double>(row->buffGetTimes)));
        engine::Log::Info(Fmt("[BuffSystem] 期望的乘法累积值: {0}", expected));
    } else {
        // The value type changes no modifier, so there is no expected figure to compare.
        return;
    }
    engine::Log::Info(Fmt("[BuffSystem] 实际值 vs 期望值: {0} vs {1}", GetModifiedValue(type), expected));
}

// ---- lifecycle ----

void BuffSystem::SingletonAwake() {
    // Every modifier exists from the start and reads 0 until the load
    // recalculates them.
    valueModifiers_.fill(0.0f);
    modifiersPresent_ = true;
}

void BuffSystem::Start() {
    EventCenter* events = EventCenter::Instance();
    // Rebuilds the lists when other code raises the event too; after this class's own changes they
    // are simply rebuilt once more.
    events->AddEventListener(E_EventType::E_BuffData_Updated, this, &BuffSystem::UpdateAllCaches);
    // A newly unlocked production line can fulfil the conditions numbered 1 to 12, so the rows are
    // checked again.
    events->AddEventListener(E_EventType::E_Production_Unlocked, this, &BuffSystem::CheckUnlockConditions);
}

void BuffSystem::OnApplicationQuit() { _isApplicationQuitting = true; }

void BuffSystem::OnDestroy() {
    if (!_isApplicationQuitting) return;
    // The event centre may already be gone while the game shuts down, so it is tested before the
    // listeners are removed.
    if (EventCenter* events = EventCenter::Instance()) {
        events->RemoveEventListener(E_EventType::E_BuffData_Updated, this, &BuffSystem::UpdateAllCaches);
        events->RemoveEventListener(E_EventType::E_Production_Unlocked, this, &BuffSystem::CheckUnlockConditions);
    }
    // From here on ApplyOneDraw does nothing, so a late draw cannot change the cleared values.
    modifiersPresent_ = false;
    valueModifiers_.fill(0.0f);
    for (size_t t = 0; t < BuffType_Count; ++t) {
        // Emptying the lists drops the pointers into the store's rows, which may not outlive this
        // object.
        availableBuffCache_[t] = {};
        acquiredBuffCache_[t] = {};
        totalWeightCache_[t] = 0.0f;
    }
}
