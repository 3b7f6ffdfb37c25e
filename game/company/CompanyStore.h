#pragma once
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/store/SaveLoadDatas.h"

// The data store the company logic works on, when one exists. Asking
// SaveLoadDatas::Instance() would make an empty store as a side effect; the
// logic only ever reads the one that the start-up made current.
// The production and sales steps ask many times a frame, so the answer is
// kept for as long as the current store stays the same.
inline SaveLoadDatas* CompanyStore() {
    static IRuntimeDataStore* seen = nullptr;
    static SaveLoadDatas* store = nullptr;
    IRuntimeDataStore* current = IRuntimeDataStore::Current();
    if (current != seen) {
        seen = current;
        store = dynamic_cast<SaveLoadDatas*>(current);
    }
    return store;
}
