/*
 * Drives the battle rules frame by frame and tallies what happened. The constructor prepares the
 * rules and draws one delay per line; each Step then moves the clock, updates the rules, lets due
 * lines throw and lands what has flown long enough. Throws wait in flights_ between those two
 * stages. Finish copies the closing healths into the result, after which Step changes nothing.
 */
#include "game/battle/BattleSimulator.h"

#include <utility>

#include "game/battle/BattleEffectData.h"
#include "game/framework/EventCenter.h"

namespace {

// Where the throws leave from and land: the two icons of the battle screen.
constexpr engine::Vec3 kEnemyPoint{0.0f, 600.0f, 0.0f};
constexpr engine::Vec3 kPlayerPoint{0.0f, -600.0f, 0.0f};

// The cadence stream of a seed: apart from the rules' draws.
uint64_t CadenceSeed(uint64_t seed) { return seed ^ 0xC0FFEE5EEDF00D5Bull; }

}  // namespace

BattleSimulator::BattleSimulator(const EnemyData& enemy, std::vector<int32_t> lineUp, uint64_t seed, float frameTime)
    : logic_(std::make_unique<BattleLogic>(seed)),
      lineUp_(std::move(lineUp)),
      cadence_(CadenceSeed(seed)),
      frameTime_(frameTime) {
    // Registered before Initialize, so a stop raised during the setup already reaches the handler;
    // the throw times are still empty then and the reset does nothing. The destructor removes the
    // same registration.
    EventCenter::Instance()->AddEventListener(E_EventType::E_Battle_DisableAttack, this,
                                              &BattleSimulator::OnDisableAttackTriggered);
    logic_->SetHitSoundEnabled(false);
    // As the battle screen prepares a battle: the rules, a step of no time, the first-throw delays.
    logic_->Initialize(enemy, lineUp_);
    logic_->UpdateBattle(0.0f);
    // The rival's delays are drawn before the player's; swapping the two loops would give other
    // delays for the same seed.
    for (int32_t i = 0; i < logic_->GetEnemyTypeNum(); ++i) throwTimeOffsets_[1].push_back(cadence_.Range(0.3f, 0.7f));
    for (int32_t i = 0; i < logic_->GetPlayerProductLineCount(); ++i)
        throwTimeOffsets_[0].push_back(cadence_.Range(0.3f, 0.7f));
    // The new entries are empty, which HandleSide takes as a line it has not seen yet.
    lastThrowTimes_[1].resize(throwTimeOffsets_[1].size());
    lastThrowTimes_[0].resize(throwTimeOffsets_[0].size());
    currentTime_ = logic_->GetBattleTime();
    result_.enemyMaxHealth = logic_->GetMaxEnemyHealth();
    result_.playerMaxHealth = logic_->GetMaxPlayerHealth();
    // A battle without time is lost before it begins.
    if (!(currentTime_ > 0.0f)) Finish(false);
}

BattleSimulator::~BattleSimulator() {
    if (EventCenter* events = EventCenter::Instance())
        events->RemoveEventListener(E_EventType::E_Battle_DisableAttack, this, &BattleSimulator::OnDisableAttackTriggered);
}

bool BattleSimulator::Step() {
    if (finished_) return false;
    now_ += static_cast<double>(frameTime_);
    ++result_.frames;
    const BattleLogic::StepResult r = logic_->UpdateBattle(frameTime_);
    // Runs before the check for the end, so throws of the deciding frame still count in the
    // result, although Finish then drops them.
    HandleProjectiles();
    if (r.over) {
        Finish(r.playerWon);
        return false;
    }
    currentTime_ -= frameTime_;
    // r was taken before these landings, so a battle they decide ends at the next step at the
    // earliest, unless the countdown runs out first.
    LandDueProjectiles();
    // The negated comparison also ends the battle when the countdown is not a number.
    if (!(currentTime_ > 0.0f)) {
        Finish(false);
        return false;
    }
    return true;
}

BattleSimulator::Result BattleSimulator::Run() {
    while (Step()) {
    }
    return result_;
}

void BattleSimulator::Finish(bool playerWon) {
    finished_ = true;
    // Throws still in the air never land.
    flights_.clear();
    result_.playerWon = playerWon;
    result_.enemyHealth = logic_->GetCurrentEnemyHealth();
    result_.playerHealth = logic_->GetCurrentPlayerHealth();
    result_.timeLeft = currentTime_;
}

void BattleSimulator::HandleProjectiles() {
    HandleSide(true, logic_->GetEnemyTypeNum());
    HandleSide(false, logic_->GetPlayerProductLineCount());
}

void BattleSimulator::HandleSide(bool isEnemy, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (logic_->IsProductLineDisabled(i, isEnemy)) continue;
        // The modifier belongs to the whole side, so a stopped side needs no look at its other
        // lines.
        if (logic_->GetAttackSpeedModifier(isEnemy) <= 0.0f) return;
        const int32_t cloth = isEnemy ? logic_->GetEnemyClothType(i) : logic_->GetPlayerClothType(i);
        if (cloth < 1) continue;
        const float interval = logic_->CalculateThrowInterval(isEnemy);
        if (interval == BattleLogic::NeverInterval) continue;
        const size_t slot = static_cast<size_t>(i);
        const std::vector<float>& offsets = throwTimeOffsets_[isEnemy];
        const double delay = slot < offsets.size() ? static_cast<double>(offsets[slot]) : 0.0;
        std::vector<std::optional<double>>& times = lastThrowTimes_[isEnemy];
        // A line added since the construction gets its slot here and has no first delay.
        if (slot >= times.size()) times.resize(slot + 1);
        std::optional<double>& last = times[slot];
        // Backdates the last throw so that the first one waits for the delay alone: with now_ 0.1,
        // an interval of 2 and a delay of 0.5 the entry becomes -1.4, and the throw is due at 0.6.
        if (!last) last = now_ - static_cast<double>(interval) + delay;  // first sight
        if (now_ - *last < static_cast<double>(interval)) continue;
        last = now_;
        // The time is stored first, so a type too high to throw uses up its interval without a
        // flight or a count.
        if (cloth > kThrowableClothTypes) continue;
        flights_.push_back({cloth, isEnemy, now_});
        ++(isEnemy ? result_.enemyThrows : result_.playerThrows);
    }
}

void BattleSimulator::LandDueProjectiles() {
    // In throw order, each the first frame its flight has lasted the flight time.
    size_t kept = 0;
    // Compacts the list in place: kept never passes i, so an entry is overwritten only after it
    // was read.
    for (size_t i = 0; i < flights_.size(); ++i) {
        const Flight f = flights_[i];
        if (now_ - f.throwTime >= static_cast<double>(BattleLogic::PROJECTILE_FLIGHT_TIME)) {
            const engine::Vec3 from = f.isEnemy ? kEnemyPoint : kPlayerPoint;
            const engine::Vec3 to = f.isEnemy ? kPlayerPoint : kEnemyPoint;
            logic_->ProcessProjectileHit(f.clothType, f.isEnemy, 1.0f, to, from);
            ++result_.landings;
        } else {
            flights_[kept++] = f;
        }
    }
    flights_.resize(kept);
}

void BattleSimulator::OnDisableAttackTriggered(const BattleEffectData& data) {
    // The comparison picks the array: target 0, the rival, gives true and so index 1. Emptied
    // entries make HandleSide backdate each line anew, so it waits its own first delay again once
    // the side may throw.
    for (std::optional<double>& last : lastThrowTimes_[data.targetType == 0]) last.reset();
}
