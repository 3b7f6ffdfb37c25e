/*
 * Moves a template's objects between a stack of free ones and a list of those in use. The counts,
 * Pop and Push first prune destroyed objects, so PoolMgr decides between reuse and creation on
 * live objects only. An object PoolMgr creates enters through the constructor or PushUsedList.
 */
#include "game/framework/PoolData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/PoolObj.h"

PoolData::PoolData(engine::GameObject* root, const std::string& name, engine::GameObject* usedObj) : name_(name) {
    if (PoolMgr::isOpenLayout && root) rootObj = engine::Ref<engine::GameObject>(engine::GameObject::Create(name, root));
    PushUsedList(usedObj);
    PoolObj* cap = usedObj ? usedObj->GetComponent<PoolObj>() : nullptr;
    // Without a PoolObj the cap stays 0, so NeedCreate is false and the first object is handed out
    // again for as long as it lives.
    if (!cap) {
        engine::Log::Error("请为使用缓存池功能的预设体对象挂载PoolObj脚本 用于设置数量上限");
        return;
    }
    maxNum = cap->maxNum;
}

void PoolData::Prune() {
    auto dead = [](const engine::Ref<engine::GameObject>& r) { return !r.IsAlive(); };
    std::erase_if(dataStack, dead);
    std::erase_if(usedList, dead);
}

int PoolData::Count() {
    Prune();
    return static_cast<int>(dataStack.size());
}

int PoolData::UsedCount() {
    Prune();
    return static_cast<int>(usedList.size());
}

bool PoolData::IsFree(const engine::GameObject* obj) const {
    return std::any_of(dataStack.begin(), dataStack.end(), [&](const auto& r) { return r.SameAs(obj) && r.IsAlive(); });
}

engine::GameObject* PoolData::Pop() {
    Prune();
    engine::GameObject* obj = nullptr;
    if (!dataStack.empty()) {
        obj = dataStack.back().Get();
        dataStack.pop_back();
        usedList.emplace_back(obj);
    } else if (!usedList.empty()) {
        // At the cap: the object in use longest is taken over by the new caller.
        auto oldest = usedList.front();
        // Moving it to the back keeps the order by last hand-out: a, b, c becomes b, c, a, and b
        // is next.
        usedList.erase(usedList.begin());
        usedList.push_back(oldest);
        obj = oldest.Get();
    } else {
        return nullptr;
    }
    obj->SetActive(true);
    if (PoolMgr::isOpenLayout) obj->SetParent(nullptr);
    return obj;
}

void PoolData::Push(engine::GameObject* obj) {
    if (!engine::IsAlive(obj)) return;
    Prune();
    // A second entry on the stack would let two callers get the same object.
    if (IsFree(obj)) {
        engine::Log::Warningf("[PoolMgr] {} 已在缓存池中，重复放回被忽略", obj->name());
        return;
    }
    obj->SetActive(false);
    if (PoolMgr::isOpenLayout) {
        if (!rootObj.IsAlive()) {
            engine::GameObject* root = PoolMgr::Instance()->LayoutRoot();
            rootObj = engine::Ref<engine::GameObject>(engine::GameObject::Create(name_, root));
        }
        obj->SetParent(rootObj.Get());
    }
    dataStack.emplace_back(obj);
    std::erase_if(usedList, [&](const auto& r) { return r.SameAs(obj); });
}

void PoolData::PushUsedList(engine::GameObject* obj) {
    if (engine::IsAlive(obj)) usedList.emplace_back(obj);
}
