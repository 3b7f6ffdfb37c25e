#pragma once
#include "engine/core/Callback.h"
#include "game/framework/CallbackList.h"
#include "game/framework/SingletonAutoMono.h"

// The update hub: gives plain objects per-frame, fixed-step and end-of-frame
// callbacks, and is the component their routines run on
// (engine::StartRoutine(MonoMgr::Instance(), ...)); it survives scene loads,
// so those routines go on across them.
class MonoMgr : public SingletonAutoMono<MonoMgr> {
public:
    void AddUpdateListener(const engine::Callback<>& updateFun);
    void RemoveUpdateListener(const engine::Callback<>& updateFun);
    void AddFixedUpdateListener(const engine::Callback<>& updateFun);
    void RemoveFixedUpdateListener(const engine::Callback<>& updateFun);
    void AddLateUpdateListener(const engine::Callback<>& updateFun);
    void RemoveLateUpdateListener(const engine::Callback<>& updateFun);

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    CallbackList<> updateEvent;
    CallbackList<> fixedUpdateEvent;
    CallbackList<> lateUpdateEvent;
};
