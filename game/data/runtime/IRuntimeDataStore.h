#pragma once
// What the runtime records and the buff registry need of the data store: the
// records they read from each other (the staff record for capacities and
// speeds, the policies for stock caps and research, the designs for prices,
// the production lines for buff unlocks, the currencies for one-time grants)
// and the two store operations a grant asks for.
//
// The data store implements this and makes itself the current store when it
// is created (SetCurrent(this, this)). Records never keep the pointer: they
// ask Current() on every read, so a store that dies is never reached. With no
// current store every record reads as a game without those areas: no staff,
// no policies, no designs, no buff rows.
#include <vector>

namespace engine {
class Object;
}
class AdData;
class BaseResource;
class BuffData;
class FashionDesignData;
class PeopleData;
class PolicyData;
class ProductData;
class RebuildData;
class ResearchData;

class IRuntimeDataStore {
public:
    virtual ~IRuntimeDataStore() = default;

    // The store's records, null while that area has not been composed. The
    // lists keep table-row order and are not resized after loading (the buff
    // registry's tier lists point into the buff list).
    virtual std::vector<BuffData>* GetBuffData() = 0;
    virtual std::vector<ProductData>* GetProductData() = 0;
    virtual BaseResource* GetBaseResource() = 0;
    virtual PeopleData* GetPeopleData() = 0;
    virtual std::vector<FashionDesignData>* GetFashionDesigns() = 0;
    virtual ResearchData* GetResearchData() = 0;
    virtual std::vector<PolicyData>* GetPolicyData() = 0;
    virtual AdData* GetAdData() = 0;
    virtual RebuildData* GetRebuildData() = 0;

    // The guarded save of the buff area (dropped while loading or while
    // another save runs).
    virtual void SaveBuffData() = 0;
    // Builds the player's battle record again from its row, the registry and
    // the saved battle state.
    virtual void RefreshPlayerBattleData() = 0;
    // A one-time grant was just added to the runtime records: a store whose
    // receiving area keeps its saved state (and so never writes that runtime
    // record back) adds the same grant to the saved record.
    virtual void GrantToHeldSave(const BuffData& row) { (void)row; }

    // The current store, or null. When SetCurrent was given an owner, the
    // store reads as null once that engine object is dead.
    static IRuntimeDataStore* Current();
    // Makes `store` current (null clears). Tests reset it with the singletons.
    static void SetCurrent(IRuntimeDataStore* store, const engine::Object* owner = nullptr);
};
