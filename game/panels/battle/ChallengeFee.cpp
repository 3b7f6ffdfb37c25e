#include "game/panels/battle/ChallengeFee.h"

#include "engine/core/Log.h"
#include "game/data/runtime/BaseResource.h"
#include "game/data/store/SaveLoadDatas.h"
#include "game/framework/EventCenter.h"

void ChallengeFee::Hold(int32_t enemyId, int32_t amount) {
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
