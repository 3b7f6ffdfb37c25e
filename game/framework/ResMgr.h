#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Callback.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseManager.h"

// One resource of the built-in folder, with its count of outstanding uses.
class ResInfoBase {
public:
    virtual ~ResInfoBase() = default;
    int32_t refCount = 0;
};

// The resource itself (empty while an asynchronous load runs), the callbacks
// waiting for that load and the load's routine.
class ResInfo : public ResInfoBase {
public:
    using Callback = engine::Callback<const std::shared_ptr<engine::Asset>&>;
    std::shared_ptr<engine::Asset> asset;
    std::vector<Callback> callBack;
    engine::RoutineHandle loadRoutine;
    bool isDel = false;
    uint64_t serial = 0;  // tells a new entry of the same key from an old one
};

// Loads resources of the built-in folder ("UI/Canvas", "Sound/soundObj", ...)
// with use counts, keyed by path + "_" + the asset kind's name. The typed and
// the kind-argument forms are one operation each. Waiting callbacks are
// owner + method callbacks (or kept copies of function callbacks), so an
// unload can take one back out.
class ResMgr : public BaseManager<ResMgr> {
public:
    using Callback = ResInfo::Callback;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::kType));
    }
    std::shared_ptr<engine::Asset> Load(const std::string& path, engine::AssetType type);

    template <class T>
    void LoadAsync(const std::string& path, const Callback& callBack) {
        LoadAsync(path, T::kType, callBack);
    }
    void LoadAsync(const std::string& path, engine::AssetType type, const Callback& callBack);

    template <class T>
    void UnloadAsset(const std::string& path, bool isDel = false, const Callback& callBack = {}, bool isSub = true) {
        UnloadAsset(path, T::kType, isDel, callBack, isSub);
    }
    void UnloadAsset(const std::string& path, engine::AssetType type, bool isDel, const Callback& callBack = {},
                     bool isSub = true);

    template <class T>
    int32_t GetRefCount(const std::string& path) const {
        return GetRefCount(path, T::kType);
    }
    int32_t GetRefCount(const std::string& path, engine::AssetType type) const;

    // Drops every entry without uses, lets the engine release what nobody
    // holds, then calls back.
    void UnloadUnusedAssets(std::function<void()> callBack = {});
    // Drops every entry, lets the engine release what nobody holds, then calls back.
    void ClearDic(std::function<void()> callBack = {});

    static std::string Key(const std::string& path, engine::AssetType type);

private:
    friend class BaseManager<ResMgr>;
    ResMgr() = default;
    ~ResMgr() override;

    engine::Routine LoadRoutine(std::string key, std::string path, engine::AssetType type, uint64_t serial);
    engine::Routine SweepRoutine(std::function<void()> callBack);
    ResInfo* Find(const std::string& key) const;
    void Remove(const std::string& key);

    std::map<std::string, std::unique_ptr<ResInfo>> resDic;
    uint64_t nextSerial = 1;
};
