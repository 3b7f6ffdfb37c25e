#pragma once
#include "game/data/runtime/IRuntimeDataStore.h"
#include "game/data/store/SaveLoadDatas.h"

// The data store the company logic works on, when one exists. Asking
// SaveLoadDatas::Instance() would make an empty store as a side effect; the
// logic only ever reads the one that the start-up made current.
inline SaveLoadDatas* CompanyStore() { return dynamic_cast<SaveLoadDatas*>(IRuntimeDataStore::Current()); }
