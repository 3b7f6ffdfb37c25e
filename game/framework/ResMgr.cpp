/*
 * Caches built-in resources in one counted entry per path and asset kind. Load fills an entry at
 * once, while LoadAsync parks callbacks on it and lets a routine on the MonoMgr hub fill it and
 * answer them. Both raise the use count and UnloadAsset lowers it; an entry at zero stays cached
 * until an unload with isDel or a sweep drops it. Callbacks may call back into the manager, so
 * waiting lists are moved out before they are run.
 */
#include "game/framework/ResMgr.h"

#include <algorithm>

#include "engine/assets/AssetOperations.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/framework/MonoMgr.h"

ResMgr::~ResMgr() {
    // The load routines run on the hub, not on this object, and use its table when they resume, so
    // they must be stopped before it goes.
    for (auto& [key, entry] : resDic) engine::StopRoutine(entry->loadRoutine);
}

std::string ResMgr::Key(const std::string& path, engine::AssetType type) {
    return path + "_" + engine::AssetTypeName(type);
}

ResInfo* ResMgr::Find(const std::string& key) const {
    auto it = resDic.find(key);
    return it == resDic.end() ? nullptr : it->second.get();
}

void ResMgr::Remove(const std::string& key) {
    auto it = resDic.find(key);
    if (it == resDic.end()) return;
    engine::StopRoutine(it->second->loadRoutine);
    resDic.erase(it);
}

std::shared_ptr<engine::Asset> ResMgr::Load(const std::string& path, engine::AssetType type) {
    const std::string key = Key(path, type);
    if (ResInfo* entry = Find(key)) {
        // Counts the use even if the load below yields nothing, so each Load needs its own
        // UnloadAsset.
        ++entry->refCount;
        if (entry->asset) return entry->asset;
        // An asynchronous load is on its way: it is overtaken by loading now,
        // and whoever waited for it gets the result before this returns.
        engine::StopRoutine(entry->loadRoutine);
        entry->loadRoutine = {};
        std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path, type);
        entry->asset = asset;
        // Taken out first: a callback may request or unload the same key, which changes this list
        // or erases the entry. The local asset keeps the result alive meanwhile.
        std::vector<ResInfo::Callback> waiting = std::move(entry->callBack);
        entry->callBack.clear();
        for (const auto& cb : waiting)
            if (cb.OwnerAlive()) cb(asset);
        return asset;
    }
    auto entry = std::make_unique<ResInfo>();
    entry->refCount = 1;
    entry->serial = nextSerial++;
    entry->asset = engine::Resources::Load(path, type);
    std::shared_ptr<engine::Asset> asset = entry->asset;
    resDic[key] = std::move(entry);
    return asset;
}

void ResMgr::LoadAsync(const std::string& path, engine::AssetType type, const Callback& callBack) {
    const std::string key = Key(path, type);
    ResInfo* entry = Find(key);
    if (entry) {
        ++entry->refCount;
        if (entry->asset) {
            // Already loaded: the callback runs before LoadAsync returns, not on a later frame.
            if (callBack) callBack(entry->asset);
            return;
        }
        if (callBack) entry->callBack.push_back(callBack);
        // An entry left empty by a resource that was missing has no load
        // under way: start one, so the callback is answered.
        if (entry->loadRoutine.IsRunning()) return;
    } else {
        auto made = std::make_unique<ResInfo>();
        made->refCount = 1;
        made->serial = nextSerial++;
        if (callBack) made->callBack.push_back(callBack);
        entry = made.get();
        resDic[key] = std::move(made);
    }
    MonoMgr* hub = MonoMgr::Instance();
    // Without a hub the entry keeps its count and callback but no load runs; a later Load or
    // LoadAsync of the same key picks it up.
    if (!hub) return;
    entry->loadRoutine = engine::StartRoutine(hub, LoadRoutine(key, path, type, entry->serial));
}

// The strings are taken by value because the coroutine outlives the call that started it.
engine::Routine ResMgr::LoadRoutine(std::string key, std::string path, engine::AssetType type, uint64_t serial) {
    std::shared_ptr<engine::AssetLoadOperation> op = engine::Resources::LoadAsync(path, type);
    co_await op;
    // Looked up again after the wait, as the entry may have been erased. One made anew under the
    // same key has a higher serial, so a routine carrying 1 leaves entry 2 alone.
    ResInfo* entry = Find(key);
    if (!entry || entry->serial != serial) co_return;  // the table was cleared meanwhile
    entry->asset = op->asset();
    // Cleared before anything below can reach Remove, which would otherwise stop the routine that
    // is running it.
    entry->loadRoutine = {};
    if (entry->refCount <= 0) {
        // Every use was given back while it loaded.
        entry->callBack.clear();
        // The count was already lowered, hence isSub false. This only carries out the isDel wish
        // left on the entry: true drops the asset at count 0, false keeps it cached.
        UnloadAsset(path, type, entry->isDel, {}, false);
        co_return;
    }
    std::shared_ptr<engine::Asset> asset = entry->asset;
    std::vector<ResInfo::Callback> waiting = std::move(entry->callBack);
    entry->callBack.clear();
    for (const auto& cb : waiting)
        if (cb.OwnerAlive()) cb(asset);
}

void ResMgr::UnloadAsset(const std::string& path, engine::AssetType type, bool isDel, const Callback& callBack,
                         bool isSub) {
    const std::string key = Key(path, type);
    ResInfo* entry = Find(key);
    if (!entry) return;
    if (isSub) {
        --entry->refCount;
        if (entry->refCount < 0) engine::Log::Error("引用计数小于0了，请检查使用和卸载是否配对执行");
    }
    // The latest call decides: two uses given back with isDel false, then true, drop the asset on
    // the second.
    entry->isDel = isDel;
    if (entry->asset && entry->refCount == 0 && entry->isDel) {
        // Holds the asset past Remove, which destroys the entry, so that it can still be handed to
        // the engine.
        std::shared_ptr<engine::Asset> asset = entry->asset;
        Remove(key);
        engine::Resources::UnloadAsset(asset);
        return;
    }
    // Still loading: the caller no longer wants the answer. One matching callback is taken out per
    // call, so one registered twice needs two unloads.
    if (!entry->asset && callBack) {
        auto& waiting = entry->callBack;
        auto it = std::find(waiting.begin(), waiting.end(), callBack);
        if (it != waiting.end()) waiting.erase(it);
    }
}

int32_t ResMgr::GetRefCount(const std::string& path, engine::AssetType type) const {
    ResInfo* entry = Find(Key(path, type));
    return entry ? entry->refCount : 0;
}

void ResMgr::UnloadUnusedAssets(std::function<void()> callBack) {
    for (auto it = resDic.begin(); it != resDic.end();) {
        if (it->second->refCount == 0) {
            // An entry without uses may still be loading; its routine is stopped along with it.
            engine::StopRoutine(it->second->loadRoutine);
            it = resDic.erase(it);
        } else {
            ++it;
        }
    }
    if (MonoMgr* hub = MonoMgr::Instance()) engine::StartRoutine(hub, SweepRoutine(std::move(callBack)));
}

// Ignores the use counts, and callbacks still waiting for a load are dropped unanswered. Assets
// that callers hold through their own pointers stay alive.
void ResMgr::ClearDic(std::function<void()> callBack) {
    for (auto& [key, entry] : resDic) engine::StopRoutine(entry->loadRoutine);
    resDic.clear();
    if (MonoMgr* hub = MonoMgr::Instance()) engine::StartRoutine(hub, SweepRoutine(std::move(callBack)));
}

engine::Routine ResMgr::SweepRoutine(std::function<void()> callBack) {
    engine::AsyncOperationPtr op = engine::Resources::UnloadUnusedAssets();
    co_await op;
    if (callBack) callBack();
}
