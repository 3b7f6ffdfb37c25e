#include "game/framework/PoolMgr.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkComponents.h"

// Pooled templates carry a PoolObj; make sure the template loader knows the class.
PoolMgr::PoolMgr() { RegisterFrameworkComponents(); }

namespace {
// A new object from the template at a built-in resource path; null when there is none.
engine::GameObject* MakeFromTemplate(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    return asset ? asset->Instantiate() : nullptr;
}
}  // namespace

engine::GameObject* PoolMgr::LayoutRoot() {
    if (!poolObj.IsAlive()) poolObj = engine::Ref<engine::GameObject>(engine::GameObject::Create("Pool"));
    return poolObj.Get();
}

PoolData* PoolMgr::FindPool(const std::string& name) {
    auto it = poolDic.find(name);
    return it == poolDic.end() ? nullptr : it->second.get();
}

engine::GameObject* PoolMgr::GetObj(const std::string& name) {
    if (isOpenLayout) LayoutRoot();
    PoolData* pool = FindPool(name);
    // A free object goes first; at the cap the oldest one in use comes again.
    if (pool && (pool->Count() > 0 || (!pool->NeedCreate() && pool->UsedCount() > 0))) return pool->Pop();

    engine::GameObject* obj = MakeFromTemplate(name);
    if (!obj) {
        engine::Log::Errorf("[PoolMgr] 找不到预设体: {}", name);
        return nullptr;
    }
    obj->SetName(name);
    if (!obj->activeSelf()) obj->SetActive(true);
    if (pool)
        pool->PushUsedList(obj);
    else
        poolDic.emplace(name, std::make_unique<PoolData>(isOpenLayout ? LayoutRoot() : nullptr, name, obj));
    return obj;
}

void PoolMgr::PushObj(engine::GameObject* obj) {
    if (!engine::IsAlive(obj)) return;
    if (PoolData* pool = FindPool(obj->name())) pool->Push(obj);
}

void PoolMgr::ClearPool() {
    poolDic.clear();
    poolObjectDic.clear();
    poolObj.Reset();
}
