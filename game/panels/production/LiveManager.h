#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// The economy pages use the guide and the system-unlock managers that the
// game manager makes during start-up; they never make one themselves. A
// manager lives on a root object of its own, so the roots are enough to
// find it; the answer is kept until that manager goes.
template <class T>
T* FindLiveManager(engine::Ref<T>& cache) {
    if (T* live = cache.Get()) return live;
    for (engine::GameObject* root : engine::World::Get().Roots())
        if (T* found = root->GetComponent<T>()) {
            cache = engine::Ref<T>(found);
            return found;
        }
    return nullptr;
}
