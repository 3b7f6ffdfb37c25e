/*
 * Keeps the process-wide pointer to the current data store, with its owner's life token to detect
 * a dead store.
 */
#include "game/data/runtime/IRuntimeDataStore.h"

#include <memory>

#include "engine/core/Object.h"
#include "game/framework/SingletonRegistry.h"

namespace {

struct CurrentStore {
    IRuntimeDataStore* store = nullptr;
    std::shared_ptr<engine::LifeToken> life;  // empty: the store has no engine owner
    bool resetRegistered = false;
};

CurrentStore& Slot() {
    static CurrentStore slot;
    return slot;
}

}  // namespace

IRuntimeDataStore* IRuntimeDataStore::Current() {
    CurrentStore& s = Slot();
    if (s.life && !s.life->alive) return nullptr;
    return s.store;
}

void IRuntimeDataStore::SetCurrent(IRuntimeDataStore* store, const engine::Object* owner) {
    CurrentStore& s = Slot();
    s.store = store;
    // Without an owner there is no token, so the caller must clear the store before destroying it.
    s.life = (store && owner) ? owner->Life() : nullptr;
    if (store && !s.resetRegistered) {
        s.resetRegistered = true;
        SingletonRegistry::Add([] {
            CurrentStore& slot = Slot();
            slot.store = nullptr;
            slot.life.reset();
            // Clearing the flag lets the next SetCurrent register a reset again.
            slot.resetRegistered = false;
        });
    }
}
