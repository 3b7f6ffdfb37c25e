/*
 * Keeps two separate states on one shared instance: a debt that Owe records and PayOnStart
 * settles, and a payment that Hold records and either Keep or Refund closes. Each state is cleared
 * as it is settled, so a repeated call neither charges nor refunds twice. Diamond changes made
 * here are saved before listeners are told of them.
 */
#include "game/panels/battle/ChallengeFee.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/battle/EnemyInfoLogic.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/runtime/EnemyData.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"

void ChallengeFee::Owe(int32_t enemyId, bool direct) {
    owed_ = true;
    owedDirect_ = direct;
    owedEnemyId_ = enemyId;
}

bool ChallengeFee::PayOnStart(int32_t enemyId, EnemyInfoLogic* rules) {
    // An earlier challenge whose battle never came owes nothing any more.
    if (!owed_ || owedEnemyId_ != enemyId) {
        // A debt for another enemy is dropped, not carried over to a later battle.
        owed_ = false;
        return true;
    }
    owed_ = false;
    if (!rules) return false;
    if (!owedDirect_) return rules->StartChallenge(enemyId);
    const EnemyData* enemy = rules->GetEnemyById(enemyId);
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    ::BaseResource* money = store ? store->BaseResource() : nullptr;
    // The whole fee is compared but only its integer part is taken: a fee of 99.5 is refused with
    // 99 diamonds, and costs 99 with 100.
    if (!enemy || !money || enemy->CallengeDiamondNum > static_cast<double>(money->diamondNum)) return false;
    money->diamondNum -= static_cast<int32_t>(std::trunc(enemy->CallengeDiamondNum));
    store->SaveBaseResource();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    return true;
}

void ChallengeFee::Hold(int32_t enemyId, int32_t amount) {
    // An amount of zero or less holds nothing, so Refund can never take diamonds away.
    held_ = amount > 0;
    enemyId_ = enemyId;
    amount_ = amount;
}

void ChallengeFee::Keep() { held_ = false; }

int32_t ChallengeFee::Refund() {
    if (!held_) return 0;
    held_ = false;
    SaveLoadDatas* store = SaveLoadDatas::Instance();
    ::BaseResource* money = store ? store->BaseResource() : nullptr;
    if (!money) return 0;
    money->diamondNum += amount_;
    engine::Log::Infof("挑战未开始，退还钻石: {}, 敌人ID: {}", amount_, enemyId_);
    store->SaveBaseResource();
    EventCenter::Instance()->EventTrigger(E_EventType::E_BaseResource_Updated);
    return amount_;
}
