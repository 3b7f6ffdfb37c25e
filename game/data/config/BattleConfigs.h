#pragma once
// Row classes of the battle tables, bound by member name through JsonMgr like
// those of EconomyConfigs.h. The skill table's row class, SkillDataTable,
// belongs to the battle mode; its binding is declared here beside it.
#include <cstdint>
#include <string>

#include "game/data/config/SkillDataTable.h"
#include "game/framework/json/JsonRecord.h"

// "tbenemy": one rival company; up to three garment slots.
class EnemyConfig {
public:
    int32_t id = 0;
    std::string EnemyName;
    int32_t ChapterId = 0;
    int32_t EnemyTypeNum = 0;
    int32_t RewardDiamond = 0;
    int32_t RewardStockCard = 0;
    int32_t RewardBuildCard = 0;
    int64_t CallengeDiamondNum = 0;
    int32_t BattleTime = 0;
    float EnemyAttackSpeed = 0;
    float CriticalRate = 0;
    float CriticalDamage = 0;
    float MissRate = 0;
    float VampireRate = 0;
    float DamageReduceRate = 0;
    float CureReduceRate = 0;
    int32_t Skill1Id = 0;
    int32_t Skill2Id = 0;
    int32_t Skill3Id = 0;
    int32_t EnemyClothType_1 = 0;
    int64_t EnemyStockNum_1 = 0;
    int64_t EnemyPriceNum_1 = 0;
    int64_t EnemyCapityNum_1 = 0;
    int32_t EnemyClothType_2 = 0;
    int64_t EnemyStockNum_2 = 0;
    int64_t EnemyPriceNum_2 = 0;
    int64_t EnemyCapityNum_2 = 0;
    int32_t EnemyClothType_3 = 0;
    int64_t EnemyStockNum_3 = 0;
    int64_t EnemyPriceNum_3 = 0;
    int64_t EnemyCapityNum_3 = 0;
    int32_t PlayerLineNum = 0;
    std::string ChapterName;

    CC_JSON_FIELDS(id, EnemyName, ChapterId, EnemyTypeNum, RewardDiamond, RewardStockCard, RewardBuildCard,
                   CallengeDiamondNum, BattleTime, EnemyAttackSpeed, CriticalRate, CriticalDamage, MissRate,
                   VampireRate, DamageReduceRate, CureReduceRate, Skill1Id, Skill2Id, Skill3Id, EnemyClothType_1,
                   EnemyStockNum_1, EnemyPriceNum_1, EnemyCapityNum_1, EnemyClothType_2, EnemyStockNum_2,
                   EnemyPriceNum_2, EnemyCapityNum_2, EnemyClothType_3, EnemyStockNum_3, EnemyPriceNum_3,
                   EnemyCapityNum_3, PlayerLineNum, ChapterName)
};

// "tbplayerbattle": the player's base battle figures (first row only; "HpRateBonus" is not read).
class PlayerBattleConfig {
public:
    int32_t id = 0;
    float baseAttackSpeed = 0;
    float baseCriticalRate = 0;
    float baseCriticalDamage = 0;
    float baseMissRate = 0;
    float baseVampireRate = 0;
    float baseDamageReduceRate = 0;
    float baseCureReduceRate = 0;

    CC_JSON_FIELDS(id, baseAttackSpeed, baseCriticalRate, baseCriticalDamage, baseMissRate, baseVampireRate,
                   baseDamageReduceRate, baseCureReduceRate)
};

// "tbskill": the skill rows bind to SkillDataTable by the same names.
CC_JSON_FIELDS_OF(SkillDataTable, id, name, description, type, trigger, triggerValue, duration, cooldown,
                  effect1_target, effect1_type, effect1_value, effect1_isMultiplier, effect2_target, effect2_type,
                  effect2_value, effect2_isMultiplier)
