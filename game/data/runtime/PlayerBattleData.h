#pragma once
#include <cstdint>
#include <vector>

class PlayerBattleConfig;

// The player's battle figures (the base row plus the battle buffs) and the
// last line-up.
class PlayerBattleData {
public:
    int32_t id = 0;
    float AttackSpeed = 0;
    float CriticalRate = 0;
    float CriticalDamage = 0;
    float MissRate = 0;
    float VampireRate = 0;
    float DamageReduceRate = 0;
    float CureReduceRate = 0;
    float HpRateBonus = 0;
    std::vector<int32_t> LastFormation;  // saved: production-line indices
    bool hasShownBattleHelp = false;     // saved

    PlayerBattleData() = default;
    // The base figures of the row with the battle buffs of the registry; the
    // health factor is the health modifier when positive, else 1.
    explicit PlayerBattleData(const PlayerBattleConfig& config);
};
