/*
 * Switches scenes either directly or through a routine on the MonoMgr hub that publishes the
 * progress once per frame until the load is done.
 */
#include "game/framework/SceneMgr.h"

#include "engine/core/SceneManager.h"
#include "game/framework/EventCenter.h"
#include "game/framework/MonoMgr.h"

void SceneMgr::LoadScene(const std::string& name, std::function<void()> callBack) {
    engine::SceneManager::LoadScene(name);
    if (callBack) callBack();
}

void SceneMgr::LoadSceneAsyn(const std::string& name, std::function<void()> callBack) {
    // Without a hub no load starts and the callback is not called.
    if (MonoMgr* hub = MonoMgr::Instance()) engine::StartRoutine(hub, LoadRoutine(name, std::move(callBack)));
}

engine::Routine SceneMgr::LoadRoutine(std::string name, std::function<void()> callBack) {
    // An unknown scene is reported by the scene manager and gives no operation.
    engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(name);
    // Ends without a progress event or the callback.
    if (!op) co_return;
    for (;;) {
        if (op->IsDone()) {
            // Sent before the callback, so listeners have seen the load complete by the time it
            // runs.
            EventCenter::Instance()->EventTrigger<float>(E_EventType::E_SceneLoadChange, 1.0f);
            if (callBack) callBack();
            co_return;
        }
        EventCenter::Instance()->EventTrigger<float>(E_EventType::E_SceneLoadChange, op->Progress());
        co_await engine::NextFrame();
    }
}
