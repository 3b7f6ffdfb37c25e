#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/framework/BaseManager.h"
#include "game/framework/IPoolObject.h"
#include "game/framework/PoolData.h"
#include "game/framework/PoolObject.h"

// Two kinds of pool: scene objects made from built-in templates (keyed by the
// template path; every object is named after it, which is how a returned
// object finds its pool), and plain objects keyed by name space + "_" + type
// name, handed out first in, first out.
class PoolMgr : public BaseManager<PoolMgr> {
public:
    // An active object of the template at `name`, or null when none can be made.
    engine::GameObject* GetObj(const std::string& name);
    // Gives an object made by GetObj back to its pool.
    void PushObj(engine::GameObject* obj);

    template <class T>
    std::unique_ptr<T> GetObj(const std::string& nameSpace = "");
    template <class T>
    void PushObj(std::unique_ptr<T> obj, const std::string& nameSpace = "");

    // Forgets every pool; no object is destroyed or deactivated.
    void ClearPool();

    // The scene-object pool of a template path, or null.
    PoolData* FindPool(const std::string& name);
    // The "Pool" root of the layout option (made on demand).
    engine::GameObject* LayoutRoot();

    // Keeps free objects under a "Pool" root, one child per template path;
    // the game leaves it off.
    static inline bool isOpenLayout = false;

private:
    friend class BaseManager<PoolMgr>;
    PoolMgr();

    template <class T>
    static std::string PlainKey(const std::string& nameSpace) {
        return nameSpace + "_" + engine::DemangledName(typeid(T));
    }

    std::map<std::string, std::unique_ptr<PoolData>> poolDic;
    std::map<std::string, std::unique_ptr<PoolObjectBase>> poolObjectDic;
    engine::Ref<engine::GameObject> poolObj;
};

template <class T>
std::unique_ptr<T> PoolMgr::GetObj(const std::string& nameSpace) {
    static_assert(std::is_base_of_v<IPoolObject, T>, "pooled plain objects implement IPoolObject");
    auto it = poolObjectDic.find(PlainKey<T>(nameSpace));
    if (it != poolObjectDic.end()) {
        auto* pool = dynamic_cast<PoolObject<T>*>(it->second.get());
        if (pool && !pool->poolObjs.empty()) {
            std::unique_ptr<T> obj = std::move(pool->poolObjs.front());
            pool->poolObjs.pop_front();
            return obj;
        }
    }
    return std::make_unique<T>();
}

template <class T>
void PoolMgr::PushObj(std::unique_ptr<T> obj, const std::string& nameSpace) {
    static_assert(std::is_base_of_v<IPoolObject, T>, "pooled plain objects implement IPoolObject");
    if (!obj) return;
    auto& slot = poolObjectDic[PlainKey<T>(nameSpace)];
    if (!slot) slot = std::make_unique<PoolObject<T>>();
    auto* pool = dynamic_cast<PoolObject<T>*>(slot.get());
    if (!pool) return;
    obj->ResetInfo();
    pool->poolObjs.push_back(std::move(obj));
}
