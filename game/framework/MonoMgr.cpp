/*
 * Passes the engine's update, fixed-update and late-update calls on to three separate listener
 * lists. A listener must be removed from the list it joined, with a callback made from the same
 * object and method, as InputMgr and MusicMgr do in their destructors.
 */
#include "game/framework/MonoMgr.h"

void MonoMgr::AddUpdateListener(const engine::Callback<>& updateFun) { updateEvent.Add(updateFun); }
void MonoMgr::RemoveUpdateListener(const engine::Callback<>& updateFun) { updateEvent.Remove(updateFun); }
void MonoMgr::AddFixedUpdateListener(const engine::Callback<>& updateFun) { fixedUpdateEvent.Add(updateFun); }
void MonoMgr::RemoveFixedUpdateListener(const engine::Callback<>& updateFun) { fixedUpdateEvent.Remove(updateFun); }
void MonoMgr::AddLateUpdateListener(const engine::Callback<>& updateFun) { lateUpdateEvent.Add(updateFun); }
void MonoMgr::RemoveLateUpdateListener(const engine::Callback<>& updateFun) { lateUpdateEvent.Remove(updateFun); }

void MonoMgr::Update() { updateEvent.Invoke(); }
void MonoMgr::FixedUpdate() { fixedUpdateEvent.Invoke(); }
void MonoMgr::LateUpdate() { lateUpdateEvent.Invoke(); }
