#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// One pool of scene objects made from one template. Free objects form a stack
// (the last returned is the first handed out); objects in use are listed
// oldest first. At the cap the oldest object in use is handed out again.
// Objects destroyed elsewhere (a scene load) simply leave the pool.
class PoolData {
public:
    // `usedObj` is the pool's first object, already handed out; the cap is
    // read from its PoolObj component. `root` is the layout root (or null).
    PoolData(engine::GameObject* root, const std::string& name, engine::GameObject* usedObj);

    engine::GameObject* Pop();
    void Push(engine::GameObject* obj);
    void PushUsedList(engine::GameObject* obj);

    int Count();
    int UsedCount();
    bool NeedCreate() { return UsedCount() < maxNum; }
    int MaxNum() const { return maxNum; }
    bool IsFree(const engine::GameObject* obj) const;

private:
    void Prune();

    std::vector<engine::Ref<engine::GameObject>> dataStack;
    std::vector<engine::Ref<engine::GameObject>> usedList;
    int maxNum = 0;
    engine::Ref<engine::GameObject> rootObj;
    std::string name_;
};
