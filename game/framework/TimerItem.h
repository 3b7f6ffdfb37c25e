#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "game/framework/IPoolObject.h"

// One millisecond countdown of the timer manager. `allTime` = -1 marks a
// timer removed and waiting for its loop to delete it.
class TimerItem : public IPoolObject {
public:
    int32_t keyID = 0;
    engine::Callback<> overCallBack;
    engine::Callback<> callBack;
    int32_t allTime = 0;
    int32_t maxAllTime = 0;
    int32_t intervalTime = 0;
    int32_t maxIntervalTime = 0;
    bool isRuning = false;
    bool isLoop = false;

    void InitInfo(int32_t keyID, int32_t allTime, const engine::Callback<>& overCallBack, int32_t intervalTime,
                  const engine::Callback<>& callBack, bool isLoop);
    // Back to the full length, running.
    void ResetTimer();
    // Drops both callbacks (the record goes back into its pool).
    void ResetInfo() override;
};
