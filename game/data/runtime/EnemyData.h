#pragma once
#include <cstdint>
#include <string>

// One rival company: a "tbenemy" row and whether it has been beaten.
class EnemyData {
public:
    int32_t id = 0;
    std::string EnemyName;  // also keys rebuild rewards and the diamond-research condition
    int32_t ChapterId = 0;
    int32_t EnemyTypeNum = 0;  // garment slots in use, 1..3
    int32_t RewardDiamond = 0;
    int32_t RewardStockCard = 0;
    int32_t RewardBuildCard = 0;
    double CallengeDiamondNum = 0;
    bool IsDefeated = false;  // saved
    int32_t BattleTime = 0;   // seconds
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
    double EnemyStockNum_1 = 0;
    double EnemyPriceNum_1 = 0;
    double EnemyCapityNum_1 = 0;
    int32_t EnemyClothType_2 = 0;
    double EnemyStockNum_2 = 0;
    double EnemyPriceNum_2 = 0;
    double EnemyCapityNum_2 = 0;
    int32_t EnemyClothType_3 = 0;
    double EnemyStockNum_3 = 0;
    double EnemyPriceNum_3 = 0;
    double EnemyCapityNum_3 = 0;
    int32_t PlayerLineNum = 0;
    std::string ChapterName;
};
