/*
 * Fills, rewinds and empties the countdown records that TimerMgr steps and recycles through a
 * pool.
 */
#include "game/framework/TimerItem.h"

void TimerItem::InitInfo(int32_t keyID_, int32_t allTime_, const engine::Callback<>& overCallBack_,
                         int32_t intervalTime_, const engine::Callback<>& callBack_, bool isLoop_) {
    keyID = keyID_;
    allTime = maxAllTime = allTime_;
    overCallBack = overCallBack_;
    intervalTime = maxIntervalTime = intervalTime_;
    callBack = callBack_;
    isLoop = isLoop_;
    isRuning = true;
}

void TimerItem::ResetTimer() {
    allTime = maxAllTime;
    intervalTime = maxIntervalTime;
    isRuning = true;
}

// The numbers stay as they were; InitInfo overwrites every field when the record is used again.
void TimerItem::ResetInfo() {
    overCallBack = {};
    callBack = {};
}
